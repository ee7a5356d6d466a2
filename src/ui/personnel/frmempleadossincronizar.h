#pragma once

#include "ui/attendance/relojventana.h"

#include <QStringList>
#include <functional>
#include <memory>

class TDatosEmpleado;
class TfrmSincronizarOpciones;
class TModeloTabla;
class TTablaMemoria;

namespace Ui {
class TfrmEmpleadosSincronizar;
}

// The users of one clock beside the employees of the server, copied in either direction:
// "A web ->" sends every clock user to the server, "<- A reloj" writes every server
// employee to the clock. Each pass writes one line per employee to the window's log.
class TfrmEmpleadosSincronizar : public TVentanaReloj {
    Q_OBJECT
public:
    explicit TfrmEmpleadosSincronizar(QWidget* AOwner = nullptr);
    ~TfrmEmpleadosSincronizar() override;

    // Binds the header to the clock without connecting and without changing the caption.
    void SetNombre(const QString& AValor);
    const QStringList& strLog() const { return FstrLog; }
    TfrmSincronizarOpciones& frmOpciones() const { return *FfrmOpciones; }

public Q_SLOTS:
    void FormShow();
    void FormClose();
    void btnMostrarClick();
    void btnRelojWebClick();
    void btnWebRelojClick();
    void btnLogClick();
    void btnOpcionesClick();

    void done(int AResultado) override;

protected:
    void showEvent(QShowEvent* AEvento) override;

private:
    void HabilitarPasos(bool AValor);
    // One employee each way; a server call that fails raises.
    void EnviarAlServidor(TDatosEmpleado& ADatos);
    void EscribirEnReloj();
    // Runs a pass over the rows of ATabla, with the taskbar progress over them; true when it
    // went through every row. A raised error ends it, is shown, and false is returned.
    bool Recorrer(TTablaMemoria& ATabla, const std::function<void()>& AUnaFila);
    void Terminar();

    std::unique_ptr<Ui::TfrmEmpleadosSincronizar> ui;
    std::unique_ptr<TfrmSincronizarOpciones> FfrmOpciones;
    QStringList FstrLog;
    TModeloTabla* FModeloWeb = nullptr;
};
