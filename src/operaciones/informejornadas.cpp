/*
 * Prepares and runs the work-time report. LeerMarcaciones copies punches out of an attendance
 * table into a TEntradaJornadas, and ArchivosNombresEmpleados lists the files where names are
 * cached. InformeJornadas loads those names, calls CalcularJornadas and gives each employee a
 * name. Records skipped while reading are added to the report's SinFecha count.
 */
#include "operaciones/informejornadas.h"

#include "common/errores.h"
#include "data/tablamemoria.h"
#include "operaciones/controloperacion.h"
#include "server/listasservidor.h"

#include <optional>

namespace {
// Takes a 32- or 64-bit integer cell; a 64-bit one is cast down to 32 bits, and any other type
// gives no value.
std::optional<qint32> Entero(const TValor& AValor)
{
    if (const auto* v = std::get_if<qint32>(&AValor))
        return *v;
    if (const auto* v = std::get_if<qint64>(&AValor))
        return qint32(*v);
    return std::nullopt;
}

// Resolves a column by name and throws EError when the table lacks it, so a wrong table stops
// before any punch is copied.
int Campo(const TTablaMemoria& ATabla, const char* ANombre)
{
    const int campo = ATabla.FieldIndex(QLatin1String(ANombre));
    if (campo < 0)
        throw EError(QStringLiteral("La tabla de asistencia no tiene el campo %1").arg(QLatin1String(ANombre)));
    return campo;
}
}  // namespace

void LeerMarcaciones(const TTablaMemoria& AAsistencia, TEntradaJornadas& AEntrada)
{
    if (!AAsistencia.Active())
        return;
    const int codigo = Campo(AAsistencia, "Codigo");
    const int estado = Campo(AAsistencia, "InOut");
    const int fechaHora = Campo(AAsistencia, "Fecha_Hora");
    const int registros = AAsistencia.RecordCount();
    AEntrada.Marcaciones.reserve(AEntrada.Marcaciones.size() + size_t(registros));
    for (int r = 0; r < registros; ++r) {
        const std::optional<qint32> clave = Entero(AAsistencia.ValorTipado(r, codigo));
        const TValor momento = AAsistencia.ValorTipado(r, fechaHora);
        const auto* dias = std::get_if<double>(&momento);
        // A record without an integer code or a numeric date-time is only counted, never copied.
        if (!clave || !dias) {
            ++AEntrada.SinDatos;
            continue;
        }
        // A missing or non-integer state becomes -1.
        AEntrada.Marcaciones.push_back({*clave, Entero(AAsistencia.ValorTipado(r, estado)).value_or(-1), *dias});
    }
}

QStringList ArchivosNombresEmpleados(const TQuilPersonal& APersonal)
{
    return {APersonal.ArchivoParcial(), APersonal.ArchivoCompleto()};
}

TInformeJornadas InformeJornadas(TEntradaJornadas AEntrada, TControlOperacion& AControl)
{
    AControl.Fase(QStringLiteral("Leyendo los nombres de los empleados"));
    for (const QString& archivo : AEntrada.ArchivosNombres)
        AEntrada.Nombres.AgregarDeArchivo(archivo);
    TInformeJornadas informe =
        CalcularJornadas(std::move(AEntrada.Marcaciones), AEntrada.Opciones, AEntrada.Zona, &AControl);
    informe.SinFecha += AEntrada.SinDatos;
    for (TEmpleadoJornadas& empleado : informe.Empleados)
        empleado.Nombre = AEntrada.Nombres.Nombre(empleado.Codigo);
    return informe;
}
