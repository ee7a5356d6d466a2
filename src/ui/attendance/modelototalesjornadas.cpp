#include "ui/attendance/modelototalesjornadas.h"

#include "operaciones/textosjornadas.h"
#include "ui/attendance/modelojornadas.h"

#include <QColor>

void TModeloTotalesJornadas::Mostrar(std::shared_ptr<const TInformeJornadas> AInforme,
                                     std::shared_ptr<const std::vector<TTotalJornadas>> ATotales)
{
    beginResetModel();
    FInforme = std::move(AInforme);
    FTotales = std::move(ATotales);
    endResetModel();
}

int TModeloTotalesJornadas::rowCount(const QModelIndex& AParent) const
{
    return AParent.isValid() || !FTotales ? 0 : int(FTotales->size());
}

int TModeloTotalesJornadas::columnCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : ctColumnas;
}

QVariant TModeloTotalesJornadas::data(const QModelIndex& AIndice, int ARol) const
{
    if (!AIndice.isValid() || AIndice.row() >= rowCount())
        return {};
    const TTotalJornadas& total = (*FTotales)[size_t(AIndice.row())];
    switch (ARol) {
    case Qt::DisplayRole:
        if (AIndice.column() == ctTiempo)
            return TextoDuracion(total.Segundos, false);
        return Valor(total, AIndice.column()).toString();
    case RolValor: return Valor(total, AIndice.column());
    case Qt::TextAlignmentRole:
        return int((AIndice.column() == ctNombre ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case Qt::BackgroundRole: return total.ConAvisos ? QVariant(ColorAviso()) : QVariant();
    default: return {};
    }
}

QVariant TModeloTotalesJornadas::Valor(const TTotalJornadas& ATotal, int AColumna) const
{
    const TEmpleadoJornadas& empleado = FInforme->Empleados[size_t(ATotal.Empleado)];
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

QVariant TModeloTotalesJornadas::headerData(int ASeccion, Qt::Orientation AOrientacion, int ARol) const
{
    if (AOrientacion != Qt::Horizontal || ARol != Qt::DisplayRole)
        return QAbstractTableModel::headerData(ASeccion, AOrientacion, ARol);
    return EncabezadosTotales().value(ASeccion);
}
