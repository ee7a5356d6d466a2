/*
 * Downloads the punches of one clock. Ejecutar clears the earlier results, runs Leer and always
 * disconnects. On any exception it also drops what was read, through Olvidar, before raising
 * again. Leer connects and may read the serial number. It then waits until AntesDeLeer agrees and
 * downloads while checking for a cancel. The punches are kept in the clock object's TAsistencia,
 * which Asistencia and Total read.
 */
#include "operaciones/obtenerasistencia.h"

#include "clock/asistencia.h"
#include "clock/registroasistencia.h"
#include "clock/reloj.h"
#include "clock/sdk/avancelote.h"
#include "common/formato.h"
#include "operaciones/controloperacion.h"

namespace {
// Heard in the middle of the transfer, where nothing may raise: a cancel asked for meanwhile
// ends the transfer through its interrupted wait instead.
void AvanzarSinInterrumpir(TControlOperacion& AControl, qint64 ARecibidos)
{
    try {
        AControl.Avanzar(ARecibidos);
    } catch (const ECancelada&) {
    }
}
}  // namespace

TObtenerAsistencia::TObtenerAsistencia(const TDatosReloj& ADatos, const TOpcionesObtener& AOpciones)
    : FDatos(ADatos), FOpciones(AOpciones), FReloj(std::make_unique<TReloj>())
{
    FReloj->SetDescripcion(FDatos.Descripcion);
    FReloj->SetIP(FDatos.IP);
    FReloj->SetPuerto(FDatos.Puerto);
}

TObtenerAsistencia::~TObtenerAsistencia() = default;

const TAsistencia& TObtenerAsistencia::Asistencia() const
{
    return FReloj->Asistencia();
}

int TObtenerAsistencia::Total() const
{
    return FReloj->Asistencia().Total();
}

void TObtenerAsistencia::Ejecutar(TControlOperacion& AControl)
{
    // Clearing the earlier results first means a run that ends early never shows an earlier run's
    // serial number, set-aside punches or flags.
    FConectado = false;
    FLeida = false;
    FNumeroSerie.clear();
    FNoValidas.clear();
    try {
        Leer(AControl);
    } catch (...) {
        FReloj->Desconectar();
        // A run that raised keeps no punches, so a partial download is never taken for a whole
        // one.
        Olvidar();
        throw;
    }
    FReloj->Desconectar();
}

void TObtenerAsistencia::Leer(TControlOperacion& AControl)
{
    AControl.Fase(Formatear(QStringLiteral("Conectando con el reloj %s"), {FDatos.Nombre()}));
    {
        // Only reads happen here: a cancel may cut them wherever they are.
        const TControlOperacion::TEsperasInterrumpibles interrumpibles(AControl);
        FConectado = FReloj->Conectar();
        // A cancel asked for while connecting ends the work here, before anything is read from the
        // clock.
        AControl.RevisarCancelacion();
        if (!FConectado) {
            FReloj->RegistrarFalloConexion();
            return;
        }
        // When the serial number read is refused, whatever it left is cleared and the run ends
        // with Leida still false.
        if (FOpciones.NumeroSerie && !FReloj->LeerNumeroSerie(FNumeroSerie)) {
            FNumeroSerie.clear();
            return;
        }
        // The count the clock reports gives the transfer a known end to show progress against.
        std::optional<int> total = FReloj->ContarRegistros();
        // Each false answer re-checks the cancel and asks the clock for its count again, so the
        // loop ends only when the callback agrees or the operator cancels.
        while (FOpciones.AntesDeLeer && !FOpciones.AntesDeLeer(total)) {
            AControl.RevisarCancelacion();
            total = FReloj->ContarRegistros();
        }
        AControl.Fase(Formatear(QStringLiteral("Leyendo las marcaciones del reloj %s"), {FDatos.Nombre()}),
                      total.value_or(0));
        const TAvanceLote avance([&AControl](qint64 ARecibidos) { AvanzarSinInterrumpir(AControl, ARecibidos); });
        FLeida = FReloj->Asistencia().Descargar([&AControl](int) { AControl.RevisarCancelacion(); },
                                                FOpciones.ApartarNoValidas ? &FNoValidas : nullptr);
    }
    // This check runs after the interruptible scope ends, so a cancel that arrived late still
    // raises and keeps nothing.
    AControl.RevisarCancelacion();
}

void TObtenerAsistencia::Olvidar()
{
    FLeida = false;
    FNoValidas.clear();
    FReloj->Asistencia().SetAsistencia({});
}
