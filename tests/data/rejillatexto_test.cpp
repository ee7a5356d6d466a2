/*
 * Checks TRejillaTexto, a text grid with fixed rows and columns, column widths, and cells that can
 * be read from a TBloqueRejilla block. Its change signals can be batched with BeginUpdate and
 * EndUpdate. TBloqueNombres answers each cell with its own block coordinates, so reading through
 * the grid shows which block cell was reached. Cells and SetCells take the column first.
 */
#include "data/rejillatexto.h"
#include "qtgtest.h"

#include <gtest/gtest.h>

namespace {
// A block whose cells name themselves, "c,f".
class TBloqueNombres : public TBloqueRejilla {
public:
    TBloqueNombres(int AFilas, int AColumnas) : FFilas(AFilas), FColumnas(AColumnas) {}
    int Filas() const override { return FFilas; }
    int Columnas() const override { return FColumnas; }
    // Coordinates are relative to the block, column first, so block cell (1, 2) returns "1,2".
    QString Celda(int AColumna, int AFila) const override
    {
        return QStringLiteral("%1,%2").arg(AColumna).arg(AFila);
    }

private:
    int FFilas;
    int FColumnas;
};
}  // namespace

TEST(RejillaTexto, AchicarOlvidaLasCeldasQueQuedanFuera)
{
    TRejillaTexto g;
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetCells(2, 2, QStringLiteral("x"));
    g.SetCells(0, 0, QStringLiteral("y"));
    // Shrinking to two rows drops row 2, so growing back shows that cell empty, while (0, 0) keeps
    // its text.
    g.SetRowCount(2);
    g.SetRowCount(3);
    EXPECT_EQ(g.Cells(2, 2), QString());
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("y"));
    // Outside the grid nothing is kept.
    g.SetCells(5, 0, QStringLiteral("z"));
    g.SetColCount(6);
    EXPECT_EQ(g.Cells(5, 0), QString());
}

TEST(RejillaTexto, LasFijasNuncaOcupanTodaLaRejilla)
{
    TRejillaTexto g;
    g.SetRowCount(1);
    g.SetColCount(1);
    // With one row and one column no fixed rows or columns fit, and a request for three is
    // ignored. With four rows, three fixed ones leave one free.
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_EQ(g.FixedCols(), 0);
    g.SetFixedRows(3);
    EXPECT_EQ(g.FixedRows(), 0);
    g.SetRowCount(4);
    g.SetFixedRows(3);
    EXPECT_EQ(g.FixedRows(), 3);
}

TEST(RejillaTexto, UnBloqueSeLeeBajoLasCeldasEscritasYSeRecorta)
{
    TRejillaTexto g;
    g.SetColCount(3);
    g.SetRowCount(4);
    // The block starts at column 1, row 1, so grid cell (2, 3) reads block cell (1, 2). The 10 x
    // 10 block is cut to the 3 x 4 grid.
    g.AsignarBloque(1, 1, std::make_shared<TBloqueNombres>(10, 10));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("0,0"));
    EXPECT_EQ(g.Cells(2, 3), QStringLiteral("1,2"));
    EXPECT_EQ(g.Cells(0, 1), QString());
    EXPECT_EQ(g.Cells(3, 1), QString());  // beyond the grid

    g.SetCells(1, 1, QString());
    EXPECT_EQ(g.Cells(1, 1), QString());  // an empty text written over the block stays empty
    g.SetCells(2, 1, QStringLiteral("mio"));
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("mio"));

    // Cut by a smaller grid, the block does not come back when the grid grows.
    g.SetRowCount(2);
    g.SetRowCount(4);
    EXPECT_EQ(g.Cells(2, 3), QString());
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("mio"));
}

TEST(RejillaTexto, LosCambiosAgrupadosAvisanUnaVez)
{
    TRejillaTexto g;
    int cambios = 0;
    int celdas = 0;
    // Cambiado counts grid-wide changes and CeldaCambiada counts single-cell changes. Outside an
    // update, one cell write emits CeldaCambiada once.
    QObject::connect(&g, &TRejillaTexto::Cambiado, [&] { ++cambios; });
    QObject::connect(&g, &TRejillaTexto::CeldaCambiada, [&] { ++celdas; });
    g.SetCells(0, 0, QStringLiteral("a"));
    EXPECT_EQ(celdas, 1);
    // Updates nest. Only the outer EndUpdate emits Cambiado, once, and the cell written inside the
    // update emits no CeldaCambiada of its own.
    g.BeginUpdate();
    g.BeginUpdate();
    g.SetRowCount(10);
    g.SetCells(1, 1, QStringLiteral("b"));
    g.SetColWidths(1, 80);
    g.EndUpdate();
    EXPECT_EQ(cambios, 0);
    g.EndUpdate();
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(celdas, 1);
    EXPECT_EQ(g.ColWidths(1), 80);
    // A column whose width was never set reports AnchoPredeterminado.
    EXPECT_EQ(g.ColWidths(2), TRejillaTexto::AnchoPredeterminado);
}
