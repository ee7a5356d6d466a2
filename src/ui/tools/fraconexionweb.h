#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfraConexionWeb;
}

// The three settings of the server connection: address, port and user identifier. A plain
// frame that fills its parent; whoever places it gives it the values and reads them back.
class TfraConexionWeb : public QWidget {
    Q_OBJECT
public:
    explicit TfraConexionWeb(QWidget* AOwner = nullptr);
    ~TfraConexionWeb() override;

    QString Servidor() const;
    void SetServidor(const QString& AServidor);
    // The port as typed: whoever reads it checks that it is a number.
    QString Puerto() const;
    void SetPuerto(int APuerto);
    QString UID() const;
    void SetUID(const QString& AUID);

private:
    std::unique_ptr<Ui::TfraConexionWeb> ui;
};
