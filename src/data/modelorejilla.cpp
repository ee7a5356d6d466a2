/*
 * Adapts a TRejillaTexto to QAbstractTableModel and reads cells from the grid only when a view
 * asks for them. Model rows are grid rows shifted past the fixed rows, and the last fixed row
 * supplies the horizontal header. The grid's Cambiado signal and its destruction reset the whole
 * model, while CeldaCambiada refreshes a single cell or a header section. FRejilla is a QPointer,
 * so the read methods check it for null.
 */
#include "data/modelorejilla.h"

#include "data/rejillatexto.h"

#include <QSize>

TModeloRejilla::TModeloRejilla(TRejillaTexto* ARejilla, QObject* AParent)
    : QAbstractTableModel(AParent), FRejilla(ARejilla)
{
    if (!FRejilla)
        return;
    connect(FRejilla, &TRejillaTexto::Cambiado, this, &TModeloRejilla::AlCambiar);
    connect(FRejilla, &TRejillaTexto::CeldaCambiada, this, &TModeloRejilla::AlCambiarCelda);
    // A grid freed before its view leaves an empty model, never a dangling one.
    connect(FRejilla, &QObject::destroyed, this, &TModeloRejilla::AlCambiar);
}

int TModeloRejilla::ColumnWidth(int AColumna) const
{
    return FRejilla ? FRejilla->ColWidths(AColumna) : 0;
}

int TModeloRejilla::rowCount(const QModelIndex& AParent) const
{
    if (AParent.isValid() || !FRejilla)
        return 0;
    return FRejilla->RowCount() - FRejilla->FixedRows();
}

int TModeloRejilla::columnCount(const QModelIndex& AParent) const
{
    if (AParent.isValid() || !FRejilla)
        return 0;
    return FRejilla->ColCount();
}

QVariant TModeloRejilla::data(const QModelIndex& AIndice, int ARol) const
{
    if (!FRejilla || !AIndice.isValid())
        return {};
    const int columna = AIndice.column();
    switch (ARol) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // Cells takes the column first; with 2 fixed rows, model row 0 reads grid row 2.
        return FRejilla->Cells(columna, AIndice.row() + FRejilla->FixedRows());
    case RolFijo:
        return columna < FRejilla->FixedCols();
    default:
        return {};
    }
}

QVariant TModeloRejilla::headerData(int ASeccion, Qt::Orientation AOrientacion, int ARol) const
{
    if (!FRejilla)
        return {};
    if (AOrientacion == Qt::Vertical)
        return ARol == Qt::DisplayRole ? QVariant(ASeccion + 1) : QVariant();
    switch (ARol) {
    case Qt::DisplayRole:
        if (FRejilla->FixedRows() == 0)
            return {};
        return FRejilla->Cells(ASeccion, FRejilla->FixedRows() - 1);
    case Qt::SizeHintRole:
        return QSize(FRejilla->ColWidths(ASeccion), -1);
    default:
        return {};
    }
}

void TModeloRejilla::AlCambiarCelda(int AColumna, int AFila)
{
    // A negative result means a fixed row changed, and fixed rows are shown only as the header.
    const int fila = AFila - FRejilla->FixedRows();
    if (fila < 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, AColumna, AColumna);
        return;
    }
    const QModelIndex celda = index(fila, AColumna);
    Q_EMIT dataChanged(celda, celda, {Qt::DisplayRole, Qt::ToolTipRole});
}

void TModeloRejilla::AlCambiar()
{
    // The model keeps no copy of the grid, so an empty reset is enough; after destroyed, FRejilla
    // is already null and the counts drop to 0.
    beginResetModel();
    endResetModel();
    Q_EMIT AnchosCambiados();
}
