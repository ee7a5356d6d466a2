#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class TRejillaTexto;

// Shows a TRejillaTexto to a Qt view, reading each cell from the grid when the view asks,
// so a grid of a million rows costs the view no more than the rows on screen.
//
// The grid's fixed rows become the view's header: the horizontal header shows the texts
// of the last fixed row, and model row 0 is the first row below the fixed ones. Fixed
// columns stay ordinary model columns (a grid's title column holds texts such as record
// numbers that the operator reads and selects); RolFijo tells the view which they are so
// it can paint them as titles. The header's size hint carries each column's width; the
// view applies it to its sections (ColumnWidth gives it directly).
class TModeloRejilla : public QAbstractTableModel {
    Q_OBJECT
public:
    // True for the cells of a fixed (title) column.
    static constexpr int RolFijo = Qt::UserRole + 1;

    explicit TModeloRejilla(TRejillaTexto* ARejilla, QObject* AParent = nullptr);

    TRejillaTexto* Rejilla() const { return FRejilla; }
    int ColumnWidth(int AColumna) const;

    int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& AIndice, int ARol = Qt::DisplayRole) const override;
    QVariant headerData(int ASeccion, Qt::Orientation AOrientacion,
                        int ARol = Qt::DisplayRole) const override;

Q_SIGNALS:
    // The grid's column widths may have changed: views apply ColumnWidth again.
    void AnchosCambiados();

private:
    void AlCambiarCelda(int AColumna, int AFila);
    void AlCambiar();

    QPointer<TRejillaTexto> FRejilla;
};
