/*
 * Decides whether a clock's punches may be erased by checking each one against a copy of one
 * series' collection state, taken at construction. Comprobar resets its results, then counts
 * unsafe punches in both the read list and the invalid ones. It also keeps the oldest valid moment
 * and the invalid punches' keys. Segura looks each punch up, and Existe caches each file's
 * presence on disk for the object's lifetime.
 */
#include "cli/seguridadborrado.h"

#include "clock/asistencia.h"
#include "clock/marcacionesreloj.h"
#include "clock/registroasistencia.h"

#include <QFileInfo>

TSeguridadBorrado::TSeguridadBorrado(TEstadoRecoleccion& AEstado, const QString& ASerie,
                                     const QString& ACarpetaRegistros, bool AExigirEnviadas)
    : FRecogidas(AEstado.Recogidas(ASerie)), FCarpetaRegistros(ACarpetaRegistros), FExigirEnviadas(AExigirEnviadas)
{
    // Indexed by Id for Segura; a repeated Id keeps the last record.
    for (TEstadoRecoleccion::TArchivo& archivo : AEstado.Archivos(ASerie))
        FArchivos.insert(archivo.Id, std::move(archivo));
}

bool TSeguridadBorrado::Comprobar(const TAsistencia& ALeidas, const std::vector<TMarcacion>& ANoValidas)
{
    // Reset so that a second call counts afresh; FExisten stays cached.
    FInseguras = 0;
    FMomentoMinimo.reset();
    FClavesNoValidas.clear();
    if (const auto marcaciones = ALeidas.Marcaciones()) {
        for (int i = 0; i < marcaciones->Total(); ++i) {
            const TMarcacion m = marcaciones->Marcacion(i);
            FInseguras += Segura(m) ? 0 : 1;
            const std::optional<qint64> momento = TEstadoRecoleccion::Momento(m);
            // Moments 500 and then 300 leave 300.
            if (momento && (!FMomentoMinimo || *momento < *FMomentoMinimo))
                FMomentoMinimo = momento;
        }
    }
    for (const TMarcacion& m : ANoValidas) {
        FInseguras += Segura(m) ? 0 : 1;
        // Invalid punches have no moment, so they only add keys.
        FClavesNoValidas.insert(TEstadoRecoleccion::Clave(m));
    }
    return FInseguras == 0;
}

bool TSeguridadBorrado::Segura(const TMarcacion& AMarcacion)
{
    const auto recogida = FRecogidas.constFind(TEstadoRecoleccion::Clave(AMarcacion));
    if (recogida == FRecogidas.cend())
        return false;
    // A recorded file of 0 counts as safe with no file check.
    if (*recogida == 0)
        return true;
    const auto archivo = FArchivos.constFind(*recogida);
    if (archivo == FArchivos.cend() || archivo->Fase == TEstadoRecoleccion::TFase::Pendiente || !Existe(archivo->Id))
        return false;
    // For side files of invalid punches, or when sending is not required, an existing non-pending
    // file is enough; otherwise it must be Enviado.
    return archivo->Tipo == TEstadoRecoleccion::TTipo::NoValidas || !FExigirEnviadas
           || archivo->Fase == TEstadoRecoleccion::TFase::Enviado;
}

bool TSeguridadBorrado::Existe(qint64 AArchivo)
{
    auto existe = FExisten.find(AArchivo);
    if (existe == FExisten.end())
        existe = FExisten.insert(AArchivo, QFileInfo(FCarpetaRegistros + FArchivos.value(AArchivo).Nombre).isFile());
    return *existe;
}
