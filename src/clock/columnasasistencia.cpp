/*
 * Holds the twelve attendance columns as one table built on the first call and shared by reference
 * afterwards. It also derives from that table a copy sorted by each column's position in the
 * record line. The sort works on a copy, so the shared display order never changes.
 */
#include "clock/columnasasistencia.h"

#include "clock/registroasistencia.h"

#include <algorithm>

namespace {
QList<TColumnaAsistencia> CrearColumnas()
{
    using enum TFormatoAsistencia;
    namespace V = ValorAsistencia;
    // Each entry reads: field, header, grid width, format, record position, and whether it is a
    // date part. Only Fecha_Hora uses the date-time format.
    return {
        {QStringLiteral("DevID"), QStringLiteral("DevID"), 52, Entero, V::DevID, false},
        {QStringLiteral("Codigo"), QStringLiteral("Codigo"), 64, Entero, V::Codigo, false},
        {QStringLiteral("Verify"), QStringLiteral("Verify"), 64, Entero, V::Verify, false},
        {QStringLiteral("InOut"), QStringLiteral("InOut"), 64, Entero, V::InOut, false},
        {QStringLiteral("Fecha_Hora"), QStringLiteral("Fecha y hora"), 154, FechaHora, V::FechaHora, false},
        {QStringLiteral("WorkCode"), QStringLiteral("WorkCode"), 76, Entero, V::WorkCode, false},
        {QStringLiteral("Year"), QStringLiteral("Year"), 64, Entero, V::Year, true},
        {QStringLiteral("Mes"), QStringLiteral("Mes"), 64, Entero, V::Mes, true},
        {QStringLiteral("Dia"), QStringLiteral("Dia"), 64, Entero, V::Dia, true},
        {QStringLiteral("Hora"), QStringLiteral("Hora"), 64, Entero, V::Hora, true},
        {QStringLiteral("Minutos"), QStringLiteral("Minutos"), 64, Entero, V::Minutos, true},
        {QStringLiteral("Segundos"), QStringLiteral("Segundos"), 64, Entero, V::Segundos, true},
    };
}
}  // namespace

const QList<TColumnaAsistencia>& ColumnasAsistencia()
{
    static const QList<TColumnaAsistencia> columnas = CrearColumnas();
    return columnas;
}

QList<TColumnaAsistencia> ColumnasEnOrdenDeRegistro()
{
    // The sort below needs this copy, so that ColumnasAsistencia keeps its display order.
    QList<TColumnaAsistencia> columnas = ColumnasAsistencia();
    std::sort(columnas.begin(), columnas.end(),
              [](const TColumnaAsistencia& a, const TColumnaAsistencia& b) { return a.Valor < b.Valor; });
    return columnas;
}
