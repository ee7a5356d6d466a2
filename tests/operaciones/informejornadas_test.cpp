// What the work-time report is looked at through: the punches taken from a filtered table,
// the names from the cache files, the selection and totals, the chart figures and the
// exports read back.
#include "carpetaprueba.h"
#include "clock/tablasreloj.h"
#include "common/archivotexto.h"
#include "data/tablamemoria.h"
#include "libroprueba.h"
#include "operaciones/controloperacion.h"
#include "operaciones/csvjornadas.h"
#include "operaciones/informejornadas.h"
#include "operaciones/librojornadas.h"
#include "operaciones/seleccionjornadas.h"
#include "operaciones/seriesjornadas.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <numeric>

namespace {
// A punch as these tests write it. The comment on Semana and the totals show state 0 opening a
// pair and 1 closing it.
struct TFichada {
    qint32 Codigo;
    int Estado;
    QDateTime Momento;
};

QDateTime Dia(int ADia, int AHora, int AMinuto = 0)
{
    return QDateTime(QDate(2024, 3, ADia), QTime(AHora, AMinuto));
}

// Keeps the punches in the order given, converting each moment with FechaHoraDesdeQt.
std::vector<TMarcacionJornada> Marcaciones(const std::vector<TFichada>& AFichadas)
{
    std::vector<TMarcacionJornada> marcaciones;
    for (const TFichada& f : AFichadas)
        marcaciones.push_back({f.Codigo, f.Estado, FechaHoraDesdeQt(f.Momento)});
    return marcaciones;
}

// Employee 1 works the 4th and 5th, the 5th with a missing exit; employee 2 works a night
// shift from the 4th; employee 3 the 6th.
std::vector<TFichada> Semana()
{
    // Employee 1 has 8:00 to 16:00 (8 h) and 8:00 to 12:00 (4 h), with the 13:00 entry left open:
    // 12 h over two workdays, one with a warning. Employee 2 has 22:00 to 06:00, 8 h counted on
    // the 4th. Employee 3 has 9:30 to 14:00, 4.5 h. In all: 9 punches, 24.5 h.
    return {{1, 0, Dia(4, 8)},  {1, 1, Dia(4, 16)}, {1, 0, Dia(5, 8)},   {1, 1, Dia(5, 12)}, {1, 0, Dia(5, 13)},
            {2, 0, Dia(4, 22)}, {2, 1, Dia(5, 6)},  {3, 0, Dia(6, 9, 30)}, {3, 1, Dia(6, 14)}};
}

class InformeJornadasPrueba : public ::testing::Test {
protected:
    // Runs the whole report with a control nobody cancels, so only the punches and the name
    // sources passed in shape the result.
    TInformeJornadas Calcular(const std::vector<TFichada>& AFichadas, const TNombresEmpleados& ANombres = {},
                              const QStringList& AArchivos = {})
    {
        TEntradaJornadas entrada;
        entrada.Marcaciones = Marcaciones(AFichadas);
        entrada.Nombres = ANombres;
        entrada.ArchivosNombres = AArchivos;
        TControlOperacion control;
        return InformeJornadas(std::move(entrada), control);
    }

    // A server employee list cached as the client caches it.
    QString ListaServidor(const QList<std::pair<int, QString>>& AEmpleados)
    {
        TTablaMemoria lista;
        lista.AddField(QStringLiteral("CodigoCompleto"), TTipoCampo::Integer);
        lista.AddField(QStringLiteral("NombreCompleto"), TTipoCampo::String, 100);
        lista.Open();
        for (const auto& [codigo, nombre] : AEmpleados) {
            lista.Append();
            lista.FieldByName(QStringLiteral("CodigoCompleto")).SetAsInteger(codigo);
            lista.FieldByName(QStringLiteral("NombreCompleto")).SetAsString(nombre);
            lista.Post();
        }
        const QString ruta = FDir.Ruta(QStringLiteral("empleados parcial.dat"));
        lista.SaveToFile(ruta);
        return ruta;
    }

    TCarpetaPrueba FDir;
};
}  // namespace

// The filter keeps employee 1's five punches and a sixth record with a code but no Fecha_Hora.
// LeerMarcaciones takes only what passes and counts the undated record in SinDatos. The report
// carries that as SinFecha, beside the workdays of the 4th and 5th.
TEST_F(InformeJornadasPrueba, TomaLoQueElFiltroDejaPasarYCuentaLoQueNoTieneFecha)
{
    TTablaMemoria asistencia(QStringLiteral("memAsistencia"));
    DefinirCamposAsistencia(asistencia);
    asistencia.Open();
    for (const TFichada& f : Semana()) {
        asistencia.Append();
        asistencia.FieldByName(QStringLiteral("Codigo")).SetAsInteger(f.Codigo);
        asistencia.FieldByName(QStringLiteral("InOut")).SetAsInteger(f.Estado);
        asistencia.FieldByName(QStringLiteral("Fecha_Hora")).SetAsDateTime(FechaHoraDesdeQt(f.Momento));
        asistencia.Post();
    }
    asistencia.Append();
    asistencia.FieldByName(QStringLiteral("Codigo")).SetAsInteger(1);
    asistencia.Post();
    asistencia.SetFilter(QStringLiteral("Codigo = 1"));
    asistencia.SetFiltered(true);

    TEntradaJornadas entrada;
    LeerMarcaciones(asistencia, entrada);
    EXPECT_EQ(entrada.Marcaciones.size(), 5u);
    EXPECT_EQ(entrada.SinDatos, 1);
    TControlOperacion control;
    const TInformeJornadas informe = InformeJornadas(std::move(entrada), control);
    EXPECT_EQ(informe.Jornadas.size(), 2u);
    EXPECT_EQ(informe.SinFecha, 1);
}

// Names come first from the clock's user table, then from the name files in order. Code 2 takes
// "Rosa (reloj)" over the cached "Rosa Pérez", code 1 takes the cache, and code 3, in neither,
// stays empty.
TEST_F(InformeJornadasPrueba, NombresDeLaListaDelRelojAntesQueDeLaCacheDelServidor)
{
    TTablaMemoria usuarios;
    DefinirCamposPersonalReloj(usuarios);
    usuarios.Open();
    usuarios.Append();
    usuarios.FieldByName(QStringLiteral("Codigo")).SetAsInteger(2);
    usuarios.FieldByName(QStringLiteral("Nombre")).SetAsString(QStringLiteral("Rosa (reloj)"));
    usuarios.Post();
    TNombresEmpleados nombres;
    nombres.AgregarDeTabla(usuarios);
    const QString cache = ListaServidor({{1, QStringLiteral("Ana García")}, {2, QStringLiteral("Rosa Pérez")}});
    // A text file in place of a table: like the file that does not exist, it is passed over, and
    // the cache after it is still read.
    GuardarLineas(FDir.Ruta(QStringLiteral("dañado.dat")), {QStringLiteral("no es una tabla")});

    const TInformeJornadas informe =
        Calcular(Semana(), nombres, {FDir.Ruta(QStringLiteral("no está.dat")), FDir.Ruta(QStringLiteral("dañado.dat")), cache});
    ASSERT_EQ(informe.Empleados.size(), 3u);
    EXPECT_EQ(informe.Empleados[0].Nombre, QStringLiteral("Ana García"));
    EXPECT_EQ(informe.Empleados[1].Nombre, QStringLiteral("Rosa (reloj)"));
    EXPECT_EQ(informe.Empleados[2].Nombre, QString());
}

TEST_F(InformeJornadasPrueba, SeleccionPorFechasYEmpleadosConSusTotales)
{
    const TInformeJornadas informe =
        Calcular(Semana(), {}, {ListaServidor({{1, QStringLiteral("Ana García")}, {2, QStringLiteral("Rosa Pérez")}})});
    struct TCasoSeleccion {
        TFiltroJornadas Filtro;
        std::vector<qint32> Codigos;  // of the workdays chosen, in order
    };
    const qint32 dia4 = DiaDeFecha(QDate(2024, 3, 4)), dia5 = dia4 + 1;
    // A default filter selects every workday. A day range picks workdays by the day they start, so
    // the night shift stays with the 4th. The employee text ignores case and accents. A comma list
    // with blanks around it finds unlisted employee 3 by code and employee 2 by name.
    const TCasoSeleccion casos[] = {
        {{}, {1, 1, 2, 3}},
        {{dia5, dia5, QString()}, {1}},  // the night shift is the 4th's
        {{dia4, dia4, QString()}, {1, 2}},
        {{std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), QStringLiteral("garcia")}, {1, 1}},
        {{std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), QStringLiteral(" 3, PÉREZ ")}, {2, 3}},
        {{std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), QStringLiteral("nadie")}, {}},
    };
    for (const TCasoSeleccion& caso : casos) {
        std::vector<qint32> codigos;
        for (const qint32 j : SeleccionarJornadas(informe, caso.Filtro))
            codigos.push_back(informe.Empleado(informe.Jornadas[size_t(j)]).Codigo);
        EXPECT_EQ(codigos, caso.Codigos) << caso.Filtro.Empleados.toStdString();
    }

    // One total per employee. Employee 1 has 2 workdays, 1 with a warning, 2 closed pairs and 8 h
    // + 4 h = 43200 s. Employee 3 has 4 h 30 min = 16200 s.
    const std::vector<TTotalJornadas> totales = TotalizarJornadas(informe, SeleccionarJornadas(informe, {}));
    ASSERT_EQ(totales.size(), 3u);
    EXPECT_EQ(totales[0].Jornadas, 2);
    EXPECT_EQ(totales[0].ConAvisos, 1);
    EXPECT_EQ(totales[0].Pares, 2);
    EXPECT_EQ(totales[0].Segundos, 12 * 3600);
    EXPECT_EQ(totales[1].Segundos, 8 * 3600);
    EXPECT_EQ(totales[2].Segundos, 4 * 3600 + 1800);
    // The sum adds the three: 4 workdays and 12 + 8 + 4.5 = 24.5 h.
    const TTotalJornadas suma = SumarTotales(totales);
    EXPECT_EQ(suma.Jornadas, 4);
    EXPECT_EQ(suma.Segundos, 24 * 3600 + 1800);
}

TEST_F(InformeJornadasPrueba, CifrasDeLosGraficos)
{
    const TInformeJornadas informe = Calcular(Semana());
    const std::vector<qint32> todas = SeleccionarJornadas(informe, {});

    // The chart spans the 4th to the 6th, three days, with each employee's hours on the day the
    // workday starts. With three employees, a limit of 3 keeps one series each.
    const THorasPorDia apiladas = HorasPorDia(informe, todas, 3, 366);
    EXPECT_EQ(apiladas.DiaDesde, DiaDeFecha(QDate(2024, 3, 4)));
    EXPECT_EQ(apiladas.Dias, 3);
    ASSERT_EQ(apiladas.Series.size(), 3u);
    EXPECT_EQ(apiladas.Series[0].Horas, (std::vector<double>{8, 4, 0}));
    EXPECT_EQ(apiladas.Series[1].Horas, (std::vector<double>{8, 0, 0}));
    EXPECT_EQ(apiladas.Series[2].Horas, (std::vector<double>{0, 0, 4.5}));

    // A limit of 2, below the three employees, joins them in one series marked -1: 8 + 8 on the
    // 4th, 4 on the 5th and 4.5 on the 6th.
    const THorasPorDia juntas = HorasPorDia(informe, todas, 2, 366);
    ASSERT_EQ(juntas.Series.size(), 1u);
    EXPECT_EQ(juntas.Series[0].Empleado, -1);
    EXPECT_EQ(juntas.Series[0].Horas, (std::vector<double>{16, 4, 4.5}));
    EXPECT_TRUE(HorasPorDia(informe, {}, 3, 366).Series.empty());
    // A day limit of 2, under the three-day span, still reports the span but draws no series.
    const THorasPorDia demasiados = HorasPorDia(informe, todas, 3, 2);
    EXPECT_EQ(demasiados.Dias, 3);
    EXPECT_TRUE(demasiados.Series.empty());

    // Counts punches by hour of the day, exits and the unmatched 13:00 entry included. Hour 8 gets
    // two from employee 1, hour 6 one from employee 2's exit, hour 9 one from 9:30, and nine
    // punches in all.
    const std::array<qint64, 24> porHora = MarcacionesPorHora(informe, todas);
    EXPECT_EQ(porHora[8], 2);
    EXPECT_EQ(porHora[6], 1);
    EXPECT_EQ(porHora[9], 1);
    EXPECT_EQ(std::accumulate(porHora.begin(), porHora.end(), qint64(0)), 9);
}

// "García, Ana" holds a comma, so it is quoted. Date-times with a blank are quoted too; plain
// dates and times are not. An unnamed employee leaves the field empty, and the warning column is
// empty unless the workday has one.
TEST_F(InformeJornadasPrueba, CsvConEncabezadoUnaLineaPorJornada)
{
    const TInformeJornadas informe = Calcular(Semana(), {}, {ListaServidor({{1, QStringLiteral("García, Ana")}})});
    const QString ruta = FDir.Ruta(QStringLiteral("jornadas.csv"));
    GuardarCsvJornadas(ruta, informe, SeleccionarJornadas(informe, {}));
    EXPECT_EQ(CargarLineas(ruta), (QStringList{
                                      QStringLiteral("Código,Nombre,Fecha,Primera,Última,Pares,Tiempo,Avisos"),
                                      QStringLiteral("1,\"García, Ana\",2024-03-04,\"2024-03-04 08:00:00\",\"2024-03-04 16:00:00\",1,8:00:00,"),
                                      QStringLiteral("1,\"García, Ana\",2024-03-05,\"2024-03-05 08:00:00\",\"2024-03-05 13:00:00\",1,4:00:00,\"falta salida\""),
                                      QStringLiteral("2,,2024-03-04,\"2024-03-04 22:00:00\",\"2024-03-05 06:00:00\",1,8:00:00,"),
                                      QStringLiteral("3,,2024-03-06,\"2024-03-06 09:30:00\",\"2024-03-06 14:00:00\",1,4:30:00,"),
                                  }));
}

// Read back as a spreadsheet program reads it: the worked time is a number of days shown
// [h]:mm, so that a column of them sums; dates and times are numbers with date and time
// formats; flags are text.
TEST_F(InformeJornadasPrueba, LibroConCeldasConTipo)
{
    const TInformeJornadas informe = Calcular(Semana(), {}, {ListaServidor({{1, QStringLiteral("Ana García")}})});
    const std::vector<qint32> todas = SeleccionarJornadas(informe, {});
    const QString ruta = FDir.Ruta(QStringLiteral("jornadas.xlsx"));
    ExportarLibroJornadas(ruta, informe, todas, TotalizarJornadas(informe, todas));

    // Row 1 holds headers and rows follow the selection, so row 4 is employee 2's night shift. Its
    // 8 h is 8/24 of a day, its date is the day number of the 4th, and its last punch keeps the
    // full date-time on the 5th though shown only as a time.
    const TLibroPrueba libro(ruta);
    EXPECT_EQ(libro.Hojas(), (QStringList{QStringLiteral("Jornadas"), QStringLiteral("Totales")}));
    const TCeldaLibro tiempo = libro.Celda(QStringLiteral("Jornadas"), QStringLiteral("G4"));
    EXPECT_EQ(tiempo.Tipo, QStringLiteral("n"));
    EXPECT_EQ(tiempo.Formato, QStringLiteral("[h]:mm"));
    EXPECT_DOUBLE_EQ(tiempo.Valor.toDouble(), 8.0 / 24);
    const TCeldaLibro fecha = libro.Celda(QStringLiteral("Jornadas"), QStringLiteral("C4"));
    EXPECT_EQ(fecha.Formato, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(fecha.Valor.toDouble(), double(DiaDeFecha(QDate(2024, 3, 4))));
    const TCeldaLibro ultima = libro.Celda(QStringLiteral("Jornadas"), QStringLiteral("E4"));
    EXPECT_EQ(ultima.Formato, QStringLiteral("hh:mm:ss"));
    EXPECT_DOUBLE_EQ(ultima.Valor.toDouble(), CodificarFechaHora(2024, 3, 5, 6, 0));
    // Row 2 is employee 1's first workday, and H3 is the warning of its second.
    EXPECT_EQ(libro.Celda(QStringLiteral("Jornadas"), QStringLiteral("A2")).Valor, QStringLiteral("1"));
    EXPECT_EQ(libro.Celda(QStringLiteral("Jornadas"), QStringLiteral("B2")).Valor, QStringLiteral("Ana García"));
    const TCeldaLibro avisos = libro.Celda(QStringLiteral("Jornadas"), QStringLiteral("H3"));
    EXPECT_NE(avisos.Tipo, QStringLiteral("n"));
    EXPECT_EQ(avisos.Valor, QStringLiteral("falta salida"));

    // The Totales sheet gives employee 1's 12 h as half a day in the same summable format.
    const TCeldaLibro total = libro.Celda(QStringLiteral("Totales"), QStringLiteral("E2"));
    EXPECT_EQ(total.Tipo, QStringLiteral("n"));
    EXPECT_EQ(total.Formato, QStringLiteral("[h]:mm"));
    EXPECT_DOUBLE_EQ(total.Valor.toDouble(), 12.0 / 24);
}

// The folder does not exist, so creating the file fails and no partial workbook is left at the
// path.
TEST_F(InformeJornadasPrueba, LibroQueNoSePuedeEscribirNoDejaNada)
{
    const TInformeJornadas informe = Calcular(Semana());
    const QString ruta = FDir.Ruta(QStringLiteral("no existe/jornadas.xlsx"));
    EXPECT_THROW(ExportarLibroJornadas(ruta, informe, {}, {}), EFCreateError);
    EXPECT_FALSE(QFileInfo::exists(ruta));
}
