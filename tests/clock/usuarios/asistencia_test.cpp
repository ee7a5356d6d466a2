/*
 * Tests the attendance part of a connected test clock. Descargar turns each punch into a
 * comma-separated line, and a failed read must clear the list and add one error line. The
 * downloaded list then feeds three outputs: GuardarCSV writes a file, GuardarDataset appends rows
 * to a memory table, and EnviarStringGrid fills a text grid that TModeloRejilla shows. Limpiar
 * erases punches on the clock with the device disabled around the call. A final test ties the
 * column definitions to the record line layout.
 */
#include "carpetaprueba.h"
#include "clock/asistencia.h"
#include "clock/columnasasistencia.h"
#include "clock/registroasistencia.h"
#include "clock/sdk/codigosreloj.h"
#include "clock/tablasreloj.h"
#include "common/errores.h"
#include "common/fechahora.h"
#include "common/textocomas.h"
#include "data/modelorejilla.h"
#include "data/rejillatexto.h"
#include "data/tablamemoria.h"
#include "relojprueba.h"

#include <QFile>
#include <QSize>
#include <gtest/gtest.h>

namespace {
// marzo5 has a time of day, while medianoche falls exactly at 00:00:00, where the date-time text
// leaves the time out.
const TMomentoReloj marzo5{2024, 3, 5, 7, 8, 9};
const TMomentoReloj medianoche{2024, 3, 6, 0, 0, 0};

// The table has the attendance fields and is already open, so GuardarDataset can append to it
// directly.
std::unique_ptr<TTablaMemoria> TablaAsistencia()
{
    auto t = std::make_unique<TTablaMemoria>(QStringLiteral("memAsistencia"));
    DefinirCamposAsistencia(*t);
    t->Open();
    return t;
}

// Builds the date-time text with the same conversion the code under test uses, so expected lines
// do not depend on the locale's date format.
QString Fecha(const TMomentoReloj& m)
{
    return FechaHoraATexto(CodificarFechaHora(m.Anio, m.Mes, m.Dia, m.Hora, m.Minuto, m.Segundo));
}

// A connected clock holding the given punches (code and moment), downloaded once.
struct TRelojDescargado : TRelojPrueba {
    // Punches are added before Conectar so the first download sees them; a failed download is
    // recorded as a test failure, but construction still completes.
    explicit TRelojDescargado(std::initializer_list<std::pair<QString, TMomentoReloj>> AMarcaciones)
    {
        for (const auto& [codigo, momento] : AMarcaciones)
            AgregarMarcacion(codigo, momento);
        Conectar();
        EXPECT_TRUE(Asistencia().Descargar());
    }
    TAsistencia& Asistencia() { return Reloj.Asistencia(); }
};
}  // namespace

// --- Descargar ------------------------------------------------------------------------

TEST(Asistencia, DescargarArmaLaLineaDeCadaMarcacion)
{
    TRelojPrueba r;
    // The extra arguments become verify 15, in/out 1 and work code 40. The line order is device,
    // code, verify, in/out, year, month, day, hour, minute, second, date-time and work code.
    r.AgregarMarcacion(QStringLiteral("0012"), marzo5, 15, 1, 40);
    r.AgregarMarcacion(QStringLiteral("5"), medianoche);
    r.Conectar();
    TAsistencia& a = r.Reloj.Asistencia();
    ASSERT_TRUE(a.Descargar());
    ASSERT_EQ(a.Total(), 2);
    // The code keeps its zeros; the date-time holds a blank and is quoted.
    EXPECT_EQ(a.Asistencia().at(0),
              QStringLiteral("7,0012,15,1,2024,3,5,7,8,9,\"%1\",40").arg(Fecha(marzo5)));
    // At midnight the time is left out.
    EXPECT_EQ(Fecha(medianoche), FechaHoraATexto(CodificarFechaHora(2024, 3, 6)));
    EXPECT_FALSE(Fecha(medianoche).contains(QStringLiteral("00")));
    // The midnight line passes its date-time through EscribirTextoComas, so this expectation
    // follows that function's quoting.
    EXPECT_EQ(a.Asistencia().at(1),
              QStringLiteral("7,5,1,0,2024,3,6,0,0,0,%1,0").arg(EscribirTextoComas({Fecha(medianoche)})));
    // A successful download adds no status line.
    EXPECT_TRUE(r.Estado().isEmpty());
}

TEST(Asistencia, UnRelojSinMarcacionesDaVerdaderoYNada)
{
    TRelojPrueba r;
    r.Conectar();
    TAsistencia& a = r.Reloj.Asistencia();
    EXPECT_TRUE(a.Descargar());
    EXPECT_EQ(a.Total(), 0);
    EXPECT_TRUE(r.Estado().isEmpty());
    EXPECT_EQ(r.Reloj.ErrorCode(), 0);

    TCarpetaPrueba carpeta;
    const QString csv = carpeta.Ruta(QStringLiteral("vacio.csv"));
    // Saving an empty list produces a zero-byte file, not a lone line break.
    a.GuardarCSV(csv);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 0);
}

// An unread clock must not pass for an empty one: the operator could then erase punches
// that were never saved.
TEST(Asistencia, UnaLecturaQueNoSePuedePrepararEsUnFallo)
{
    struct TCaso {
        const char* Nombre;
        int Codigo;  // injected into ReadAttendanceLog; 0: the clock is simply not connected
    };
    const TCaso casos[] = {
        {"sin conexion", 0},
        {"ocupado", CodigoReloj::Ocupado},
        {"sin respuesta", CodigoReloj::TiempoLectura},
        {"datos perdidos", CodigoReloj::DatosPerdidos},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.Nombre);
        TRelojPrueba r;
        r.AgregarMarcacion(QStringLiteral("1"), marzo5);
        r.Conectar();
        TAsistencia& a = r.Reloj.Asistencia();
        // The first download must succeed so that the failed one has a previous list to clear.
        ASSERT_TRUE(a.Descargar());
        ASSERT_EQ(a.Total(), 1);
        int esperado = c.Codigo;
        // Code 0 stands for a disconnected clock, which reports NoInicializado instead of an
        // injected code.
        if (c.Codigo == 0) {
            r.Reloj.Desconectar();
            esperado = CodigoReloj::NoInicializado;
        } else {
            r.Motor->InyectarFalla(QStringLiteral("ReadAttendanceLog"), c.Codigo);
        }
        EXPECT_FALSE(a.Descargar());
        EXPECT_EQ(a.Total(), 0);
        EXPECT_EQ(r.Reloj.ErrorCode(), esperado);
        // The failure adds exactly one status line, built by LineaError from "Leer asistencia" and
        // the code.
        EXPECT_EQ(r.Estado(), QStringList{LineaError(QStringLiteral("Leer asistencia"), esperado)});
    }
}

TEST(Asistencia, DosDescargasReemplazanNoAgregan)
{
    TRelojDescargado r{{QStringLiteral("1"), marzo5}, {QStringLiteral("2"), marzo5}};
    TAsistencia& a = r.Asistencia();
    const QStringList primera = a.Asistencia();
    // The second download replaces the first list, so both count and lines stay the same.
    ASSERT_TRUE(a.Descargar());
    EXPECT_EQ(a.Total(), 2);
    EXPECT_EQ(a.Asistencia(), primera);
}

TEST(Asistencia, UnaFechaImposibleLanzaYConservaLoLeido)
{
    TRelojPrueba r;
    for (const char* codigo : {"1", "2", "3"})
        r.AgregarMarcacion(QString::fromLatin1(codigo), marzo5);
    // The registry makes one punch come back with month 13, which cannot form a date-time.
    r.Registro->MarcacionConMes13 = 1;
    r.Conectar();
    TAsistencia& a = r.Reloj.Asistencia();
    try {
        a.Descargar();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'2024-13-5 7:8:9' no es una fecha y hora válida"));
    }
    // The line built before the exception stays in the list.
    EXPECT_EQ(a.Total(), 1);
}

// --- GuardarCSV -----------------------------------------------------------------------

TEST(Asistencia, ElCsvEsUnaLineaPorRegistroConCrLf)
{
    // A code with a quote and a blank is quoted in the CSV, with each inner quote doubled.
    TRelojDescargado r{{QStringLiteral("0012"), marzo5}, {QStringLiteral("Ñu \"5\""), medianoche}};
    TAsistencia& a = r.Asistencia();
    TCarpetaPrueba carpeta;
    const QString csv = carpeta.Ruta(QStringLiteral("asistencia.csv"));
    a.GuardarCSV(csv);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every line, the last included, ends with CR LF.
    const QByteArray esperado = (QStringLiteral("7,0012,1,0,2024,3,5,7,8,9,\"%1\",0\r\n").arg(Fecha(marzo5))
                                 + QStringLiteral("7,\"Ñu \"\"5\"\"\",1,0,2024,3,6,0,0,0,%1,0\r\n")
                                       .arg(EscribirTextoComas({Fecha(medianoche)})))
                                    .toLatin1();  // Windows-1252 and Latin-1 agree on Ñ
    EXPECT_EQ(f.readAll(), esperado);
    EXPECT_TRUE(r.Estado().isEmpty());

    // A path whose folders do not exist throws EFCreateError.
    EXPECT_THROW(a.GuardarCSV(carpeta.Ruta(QStringLiteral("no/hay/a.csv"))), EFCreateError);
}

// --- GuardarDataset -------------------------------------------------------------------

TEST(Asistencia, GuardarDatasetAgregaTrasLasFilasQueHay)
{
    TRelojPrueba r;
    r.AgregarMarcacion(QStringLiteral("0012"), marzo5, 15, 1, 40);
    r.AgregarMarcacion(QStringLiteral("5"), medianoche);
    r.Conectar();
    TAsistencia& a = r.Reloj.Asistencia();
    ASSERT_TRUE(a.Descargar());
    auto tabla = TablaAsistencia();
    a.GuardarDataset(*tabla);
    // Two saves give four rows, so each call appends after the rows already there.
    a.GuardarDataset(*tabla);
    ASSERT_EQ(tabla->RecordCount(), 4);

    // Record numbers start at 1, so record 3 is the first row of the second save.
    tabla->SetRecNo(3);
    auto campo = [&](const char* nombre) { return tabla->FieldByName(QString::fromLatin1(nombre)); };
    EXPECT_EQ(campo("DevID").AsInteger(), 7);
    // The code "0012" is stored as the integer 12, so its leading zeros are lost in the table.
    EXPECT_EQ(campo("Codigo").AsInteger(), 12);
    EXPECT_EQ(campo("Verify").AsInteger(), 15);
    EXPECT_EQ(campo("InOut").AsInteger(), 1);
    EXPECT_EQ(campo("Year").AsInteger(), 2024);
    EXPECT_EQ(campo("Mes").AsInteger(), 3);
    EXPECT_EQ(campo("Dia").AsInteger(), 5);
    EXPECT_EQ(campo("Hora").AsInteger(), 7);
    EXPECT_EQ(campo("Minutos").AsInteger(), 8);
    EXPECT_EQ(campo("Segundos").AsInteger(), 9);
    EXPECT_DOUBLE_EQ(campo("Fecha_Hora").AsDateTime(), CodificarFechaHora(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(campo("WorkCode").AsInteger(), 40);
    // The midnight punch reads back as that date at 00:00:00.
    tabla->SetRecNo(4);
    EXPECT_DOUBLE_EQ(campo("Fecha_Hora").AsDateTime(), CodificarFechaHora(2024, 3, 6));
    EXPECT_TRUE(r.Estado().isEmpty());
}

TEST(Asistencia, GuardarDatasetConUnCodigoNoNumericoLanzaYConservaLoAnterior)
{
    TRelojDescargado r{{QStringLiteral("1"), marzo5}, {QStringLiteral("A2"), marzo5}, {QStringLiteral("3"), marzo5}};
    TAsistencia& a = r.Asistencia();
    auto tabla = TablaAsistencia();
    // "A2" is not a number, so the save throws after writing the row for "1". The table keeps that
    // row and is left browsing with its controls enabled.
    EXPECT_THROW(a.GuardarDataset(*tabla), EConvertError);
    EXPECT_EQ(tabla->RecordCount(), 1);
    EXPECT_EQ(tabla->State(), TEstadoTabla::Browse);
    EXPECT_FALSE(tabla->ControlsDisabled());
}

TEST(Asistencia, GuardarDatasetUsaLosNombresDeCampoConfigurados)
{
    TRelojDescargado r{{QStringLiteral("8"), marzo5}};
    TAsistencia& a = r.Asistencia();
    auto tabla = TablaAsistencia();
    a.DataSetCamposAsistencia().SetCodigo(QStringLiteral("Empleado"));
    // The failing save adds no row.
    EXPECT_THROW(a.GuardarDataset(*tabla), EError);  // the table has no such field
    EXPECT_EQ(tabla->RecordCount(), 0);
    a.DataSetCamposAsistencia().SetCodigo(QStringLiteral("codigo"));  // names ignore case
    a.GuardarDataset(*tabla);
    EXPECT_EQ(tabla->RecordCount(), 1);
}

// --- EnviarStringGrid -----------------------------------------------------------------

TEST(Asistencia, LaRejillaTieneTitulosAnchosYUnaFilaPorRegistro)
{
    TRelojDescargado r{{QStringLiteral("0012"), marzo5}, {QStringLiteral("5"), medianoche}};
    TAsistencia& a = r.Asistencia();
    TRejillaTexto rejilla;
    int avisos = 0;
    QObject::connect(&rejilla, &TRejillaTexto::Cambiado, [&] { ++avisos; });
    // A single send emits Cambiado once, not once per cell.
    a.EnviarStringGrid(rejilla);
    EXPECT_EQ(avisos, 1);
    // Three rows are one title row plus two records; the four columns are Reg, DevID, Código and
    // Fecha / Hora.
    EXPECT_EQ(rejilla.RowCount(), 3);
    EXPECT_EQ(rejilla.ColCount(), 4);
    EXPECT_EQ(rejilla.FixedRows(), 1);
    EXPECT_EQ(rejilla.FixedCols(), 1);
    const QString esperadas[3][4] = {
        {QStringLiteral("Reg"), QStringLiteral("DevID"), QStringLiteral("Código"), QStringLiteral("Fecha / Hora")},
        {QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("0012"), Fecha(marzo5)},
        {QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("5"), Fecha(medianoche)},
    };
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(rejilla.Cells(c, f), esperadas[f][c]) << c << "," << f;
    const int anchos[] = {50, 50, 50, 150};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(rejilla.ColWidths(c), anchos[c]);

    // The grid keeps what it was given when the clock object downloads again.
    r.Motor->InyectarFalla(QStringLiteral("ReadAttendanceLog"), CodigoReloj::Ocupado);
    EXPECT_FALSE(a.Descargar());
    EXPECT_EQ(rejilla.Cells(2, 1), QStringLiteral("0012"));
}

TEST(Asistencia, SinRegistrosLaRejillaMuestraTitulosYUnaFilaVacia)
{
    TRelojPrueba r;
    r.AgregarMarcacion(QStringLiteral("1"), marzo5);
    r.Conectar();
    TAsistencia& a = r.Reloj.Asistencia();
    TRejillaTexto rejilla;
    ASSERT_TRUE(a.Descargar());
    a.EnviarStringGrid(rejilla);
    // Limpiar empties the clock, so the next download gives zero records.
    ASSERT_TRUE(r.Reloj.Asistencia().Limpiar());
    ASSERT_TRUE(a.Descargar());
    a.EnviarStringGrid(rejilla);
    // With no records the grid still has two rows: the title row and one blank row under it.
    EXPECT_EQ(rejilla.RowCount(), 2);
    EXPECT_EQ(rejilla.Cells(0, 0), QStringLiteral("Reg"));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(rejilla.Cells(c, 1), QString()) << c;
}

TEST(Asistencia, ElModeloMuestraLaRejillaConLaFilaFijaComoEncabezado)
{
    TRelojDescargado r{{QStringLiteral("0012"), marzo5}};
    TAsistencia& a = r.Asistencia();
    TRejillaTexto rejilla;
    // The model turns the grid's fixed row into its horizontal header, so a one-record grid gives
    // one model row.
    TModeloRejilla modelo(&rejilla);
    int reinicios = 0;
    QObject::connect(&modelo, &QAbstractItemModel::modelReset, [&] { ++reinicios; });
    a.EnviarStringGrid(rejilla);
    EXPECT_EQ(reinicios, 1);
    ASSERT_EQ(modelo.rowCount(), 1);
    ASSERT_EQ(modelo.columnCount(), 4);
    EXPECT_EQ(modelo.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Código"));
    // The column width is exposed as the width of the header's size hint.
    EXPECT_EQ(modelo.headerData(3, Qt::Horizontal, Qt::SizeHintRole).toSize().width(), 150);
    EXPECT_EQ(modelo.ColumnWidth(0), 50);
    EXPECT_EQ(modelo.data(modelo.index(0, 0)).toString(), QStringLiteral("1"));
    EXPECT_EQ(modelo.data(modelo.index(0, 3)).toString(), Fecha(marzo5));
    // RolFijo marks cells in the fixed column; column 0 is fixed and column 1 is not.
    EXPECT_TRUE(modelo.data(modelo.index(0, 0), TModeloRejilla::RolFijo).toBool());
    EXPECT_FALSE(modelo.data(modelo.index(0, 1), TModeloRejilla::RolFijo).toBool());
}

// --- Limpiar --------------------------------------------------------------------------

TEST(Asistencia, LimpiarBloqueaElRelojYLoLiberaSiempre)
{
    TRelojDescargado r{{QStringLiteral("1"), marzo5}};
    TAsistencia& a = r.Asistencia();
    // Device 7 is disabled, refreshed and enabled again in that order, and the downloaded list
    // keeps its one line.
    ASSERT_TRUE(a.Limpiar());
    EXPECT_EQ(r.Registro->Llamadas, (QStringList{QStringLiteral("EnableDevice 7 false"),
                                                 QStringLiteral("RefreshData 7"),
                                                 QStringLiteral("EnableDevice 7 true")}));
    EXPECT_TRUE(r.Motor->Estado().Marcaciones.empty());
    EXPECT_EQ(a.Total(), 1);  // the downloaded list is not touched

    r.Registro->Llamadas.clear();
    // When the clear fails, RefreshData is skipped but the device is still enabled again, and no
    // status line is added, unlike a failed download.
    r.Motor->InyectarFalla(QStringLiteral("ClearAttendanceLog"), CodigoReloj::Ocupado);
    EXPECT_FALSE(a.Limpiar());
    EXPECT_EQ(r.Reloj.ErrorCode(), CodigoReloj::Ocupado);
    EXPECT_TRUE(r.Estado().isEmpty());
    EXPECT_EQ(r.Registro->Llamadas, (QStringList{QStringLiteral("EnableDevice 7 false"),
                                                 QStringLiteral("EnableDevice 7 true")}));
}

// The columns every view and export shows are the fields a download fills, each at its
// value's place in the record line.
TEST(Asistencia, LasColumnasSonLosCamposQueLlenaLaDescarga)
{
    QStringList campos;
    for (const TColumnaAsistencia& columna : ColumnasEnOrdenDeRegistro()) {
        // Each column's Valor must equal its position, so it indexes the matching value in a
        // record line.
        EXPECT_EQ(columna.Valor, campos.size()) << columna.Campo.toStdString();
        // A column uses the date-time format exactly when it shows the date-time value.
        EXPECT_EQ(columna.Formato == TFormatoAsistencia::FechaHora, columna.Valor == ValorAsistencia::FechaHora);
        campos << columna.Campo;
    }
    // The field names in column order must match the configured field names in record order.
    EXPECT_EQ(campos, TDataSetCamposAsistencia().EnOrdenDeRegistro());
}
