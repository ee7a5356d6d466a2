#pragma once

#include <QDialog>
#include <memory>

class TfraConexionWeb;

namespace Ui {
class TfrmOpciones;
}

// The options window: the server's address, port and user identifier, edited in the web
// connection frame. Accepted values are in config.ini at once; the running server connection
// keeps the ones it was given at start-up until the next start.
class TfrmOpciones : public QDialog {
    Q_OBJECT
public:
    // Reads the three settings of the data module's configuration into the frame.
    explicit TfrmOpciones(QWidget* AOwner = nullptr);
    ~TfrmOpciones() override;

    TfraConexionWeb* fraConexionWeb() const { return FfraConexionWeb; }

public Q_SLOTS:
    // Stores address, port and user identifier, in that order, when the port is a whole
    // number; otherwise says so and stores nothing. Closes the window in both cases.
    void btnAceptarClick();

private:
    void CargarConfiguracion();
    void GuardarConfiguracion(int puerto);

    std::unique_ptr<Ui::TfrmOpciones> ui;
    TfraConexionWeb* FfraConexionWeb = nullptr;
};
