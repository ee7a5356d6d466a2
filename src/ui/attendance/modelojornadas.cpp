/*
 * Supplies the cells of the workday grid. data maps each grid row through Fila to an index into
 * the report's Jornadas and answers each role from that workday. Texto gives the display text,
 * Valor the raw value, and the row is right-aligned for numeric columns and tinted when the
 * workday has flags.
 */
#include "ui/attendance/modelojornadas.h"

#include "common/fechahora.h"
#include "operaciones/textosjornadas.h"

#include <QColor>

namespace {
bool EsNumero(int AColumna)
{
    // Code, pair count and time are right-aligned as figures; every other column, dates and hours
    // included, is left-aligned.
    return AColumna == cjCodigo || AColumna == cjPares || AColumna == cjTiempo;
}

// The last punch of a night shift falls on a later date than its workday: "06:00:00 (+1)".
QString TextoUltima(const TInformeJornadas& AInforme, const TJornada& AJornada)
{
    const TFechaHora ultima = AInforme.Ultima(AJornada);
    // The day number of the workday is subtracted from the day of the last punch: a last punch at
    // 06:00 on the next day gives 1, shown as "06:00:00 (+1)", while the same day gives 0 and the
    // bare time.
    const qint32 dias = DiaDeSegundos(SegundosDeFechaHora(ultima)) - AJornada.Dia;
    return dias == 0 ? TextoHora(ultima) : QStringLiteral("%1 (+%2)").arg(TextoHora(ultima)).arg(dias);
}
}  // namespace

QColor ColorAviso()
{
    return QColor(255, 243, 205);
}

TModeloJornadas::TModeloJornadas(QObject* AParent) : TModeloInformeJornadas(EncabezadosJornadas(), AParent) {}

QVariant TModeloJornadas::data(const QModelIndex& AIndice, int ARol) const
{
    if (!Valido(AIndice))
        return {};
    // The row holds a position in Jornadas, not the workday itself, so the chosen rows can be
    // filtered or reordered without copying the report.
    const TJornada& jornada = Informe().Jornadas[size_t(Fila(AIndice.row()))];
    switch (ARol) {
    case Qt::DisplayRole: return Texto(jornada, AIndice.column());
    case RolValor: return Valor(jornada, AIndice.column());
    case Qt::TextAlignmentRole:
        return int((EsNumero(AIndice.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // Any flag bit set tints the row; a null QVariant leaves the grid's default background.
    case Qt::BackgroundRole: return jornada.Avisos ? QVariant(ColorAviso()) : QVariant();
    default: return {};
    }
}

QVariant TModeloJornadas::Texto(const TJornada& AJornada, int AColumna) const
{
    switch (AColumna) {
    case cjCodigo: return QString::number(Informe().Empleado(AJornada).Codigo);
    case cjNombre: return Informe().Empleado(AJornada).Nombre;
    case cjFecha: return FechaDeDia(AJornada.Dia).toString(PatronFechaCorta());
    case cjPrimera: return TextoHora(Informe().Primera(AJornada));
    case cjUltima: return TextoUltima(Informe(), AJornada);
    case cjPares: return QString::number(AJornada.Pares);
    case cjTiempo: return TextoDuracion(AJornada.Segundos, false);
    case cjAvisos: return TextoAvisos(AJornada.Avisos);
    default: return {};
    }
}

QVariant TModeloJornadas::Valor(const TJornada& AJornada, int AColumna) const
{
    switch (AColumna) {
    case cjCodigo: return Informe().Empleado(AJornada).Codigo;
    case cjNombre: return Informe().Empleado(AJornada).Nombre;
    // The raw date is the day count the report uses, not a QDate.
    case cjFecha: return AJornada.Dia;
    case cjPrimera: return Informe().Primera(AJornada);
    case cjUltima: return Informe().Ultima(AJornada);
    case cjPares: return AJornada.Pares;
    case cjTiempo: return AJornada.Segundos;
    case cjAvisos: return AJornada.Avisos;
    default: return {};
    }
}
