// The work-time report's rules, one case a few punches, in Europe/Madrid (pinned by the
// test main) so that both daylight-saving nights of 2024 are real.
#include "operaciones/jornadas.h"
#include "operaciones/textosjornadas.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {
struct TPulsacion {
    int Estado;
    // Parsed by Momento() as local wall-clock time, so the zone in force decides which instant it
    // is, and nights with a clock change can have a missing or doubled hour.
    const char* Momento;  // yyyy-MM-dd HH:mm:ss, naive
};

// A workday as the case expects it: "fecha primera-última pares tiempo avisos".
struct TCaso {
    // Also the gtest name of the case, through the generator in INSTANTIATE_TEST_SUITE_P, so it
    // must be unique and a valid identifier.
    const char* Nombre;
    std::vector<TPulsacion> Pulsaciones;
    // Expected lines in the report's order, each compared with what Describir makes of the
    // matching jornada.
    std::vector<const char*> Jornadas;
};

TFechaHora Momento(const char* ATexto)
{
    return FechaHoraDesdeQt(QDateTime::fromString(QString::fromLatin1(ATexto), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Builds "day first-last pairs duration [warnings]". Only times are shown for the first and last
// punch, so a night shift reads 22:00:00-06:00:00 under the day it began.
QString Describir(const TInformeJornadas& AInforme, const TJornada& AJornada)
{
    // Split into two arg calls because the multi-argument arg takes only strings, while Pares is a
    // number.
    QString texto = QStringLiteral("%1 %2-%3 %4 %5")
                        .arg(TextoFechaIso(AJornada.Dia), TextoHora(AInforme.Primera(AJornada)),
                             TextoHora(AInforme.Ultima(AJornada)))
                        .arg(AJornada.Pares)
                        .arg(TextoDuracion(AJornada.Segundos, false));
    // Warnings are appended only when nonzero, so a clean day has no trailing space.
    if (AJornada.Avisos)
        texto += QLatin1Char(' ') + TextoAvisos(AJornada.Avisos);
    return texto;
}

// Every punch gets the same employee code; 7 is the default the parameterised test checks in
// Empleados.
std::vector<TMarcacionJornada> Marcaciones(const std::vector<TPulsacion>& APulsaciones, qint32 ACodigo = 7)
{
    std::vector<TMarcacionJornada> marcaciones;
    for (const TPulsacion& p : APulsaciones)
        marcaciones.push_back({ACodigo, p.Estado, Momento(p.Momento)});
    return marcaciones;
}

// Default options and the system zone; the tests that need another limit or zone call
// CalcularJornadas themselves.
TInformeJornadas Informe(std::vector<TMarcacionJornada> AMarcaciones)
{
    return CalcularJornadas(std::move(AMarcaciones), TOpcionesJornadas{}, QTimeZone::systemTimeZone());
}

// Worked numbers: ComidaConEstados is 08:00-13:00 plus 14:00-17:30, 5:00+3:30=8:30 in 2 pairs. The
// spring night has one wall hour fewer (7:00) and the autumn night one more (9:00). In
// HoraInexistente, 02:30 read before the change is 01:30 UTC and 22:00 is 21:00 UTC, giving 4:30,
// plus 03:30-06:00 for 2:30, 7:00 in all. Sixteen hours exactly still pairs, seventeen do not.
// With every state 0, punches pair in order: 08-12 and 13-17 give 8:00.
const TCaso casos[] = {
    {"DiaNormal", {{0, "2024-03-04 08:00:00"}, {1, "2024-03-04 17:00:00"}}, {"2024-03-04 08:00:00-17:00:00 1 9:00"}},
    {"ComidaConEstados",
     {{0, "2024-03-04 08:00:00"}, {2, "2024-03-04 13:00:00"}, {3, "2024-03-04 14:00:00"}, {1, "2024-03-04 17:30:00"}},
     {"2024-03-04 08:00:00-17:30:00 2 8:30"}},
    {"TurnoDeNocheEsDelPrimerDia",
     {{0, "2024-03-04 22:00:00"}, {1, "2024-03-05 06:00:00"}, {0, "2024-03-05 22:00:00"}, {1, "2024-03-06 06:00:00"}},
     {"2024-03-04 22:00:00-06:00:00 1 8:00", "2024-03-05 22:00:00-06:00:00 1 8:00"}},
    {"PausaTrasMedianocheSigueEnLaJornada",
     {{0, "2024-03-04 22:00:00"}, {2, "2024-03-05 02:00:00"}, {3, "2024-03-05 02:30:00"}, {1, "2024-03-05 06:00:00"}},
     {"2024-03-04 22:00:00-06:00:00 2 7:30"}},
    {"NocheQueSeAdelantaLaHora", {{0, "2024-03-30 22:00:00"}, {1, "2024-03-31 06:00:00"}},
     {"2024-03-30 22:00:00-06:00:00 1 7:00"}},
    {"NocheQueSeAtrasaLaHora", {{0, "2024-10-26 22:00:00"}, {1, "2024-10-27 06:00:00"}},
     {"2024-10-26 22:00:00-06:00:00 1 9:00"}},
    // 02:30 does not exist that night: kept as written, read before the change, flagged.
    {"HoraInexistenteNoSePierdeNiSeMueve",
     {{0, "2024-03-30 22:00:00"}, {1, "2024-03-31 02:30:00"}, {0, "2024-03-31 03:30:00"}, {1, "2024-03-31 06:00:00"}},
     {"2024-03-30 22:00:00-06:00:00 2 7:00 hora inexistente"}},
    {"HoraRepetidaEsLaPrimeraPasada", {{0, "2024-10-27 02:30:00"}, {1, "2024-10-27 06:00:00"}},
     {"2024-10-27 02:30:00-06:00:00 1 4:30 hora repetida"}},
    {"PulsacionDobleEsUna",
     {{0, "2024-03-04 08:00:00"}, {0, "2024-03-04 08:01:10"}, {1, "2024-03-04 17:00:00"}},
     {"2024-03-04 08:00:00-17:00:00 1 9:00 pulsación doble"}},
    {"FaltaSalida", {{0, "2024-03-04 08:00:00"}, {1, "2024-03-04 12:00:00"}, {0, "2024-03-04 13:00:00"}},
     {"2024-03-04 08:00:00-13:00:00 1 4:00 falta salida"}},
    {"FaltaEntrada", {{1, "2024-03-04 07:00:00"}, {0, "2024-03-04 08:00:00"}, {1, "2024-03-04 15:00:00"}},
     {"2024-03-04 07:00:00-15:00:00 1 7:00 falta entrada"}},
    // Without states the punch after a gap longer than 16 hours opens again.
    {"HuecoDeDiecisieteHorasSinEstados",
     {{0, "2024-03-04 08:00:00"}, {0, "2024-03-05 01:00:00"}, {0, "2024-03-05 09:00:00"}},
     {"2024-03-04 08:00:00-08:00:00 0 0:00 falta salida", "2024-03-05 01:00:00-09:00:00 1 8:00"}},
    {"HuecoDeDiecisieteHorasConEstados", {{0, "2024-03-04 08:00:00"}, {1, "2024-03-05 01:00:00"}},
     {"2024-03-04 08:00:00-08:00:00 0 0:00 falta salida", "2024-03-05 01:00:00-01:00:00 0 0:00 falta entrada"}},
    {"DieciseisHorasJustasSonUnPeriodo", {{0, "2024-03-04 08:00:00"}, {1, "2024-03-05 00:00:00"}},
     {"2024-03-04 08:00:00-00:00:00 1 16:00"}},
    {"EstadosTodosCero",
     {{0, "2024-03-04 08:00:00"}, {0, "2024-03-04 12:00:00"}, {0, "2024-03-04 13:00:00"}, {0, "2024-03-04 17:00:00"}},
     {"2024-03-04 08:00:00-17:00:00 2 8:00"}},
    {"EstadoDesconocidoCierraLoAbierto", {{0, "2024-03-04 08:00:00"}, {255, "2024-03-04 16:00:00"}},
     {"2024-03-04 08:00:00-16:00:00 1 8:00"}},
};

// The fixture holds nothing of its own; each case arrives through GetParam.
class CasoJornadas : public ::testing::TestWithParam<TCaso> {};
}  // namespace

TEST_P(CasoJornadas, DaLasJornadasEsperadas)
{
    const TCaso& caso = GetParam();
    // All punches belong to employee 7; they are reversed before the report so it has to sort them
    // itself.
    std::vector<TMarcacionJornada> marcaciones = Marcaciones(caso.Pulsaciones);
    // The report does not depend on the order punches come in.
    std::reverse(marcaciones.begin(), marcaciones.end());
    const TInformeJornadas informe = Informe(marcaciones);
    QStringList obtenidas;
    // One line per jornada, in the order the report keeps them.
    for (const TJornada& jornada : informe.Jornadas)
        obtenidas << Describir(informe, jornada);
    QStringList esperadas;
    for (const char* jornada : caso.Jornadas)
        esperadas << QString::fromUtf8(jornada);
    // Comparing whole lists shows every line that differs, not only the first.
    EXPECT_EQ(obtenidas, esperadas);
    // Every punch carries code 7, so exactly one employee may appear.
    ASSERT_EQ(informe.Empleados.size(), 1u);
    EXPECT_EQ(informe.Empleados[0].Codigo, 7);
}

INSTANTIATE_TEST_SUITE_P(Jornadas, CasoJornadas, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<TCaso>& AInfo) { return std::string(AInfo.param.Nombre); });

// Employee 9 is added first and starts earlier, yet the report lists employee 3's jornada first.
TEST(Jornadas, CadaEmpleadoSeEmparejaPorSeparadoYLasMarcacionesSinFechaSeCuentan)
{
    std::vector<TMarcacionJornada> marcaciones = Marcaciones({{0, "2024-03-04 08:00:00"}, {1, "2024-03-04 16:00:00"}}, 9);
    // Employee 3 has only state 0: paired in order, whatever employee 9 does.
    for (const auto& m : Marcaciones({{0, "2024-03-04 09:00:00"}, {0, "2024-03-04 10:00:00"}}, 3))
        marcaciones.push_back(m);
    // A punch with a NaN moment, for employee 5, makes no jornada but is counted in SinFecha.
    marcaciones.push_back({5, 0, std::numeric_limits<double>::quiet_NaN()});
    const TInformeJornadas informe = Informe(marcaciones);
    ASSERT_EQ(informe.Jornadas.size(), 2u);
    EXPECT_EQ(informe.Empleado(informe.Jornadas[0]).Codigo, 3);
    // 09:00 to 10:00, both state 0, pair into 3600 seconds.
    EXPECT_EQ(informe.Jornadas[0].Segundos, 3600);
    EXPECT_EQ(informe.Empleado(informe.Jornadas[1]).Codigo, 9);
    // 08:00 to 16:00 for employee 9 is 28800 seconds.
    EXPECT_EQ(informe.Jornadas[1].Segundos, 8 * 3600);
    EXPECT_EQ(informe.SinFecha, 1);
}

TEST(Jornadas, ElLimiteDePulsacionDobleEsUnaOpcion)
{
    const auto marcaciones = Marcaciones({{0, "2024-03-04 08:00:00"}, {1, "2024-03-04 08:01:00"}});
    TOpcionesJornadas opciones;
    // With the limit at zero, two punches one minute apart are not merged as a double punch.
    opciones.PulsacionDoble = 0;
    const TInformeJornadas informe = CalcularJornadas(marcaciones, opciones, QTimeZone::systemTimeZone());
    ASSERT_EQ(informe.Jornadas.size(), 1u);
    EXPECT_EQ(informe.Jornadas[0].Pares, 1);
    // 08:00 to 08:01 is one pair of 60 seconds, with no warning.
    EXPECT_EQ(informe.Jornadas[0].Segundos, 60);
    EXPECT_EQ(informe.Jornadas[0].Avisos, 0u);
}

// On a machine whose zone has no changes the same nights count their wall-clock hours.
TEST(Jornadas, EnUnaZonaSinCambiosDeHoraNadaSeMarca)
{
    // In Madrid this night loses an hour and 02:30 does not exist; in UTC it is an ordinary time.
    const auto marcaciones = Marcaciones({{0, "2024-03-30 22:00:00"}, {1, "2024-03-31 02:30:00"}});
    const TInformeJornadas informe = CalcularJornadas(marcaciones, TOpcionesJornadas{}, QTimeZone::utc());
    ASSERT_EQ(informe.Jornadas.size(), 1u);
    // 22:00 to 02:30 counted as plain wall-clock time: 4.5 hours, 16200 seconds.
    EXPECT_EQ(informe.Jornadas[0].Segundos, 4 * 3600 + 1800);
    EXPECT_EQ(informe.Jornadas[0].Avisos, 0u);
}
