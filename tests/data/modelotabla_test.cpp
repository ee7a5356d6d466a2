/*
 * Checks TModeloTabla, the Qt item model that shows a TTablaMemoria in a QTableView. The fixture
 * fills a table with four punches, with codes 25, 3, 40 and 3. It attaches the model to a view
 * that selects whole rows and links the view's selection model back to the model. That way the
 * table's current record and the view's current row can be checked against each other. The tests
 * cover column choice and titles, cursor following in both directions, re-reading after sort,
 * filter, append and close, and the frozen state between DisableControls and EnableControls.
 */
#include "data/modelotabla.h"
#include "tablasprueba.h"

#include "qtgtest.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class ModeloTabla : public ::testing::Test {
protected:
    // The table is declared before the model and the view, so it is built first and destroyed
    // last, and it outlives the model that points at it.
    std::unique_ptr<TTablaMemoria> tabla = NuevaTablaAsistencia();
    TModeloTabla modelo{tabla.get()};
    QTableView vista;

    void SetUp() override
    {
        tabla->Open();
        for (int codigo : {25, 3, 40, 3})
            AgregarChecada(*tabla, codigo, 2023, 7, 31, 14, 5);
        vista.setSelectionBehavior(QAbstractItemView::SelectRows);
        vista.setModel(&modelo);
        // This must come after setModel, because setModel gives the view a new selection model.
        modelo.EnlazarSeleccion(vista.selectionModel());
        vista.show();
    }

    // The row of the current index, which is -1 when there is none, is what the view treats as the
    // current record.
    int FilaVista() const { return vista.selectionModel()->currentIndex().row(); }
};

TEST_F(ModeloTabla, ColumnasTextosYEncabezadosPorCampo)
{
    // All twelve fields are chosen and then six are hidden. Columnas and columnCount count only
    // visible fields, in chosen order, so showing Mes again makes it column 6, after the six still
    // visible.
    modelo.SetColumnas({"DevID", "Codigo", "Verify", "InOut", "Fecha_Hora", "WorkCode", "Year", "Mes", "Dia", "Hora", "Minutos", "Segundos"});
    for (const char* campo : {"Year", "Mes", "Dia", "Hora", "Minutos", "Segundos"})
        modelo.SetVisible(QLatin1String(campo), false);
    modelo.SetEncabezado(QStringLiteral("Fecha_Hora"), QStringLiteral("Fecha y hora"));
    EXPECT_EQ(modelo.Columnas(), QStringList({"DevID", "Codigo", "Verify", "InOut", "Fecha_Hora", "WorkCode"}));
    // Column 4 is Fecha_Hora and shows its set title, while Codigo has none and shows its field
    // name.
    EXPECT_EQ(modelo.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Fecha y hora"));
    EXPECT_EQ(modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Codigo"));
    EXPECT_EQ(modelo.index(0, 1).data().toString(), QStringLiteral("25"));
    EXPECT_EQ(modelo.index(0, 4).data().toString(), FechaHoraATexto(CodificarFechaHora(2023, 7, 31, 14, 5)));
    // Integer columns are right-aligned, and only the horizontal alignment bits are compared.
    EXPECT_EQ(modelo.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    modelo.SetVisible(QStringLiteral("Mes"), true);
    EXPECT_EQ(modelo.columnCount(), 7);
    EXPECT_EQ(modelo.CampoDeColumna(6), QStringLiteral("Mes"));
}

// A list that takes its fields from each download shows the chosen columns, titles included,
// before it has any; once it has fields, a chosen one it lacks is left out as before.
TEST(ModeloTablaSinCampos, MuestraLasColumnasElegidasHastaTenerCampos)
{
    TTablaMemoria lista(QStringLiteral("memLista"));
    TModeloTabla modelo(&lista);
    modelo.SetColumnas({"CodigoCompleto", "NombreCompleto", "Oculto"});
    modelo.SetVisible(QStringLiteral("Oculto"), false);
    modelo.SetEncabezado(QStringLiteral("CodigoCompleto"), QStringLiteral("Codigo"));
    EXPECT_EQ(modelo.Columnas(), QStringList({"CodigoCompleto", "NombreCompleto"}));
    EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Codigo"));
    EXPECT_EQ(modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NombreCompleto"));
    EXPECT_EQ(modelo.rowCount(), 0);

    // Once the table has its own fields and is open, chosen fields it lacks drop out.
    lista.AddField(QStringLiteral("NombreCompleto"), TTipoCampo::String);
    lista.Open();
    EXPECT_EQ(modelo.Columnas(), QStringList({"NombreCompleto"}));
}

TEST_F(ModeloTabla, LaFilaDeLaVistaYElRegistroActualSeSiguen)
{
    tabla->First();
    EXPECT_EQ(FilaVista(), 0);
    // View row 2, counted from zero, becomes record 3, counted from one, which holds code 40.
    vista.selectRow(2);
    EXPECT_EQ(tabla->RecNo(), 3);
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("Codigo")).AsInteger(), 40);
    // Locate stops at the first code 3, which is record 2, and the view follows to row 1.
    ASSERT_TRUE(tabla->Locate(QStringLiteral("Codigo"), 3));
    EXPECT_EQ(FilaVista(), 1);
    tabla->Last();
    EXPECT_EQ(FilaVista(), 3);
    // Following the record replaces the selection instead of adding rows to it.
    EXPECT_EQ(vista.selectionModel()->selectedRows().size(), 1);
}

TEST_F(ModeloTabla, FiltroOrdenYCargasReleenLasFilas)
{
    // Sorted by Codigo a 3 comes first, and the filter then keeps the two 3s. The appended 3 goes
    // after the equal ones, at row 2, and the view's current row follows it there.
    tabla->SetIndexFieldNames(QStringLiteral("Codigo"));
    EXPECT_EQ(modelo.index(0, 1).data().toString(), QStringLiteral("3"));
    tabla->SetFilter(QStringLiteral("Codigo = 3"));
    tabla->SetFiltered(true);
    EXPECT_EQ(modelo.rowCount(), 2);
    AgregarChecada(*tabla, 3, 2023, 8, 1);
    EXPECT_EQ(modelo.rowCount(), 3);
    EXPECT_EQ(FilaVista(), 2);
    tabla->Close();
    // Closing the table leaves the model with no rows.
    EXPECT_EQ(modelo.rowCount(), 0);
}

TEST_F(ModeloTabla, CongeladaLaVistaNoSigueAlRegistroHastaLiberarla)
{
    tabla->First();
    // While controls are disabled the table moves and gains a record, but the model stays at four
    // rows and the view at row 0. EnableControls then shows five rows, with the view on the last
    // one, record 5.
    tabla->DisableControls();
    tabla->Last();
    AgregarChecada(*tabla, 99, 2023, 8, 1);
    EXPECT_EQ(FilaVista(), 0);
    EXPECT_EQ(modelo.rowCount(), 4);  // the view keeps what it was told
    vista.selectRow(1);               // and clicks do not move the frozen table
    EXPECT_EQ(tabla->RecNo(), 5);
    tabla->EnableControls();
    EXPECT_EQ(modelo.rowCount(), 5);
    EXPECT_EQ(FilaVista(), 4);
}

}  // namespace
