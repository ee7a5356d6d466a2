#pragma once

#include <QWidget>
#include <memory>

class QLineEdit;

namespace Ui {
class TfraConexionWeb;
}

// The three settings of the server connection: address, port and user identifier. A plain
// frame that fills its parent; whoever places it reads and writes the fields.
class TfraConexionWeb : public QWidget {
    Q_OBJECT
public:
    explicit TfraConexionWeb(QWidget* AOwner = nullptr);
    ~TfraConexionWeb() override;

    QLineEdit* edServidor() const;
    QLineEdit* edPuerto() const;
    QLineEdit* edUID() const;

private:
    std::unique_ptr<Ui::TfraConexionWeb> ui;
};
