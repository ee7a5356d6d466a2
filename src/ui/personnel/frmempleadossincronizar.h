#pragma once

#include "ui/shared/relojventana.h"

#include <QStringList>
#include <functional>
#include <memory>

class TControlOperacion;
class TfrmSincronizarOpciones;
class TModeloTabla;

namespace Ui {
class TfrmEmpleadosSincronizar;
}

// The users of one clock beside the employees of the server, copied in either direction:
// "A web ->" sends every clock user to the server, "<- A reloj" writes every server
// employee to the clock. Each pass writes one line per employee to the window's log. The
// passes and the reloads run off the window thread with the window's progress; a pass can
// be stopped between employees with "Cancelar", and the log then says where it stopped.
class TfrmEmpleadosSincronizar : public TVentanaReloj {
    Q_OBJECT
public:
    explicit TfrmEmpleadosSincronizar(QWidget* AOwner = nullptr);
    ~TfrmEmpleadosSincronizar() override;

    // Binds the header to the clock without connecting and without changing the caption.
    void SetNombre(const QString& AValor);
    const QStringList& strLog() const { return FstrLog; }
    TfrmSincronizarOpciones& frmOpciones() const { return *FfrmOpciones; }
    // "Actualizar", then ADespues once both lists are open again (not after a failed read).
    void Actualizar(std::function<void()> ADespues);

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
    // Runs a pass on the operation's thread with a log of its own, whose lines join the
    // window's log however the pass ends; after a whole pass, both lists are reloaded and
    // the completion box is shown. A failure is shown with its text; a cancel only logs.
    void Pasada(std::function<void(QStringList&, TControlOperacion&)> APasada, int ATotal);
    void Terminar(int ATotal);

    std::unique_ptr<Ui::TfrmEmpleadosSincronizar> ui;
    // A child of this window, which alone frees it.
    TfrmSincronizarOpciones* FfrmOpciones = nullptr;
    QStringList FstrLog;
    TModeloTabla* FModeloWeb = nullptr;
};
