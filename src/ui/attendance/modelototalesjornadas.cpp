/*
 * Supplies the cells of the per-employee totals grid. Each row is a TTotalJornadas whose employee
 * is looked up in the report by index. Valor gives the raw figure, and the display text of most
 * columns is built from it.
 */
#include "ui/attendance/modelototalesjornadas.h"

#include "operaciones/textosjornadas.h"
#include "ui/attendance/modelojornadas.h"

#include <QColor>

TModeloTotalesJornadas::TModeloTotalesJornadas(QObject* AParent)
    : TModeloInformeJornadas(EncabezadosTotales(), AParent)
{
}

QVariant TModeloTotalesJornadas::data(const QModelIndex& AIndice, int ARol) const
{
    if (!Valido(AIndice))
        return {};
    const TTotalJornadas& total = Fila(AIndice.row());
    switch (ARol) {
    case Qt::DisplayRole:
        // Time is the only column with text of its own, from TextoDuracion; every other cell shows
        // its raw value converted with toString.
        if (AIndice.column() == ctTiempo)
            return TextoDuracion(total.Segundos, false);
        return Valor(total, AIndice.column()).toString();
    case RolValor: return Valor(total, AIndice.column());
    case Qt::TextAlignmentRole:
        // Only the name is left-aligned; code, counts and time are figures.
        return int((AIndice.column() == ctNombre ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case Qt::BackgroundRole: return total.ConAvisos ? QVariant(ColorAviso()) : QVariant();
    default: return {};
    }
}

QVariant TModeloTotalesJornadas::Valor(const TTotalJornadas& ATotal, int AColumna) const
{
    const TEmpleadoJornadas& empleado = Informe().Empleados[size_t(ATotal.Empleado)];
    switch (AColumna) {
    case ctCodigo: return empleado.Codigo;
    case ctNombre: return empleado.Nombre;
    case ctJornadas: return ATotal.Jornadas;
    case ctPares: return ATotal.Pares;
    case ctTiempo: return ATotal.Segundos;
    case ctConAvisos: return ATotal.ConAvisos;
    default: return {};
    }
}
