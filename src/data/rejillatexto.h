#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

// A rectangular block of cell texts that a text grid reads on demand instead of holding a
// copy of each text. A million downloaded punches fill a grid this way: the grid keeps
// the block, and a view asks only for the cells it paints.
class TBloqueRejilla {
public:
    virtual ~TBloqueRejilla() = default;
    virtual int Filas() const = 0;
    virtual int Columnas() const = 0;
    // The text of a cell of the block, counted from the block's own top-left corner.
    virtual QString Celda(int AColumna, int AFila) const = 0;
};

// A text grid kept apart from any toolkit: rows and columns, the fixed (title) rows and
// columns at the top and left, the text of each cell and the width of each column in
// pixels. Windows show it through TModeloRejilla; the core fills it (the attendance
// download does, through EnviarStringGrid).
//
// Cells are addressed as (column, row), both from 0, as grids of this kind always were.
// A cell outside the grid reads as empty and cannot be written. Shrinking the grid
// forgets the cells that fall outside; growing it again brings empty cells.
class TRejillaTexto : public QObject {
    Q_OBJECT
public:
    static constexpr int AnchoPredeterminado = 64;

    explicit TRejillaTexto(QObject* AParent = nullptr);
    ~TRejillaTexto() override;

    int RowCount() const { return FFilas; }
    void SetRowCount(int AFilas);
    int ColCount() const { return FColumnas; }
    void SetColCount(int AColumnas);
    int FixedRows() const { return FFijasFilas; }
    void SetFixedRows(int AFilas);
    int FixedCols() const { return FFijasColumnas; }
    void SetFixedCols(int AColumnas);

    QString Cells(int AColumna, int AFila) const;
    void SetCells(int AColumna, int AFila, const QString& ATexto);

    int ColWidths(int AColumna) const;
    void SetColWidths(int AColumna, int AAncho);

    // Places a block of cells with its top-left corner at (AColumna, AFila); it replaces
    // the block placed before and shows under any cell written one by one afterwards.
    // The part of the block outside the grid is not shown.
    void AsignarBloque(int AColumna, int AFila, std::shared_ptr<const TBloqueRejilla> ABloque);

    // Gathers the changes made in between into one Cambiado signal (nested calls count).
    void BeginUpdate();
    void EndUpdate();

Q_SIGNALS:
    // The size, the fixed parts, the widths or many cells changed: views read it all again.
    void Cambiado();
    // One cell changed in place.
    void CeldaCambiada(int AColumna, int AFila);

private:
    struct TBloqueColocado {
        std::shared_ptr<const TBloqueRejilla> Bloque;
        int Columna = 0;
        int Fila = 0;
        // How much of the block is still inside the grid: shrinking the grid cuts it for
        // good, as it does with single cells.
        int Filas = 0;
        int Columnas = 0;
    };

    static quint64 Clave(int AColumna, int AFila);
    bool Dentro(int AColumna, int AFila) const;
    bool EnBloque(int AColumna, int AFila) const;
    void RecortarCeldas();
    void Avisar();

    int FFilas = 5;
    int FColumnas = 5;
    int FFijasFilas = 1;
    int FFijasColumnas = 1;
    QHash<quint64, QString> FCeldas;
    QVector<int> FAnchos;
    TBloqueColocado FBloque;
    int FActualizando = 0;
    bool FPendiente = false;
};
