/*
 * Writes the chosen workdays as CSV in batches. EscribirCsvJornadas turns each selected workday
 * into one comma-text line after a header line, hands the lines to the writer every lineasPorPieza
 * lines, and reports progress at each batch. GuardarCsvJornadas wraps the same work in an atomic
 * file save, so each piece goes to the file being written.
 */
#include "operaciones/csvjornadas.h"

#include "common/textocomas.h"
#include "operaciones/controloperacion.h"
#include "operaciones/textosjornadas.h"

namespace {
// The header counts toward the first batch, so that batch carries 4095 workday lines and each
// later one carries 4096.
constexpr int lineasPorPieza = 4096;

QString LineaJornada(const TInformeJornadas& AInforme, const TJornada& AJornada)
{
    const TEmpleadoJornadas& empleado = AInforme.Empleado(AJornada);
    return EscribirTextoComas({QString::number(empleado.Codigo), empleado.Nombre, TextoFechaIso(AJornada.Dia),
                               TextoFechaHoraIso(AInforme.Primera(AJornada)), TextoFechaHoraIso(AInforme.Ultima(AJornada)),
                               QString::number(AJornada.Pares), TextoDuracion(AJornada.Segundos, true),
                               TextoAvisos(AJornada.Avisos)});
}
}  // namespace

void EscribirCsvJornadas(const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion,
                         const TEscribirPieza& AEscribir, TControlOperacion* AControl)
{
    if (AControl)
        AControl->Fase(QStringLiteral("Escribiendo las jornadas"), qint64(ASeleccion.size()));
    QStringList lineas{EscribirTextoComas(EncabezadosJornadas())};
    for (size_t i = 0; i < ASeleccion.size(); ++i) {
        // ASeleccion holds indexes into AInforme.Jornadas, and each must be in range; the order of
        // the selection is the order of the lines.
        lineas << LineaJornada(AInforme, AInforme.Jornadas[size_t(ASeleccion[i])]);
        if (lineas.size() < lineasPorPieza)
            continue;
        AEscribir(BytesDeLineas(lineas));
        lineas.clear();
        // Progress counts workdays and is reported only when a batch goes out, so 10000 chosen
        // report 4095 and then 8191. A cancel raises here, between batches.
        if (AControl)
            AControl->Avanzar(qint64(i + 1));
    }
    // The last partial batch always goes out, even when it holds no lines because the selection
    // ended on a batch boundary.
    AEscribir(BytesDeLineas(lineas));
}

void GuardarCsvJornadas(const QString& ARuta, const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion,
                        TControlOperacion* AControl)
{
    // An ECancelada or write error raised inside the callback leaves through
    // GuardarArchivoAtomico.
    GuardarArchivoAtomico(ARuta, [&](const TEscribirPieza& AEscribir) {
        EscribirCsvJornadas(AInforme, ASeleccion, AEscribir, AControl);
    });
}
