// The filter and order window over the attendance view.
#include "asistenciaprueba.h"
#include "common/mensajes.h"
#include "ui/attendance/fraasistencia.h"
#include "ui/attendance/frmasistenciafiltros.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
// 1,234 punches: code 25 punches twelve times in July (days 1 to 12), codes 1 to 4 on 31 July,
// and the rest fall on days 1 to 28 of the other months with other codes.
QList<TMarca> MarcasDeEjemplo()
{
    QList<TMarca> marcas;
    for (int dia = 1; dia <= 12; ++dia)
        marcas.append({25, QDateTime(QDate(2023, 7, dia), QTime(8, 0))});
    // Codes 4 down to 1 at 09:04 down to 09:01 on 31 July.
    for (int codigo = 4; codigo >= 1; --codigo)
        marcas.append({codigo, QDateTime(QDate(2023, 7, 31), QTime(9, codigo))});
    const int meses[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12};
    // The filler skips July, stays on days 1 to 28 and uses codes 100 to 139, so code 25 keeps
    // exactly 12 punches, July 31 exactly 4, and no row falls on a day 31 of another month.
    for (int i = 0; marcas.size() < 1234; ++i)
        marcas.append({100 + i % 40, QDateTime(QDate(2023, meses[i % 11], 1 + i % 28), QTime(7, i % 60))});
    return marcas;
}

class VentanaFiltros : public ConAsistencia {
protected:
    // Each test starts with the sample file loaded, the view shown and the filter window opened by
    // the view's filter button.
    void SetUp() override
    {
        ConAsistencia::SetUp();
        FVista = std::make_unique<TfraAsistencia>();
        FVista->CargarArchivo(EscribirArchivo("ejemplo.fds", MarcasDeEjemplo()));
        FVista->show();
        QTest::mouseClick(BotonFiltro(), Qt::LeftButton);
        FVentana = FVista->findChild<TfrmAsistenciaFiltros*>("frmAsistenciaFiltros");
        ASSERT_NE(FVentana, nullptr);
    }
    void TearDown() override
    {
        TTablaMemoria& asistencia = dmCliente->memAsistencia();
        // The attendance table is shared through the data module, so its filter and order are
        // cleared for the next test.
        asistencia.SetFiltered(false);
        asistencia.SetIndexFieldNames(QString());
        FVista.reset();
        ConAsistencia::TearDown();
    }
    template <typename T>
    T* Control(const char* ANombre)
    {
        return FVentana->findChild<T*>(QString::fromLatin1(ANombre));
    }
    // Fills the fields as the operator would (an empty month, day or order selects nothing)
    // and presses "Aplicar".
    void Aplicar(const QString& ACodigo, const QString& AMes, const QString& ADia, const QString& AOrden)
    {
        Control<QLineEdit>("edCodigo")->setText(ACodigo);
        // The month or day number is used as the combo's index; -1 leaves the combo with nothing
        // selected.
        Control<QComboBox>("cmbMes")->setCurrentIndex(AMes.isEmpty() ? -1 : AMes.toInt());
        Control<QComboBox>("cmbDia")->setCurrentIndex(ADia.isEmpty() ? -1 : ADia.toInt());
        Control<QComboBox>("cmbOrdenar")->setCurrentIndex(Control<QComboBox>("cmbOrdenar")->findText(AOrden));
        QTest::mouseClick(Control<QPushButton>("btnAplicar"), Qt::LeftButton);
    }
    QLabel* LineaVista() const { return FVista->findChild<QLabel*>("lblFiltroOrden"); }
    QString Linea() const { return LineaVista()->text(); }
    QToolButton* BotonFiltro() const { return FVista->findChild<QToolButton*>("sbtFiltro"); }

    std::unique_ptr<TfraAsistencia> FVista;
    TfrmAsistenciaFiltros* FVentana = nullptr;
};
}  // namespace

TEST_F(VentanaFiltros, LineasDeEjemplo)
{
    EXPECT_TRUE(FVentana->isVisible());
    EXPECT_EQ(FVentana->windowTitle(), "Filtrar y ordenar");
    struct TCaso {
        const char *codigo, *mes, *dia, *orden, *expresion, *linea;
    };
    // Trace of the sample: code 25 in month 7 gives 12 rows; month 7 and day 31 give 4; February
    // has no day 31, so month 2 with day 31 gives 0.
    const TCaso casos[] = {
        {"25", "7", "", "", "(Codigo = 25) and (Mes = 7)", "Filtrando por codigo: 25, Mes: 7 Estas viendo 12 Registros"},
        {"", "7", "31", "", "(Mes = 7) and (Dia = 31)", "Filtrando por Mes, Día: 31 Estas viendo 4 Registros"},
        {"", "", "31", "", "(Dia = 31)", "Filtrando por Día Estas viendo 4 Registros"},
        {"", "", "", "Codigo", "", "No hay filtros aplicados. Ordenado por Codigo. Estas viendo 1,234 Registros"},
        {"", "", "", "", "", "No hay filtros aplicados Estas viendo 1,234 Registros"},
        {"", "", "", "Mes", "", "No hay filtros aplicados. Ordenado por Mes. Estas viendo 1,234 Registros"},
        {"25", "", "", "Dia", "(Codigo = 25)", "Filtrando por codigo: 25. Ordenado por Dia. Estas viendo 12 Registros"},
        {"", "2", "31", "", "(Mes = 2) and (Dia = 31)", "Filtrando por Mes, Día: 31 Estas viendo 0 Registros"},
    };
    TTablaMemoria& asistencia = dmCliente->memAsistencia();
    for (const TCaso& c : casos) {
        Aplicar(c.codigo, c.mes, c.dia, c.orden);
        EXPECT_EQ(Linea(), QString::fromUtf8(c.linea));
        // The table is filtered only when an expression is expected, and then it must be that
        // exact expression.
        EXPECT_EQ(asistencia.Filtered(), *c.expresion != 0) << c.linea;
        if (*c.expresion) {
            EXPECT_EQ(asistencia.Filter(), c.expresion);
        }
        // The order in force is the chosen field's name, or empty when none is chosen.
        EXPECT_EQ(asistencia.IndexFieldNames(), c.orden);
    }
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
}

TEST_F(VentanaFiltros, QuitarFiltrosConservaElOrdenYQuitarOrdenLosFiltros)
{
    Aplicar("25", "7", "", "Codigo");
    // Removing the filters keeps the Codigo order and empties the code field.
    QTest::mouseClick(Control<QToolButton>("sbtQuitarFiltros"), Qt::LeftButton);
    EXPECT_EQ(Linea(), "No hay filtros aplicados. Ordenado por Codigo. Estas viendo 1,234 Registros");
    EXPECT_EQ(dmCliente->memAsistencia().IndexFieldNames(), "Codigo");
    EXPECT_TRUE(Control<QLineEdit>("edCodigo")->text().isEmpty());
    Aplicar("25", "", "", "Dia");
    // Removing the order keeps the code 25 filter, so 12 rows remain.
    QTest::mouseClick(Control<QToolButton>("sbtQuitarOrden"), Qt::LeftButton);
    EXPECT_EQ(Linea(), "Filtrando por codigo: 25 Estas viendo 12 Registros");
    EXPECT_TRUE(dmCliente->memAsistencia().IndexFieldNames().isEmpty());
}

TEST_F(VentanaFiltros, CerrarSoloOcultaYLevantaElBotonDeLaVista)
{
    // Applying a filter leaves the view's filter button down.
    Aplicar("25", "", "", "");
    EXPECT_TRUE(BotonFiltro()->isChecked());
    // Closing only hides the window: the button comes up while the filter stays in force with its
    // 12 rows.
    FVentana->close();
    EXPECT_FALSE(FVentana->isVisible());
    EXPECT_FALSE(BotonFiltro()->isChecked());
    EXPECT_TRUE(dmCliente->memAsistencia().Filtered());
    EXPECT_EQ(dmCliente->memAsistencia().RecordCount(), 12);
    // Double-clicking the line shows the same window again, with what was typed.
    QTest::mouseDClick(LineaVista(), Qt::LeftButton);
    // The same window object is reused, with no second one created.
    EXPECT_EQ(FVista->findChildren<TfrmAsistenciaFiltros*>(), QList<TfrmAsistenciaFiltros*>{FVentana});
    EXPECT_TRUE(FVentana->isVisible());
    EXPECT_TRUE(BotonFiltro()->isChecked());
    EXPECT_EQ(Control<QLineEdit>("edCodigo")->text(), "25");
}

// Only a whole number reaches the filter expression.
TEST_F(VentanaFiltros, CodigoNoNumericoSeRechazaSinTocarLaTabla)
{
    Aplicar("25", "", "", "Dia");
    const QString antes = Linea();
    // Text with parentheses, letters and a decimal point each fail: an error box, the earlier
    // filter, order and line left as they were, and focus back in the code field.
    for (const char* codigo : {"1) or (1=1", "abc", "2.5"}) {
        FSeam->Cajas.clear();
        Aplicar(codigo, "7", "", "Codigo");
        ASSERT_EQ(FSeam->Cajas.size(), 1) << codigo;
        EXPECT_EQ(FSeam->Cajas[0].Texto, "El codigo debe ser numerico");
        EXPECT_EQ(FSeam->Cajas[0].Flags, mbError);
        EXPECT_EQ(Linea(), antes);
        EXPECT_EQ(dmCliente->memAsistencia().Filter(), "(Codigo = 25)");
        EXPECT_TRUE(dmCliente->memAsistencia().Filtered());
        EXPECT_EQ(dmCliente->memAsistencia().IndexFieldNames(), "Dia");
        EXPECT_EQ(FVentana->focusWidget(), Control<QLineEdit>("edCodigo"));
    }
}
