#pragma once

#include "common/seam.h"
#include "ui/shared/relojventana.h"

#include <functional>
#include <memory>
#include <optional>

class TControlOperacion;
class TModeloDevInfo;
class TReloj;
struct TInformacionReloj;

namespace Ui {
class TfrmReloj;
}

// "Información del reloj": one clock's status and counters, its date and time, daylight
// saving, the 35 device parameters, and backups of its users and of the whole clock. The
// window owns its clock object; every action connects when it starts and disconnects when
// it ends, so no connection stays open while the operator reads or types. Every action on
// the clock is a core operation on a worker thread; the window shows what it left.
class TfrmReloj : public TVentanaReloj {
    Q_OBJECT
public:
    explicit TfrmReloj(QWidget* AOwner = nullptr);
    ~TfrmReloj() override;

    // Looks the description up in the clock list and takes that clock's address.
    void SetNombre(const QString& AValor);
    // Enables exactly the controls that talk to the clock.
    void SetExiste(bool AValor) override;

    TModeloDevInfo& ModeloDevInfo() const { return *FModelo; }
    const TDialogoArchivo& fsvRespaldo() const { return FfsvRespaldo; }
    const TDialogoArchivo& fopRespaldo() const { return FfopRespaldo; }

public Q_SLOTS:
    void sbtActualizarClick();
    void btnLoadDeviceInfoClick();
    void btnGuardarDeviceInfoClick();
    void btnFechaHoraPCClick();
    void btnFechaHoraLeerClick();
    void btnFechaHoraCambiarClick();
    void cmbDayLightChange();
    void btnDayLightTomarClick();
    void btnDayLightCambiarClick();
    void btnRelojRespaldarClick();
    void btnRelojRestaurarClick();

protected:
    void showEvent(QShowEvent* AEvento) override;
    void hideEvent(QHideEvent* AEvento) override;

private:
    // A clock operation of this window, on the window's clock, and whether it succeeded.
    using TOperacionReloj = std::function<bool(TReloj&, TControlOperacion&)>;

    // Status, totals, daylight saving, parameters and the clock's time, in one connection.
    void Actualizar();
    void MostrarInformacion(const TInformacionReloj& AInfo);
    // The status log grows on the operation's thread: each change reaches the memo as a
    // copy, in order, through the window's event queue. No line means the log was emptied.
    void MostrarCambioEstado(const std::optional<QString>& ALinea);
    // Runs an operation on the window's clock; AAlTerminar gets its result.
    void Operar(TOperacionReloj AOperacion, std::function<void(bool)> AAlTerminar);
    // The picker shows the clock's time after a success and zero after a failure.
    void OperarFechaHora(TOperacionReloj AOperacion);
    void MostrarFechaHora();
    // The daylight-saving controls show what a successful read left in the clock object.
    void OperarDayLight(TOperacionReloj AOperacion);
    void MostrarDayLight(bool ALeido);
    void MostrarParametros();
    // A whole-clock backup or restore; the box follows a success.
    void OperarRespaldo(TOperacionReloj AOperacion, const QString& AAviso, const QString& ATitulo);
    // The number the clock stores for the editor's value of a parameter; EConvertError for
    // a text that is no whole number in a numeric row.
    int NumeroDeParametro(int AParametro) const;
    void MostrarPickLists();
    void Desconectar();

    std::unique_ptr<Ui::TfrmReloj> ui;
    TModeloDevInfo* FModelo = nullptr;
    TDialogoArchivo FfsvRespaldo;
    TDialogoArchivo FfopRespaldo;
};
