/*
 * Checks the clock model's status report, its time reading and setting, the daylight-saving rule
 * and the refresh request against a simulated clock wrapped by TRelojPrueba. Each test connects
 * first, or deliberately does not, then calls one model method. It then compares three things: the
 * lines collected in r.Estado(), the SDK calls recorded through r.Llamadas and the model's
 * FechaHora. r.Motor->InyectarFalla makes one named SDK operation fail with a chosen code, so a
 * test can pair a success with the exact error line a refusal leaves.
 */
#include "clock/daylight.h"
#include "clock/sdk/codigosreloj.h"
#include "common/errores.h"
#include "relojprueba.h"

#include <gtest/gtest.h>

namespace {
// Keeps, for each line, the text before the first AHasta; when AHasta is absent indexOf returns -1
// and left(-1) keeps the whole line, so "Total FP: 0" with ':' gives "Total FP".
QStringList Prefijos(const QStringList& ALineas, QChar AHasta)
{
    QStringList prefijos;
    for (const QString& linea : ALineas)
        prefijos << linea.left(linea.indexOf(AHasta));
    return prefijos;
}
}  // namespace

TEST(RelojEstado, ElInformeDeUnRelojQueRespondeTodo)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    // The line added here must not be among the 18 checked below, so this proves that
    // ReadDeviceStatus starts its report from an empty list.
    r.Reloj.AddDeviceStatus(QStringLiteral("linea anterior"));
    r.Reloj.ReadDeviceStatus();
    const QStringList& estado = r.Estado();
    // Four header lines (firmware, serial, product, time) plus the fourteen counters.
    ASSERT_EQ(estado.size(), 18);
    EXPECT_EQ(estado.at(0), QStringLiteral("Firmware Version: Quil RT-300 Ver 2.4.1 Mar 14 2022"));
    EXPECT_EQ(estado.at(1), QStringLiteral("Serial Number: QRT0003000007"));
    EXPECT_EQ(estado.at(2), QStringLiteral("ProductCode: RT-300"));
    // The device time is the fixture's fixed "now" written day-month-year, 5 March 2024 07:08:09.
    EXPECT_EQ(estado.at(3), QStringLiteral("DeviceTime=05-03-2024 07:08:09"));
    EXPECT_EQ(Prefijos(estado.mid(4), QLatin1Char(':')),
              (QStringList{"Total administradores", "Total usuarios", "Total FP", "Total FC",
                           "Total Password", "Total manage record", "Total registros (E/S)",
                           "Nominal FP number", "Nominal FC number", "Nominal user number",
                           "Nominal In and out record number", "Remain FP number",
                           "Remain user number", "Remain In and out record number"}));
    EXPECT_EQ(estado.at(11), QStringLiteral("Nominal FP number: 30000"));
    // Reading the status also leaves the time just read in FechaHora.
    EXPECT_EQ(r.Reloj.FechaHora(), FechaHoraDesdeQt(AhoraPrueba()));
}

TEST(RelojEstado, UnRelojQueRechazaTodoDejaDiecinueveLineasDeError)
{
    // Without Conectar every query fails, yet the report goes on after each one: the four header
    // reads, an extra "Get Device Time" line and the fourteen counters make nineteen.
    TRelojPrueba r;  // never connected: the SDK refuses every call with -1
    r.Reloj.ReadDeviceStatus();
    const QString cola = QStringLiteral(" ErrorNo.=-1: Error al invocar la interfaz o el SDK no se "
                                        "inicializa y debe volver a conectarse");
    QStringList esperado;
    // The status numbers run 1, 2, 3, 21, 4…12 with 21 after 3 and 22 after 7, matching the label
    // order of the first test (Total FC after Total FP, Nominal FC after Nominal FP).
    for (const char* texto :
         {"Device Status GetFirmwareVersion", "Device Status GetSerialNumber",
          "Device Status GetProductCode", "Get Device Time", "Device Status GetDeviceTime",
          "GetDeviceStatus(1)", "GetDeviceStatus(2)", "GetDeviceStatus(3)", "GetDeviceStatus(21)",
          "GetDeviceStatus(4)", "GetDeviceStatus(5)", "GetDeviceStatus(6)", "GetDeviceStatus(7)",
          "GetDeviceStatus(22)", "GetDeviceStatus(8)", "GetDeviceStatus(9)", "GetDeviceStatus(10)",
          "GetDeviceStatus(11)", "GetDeviceStatus(12)"})
        esperado << QStringLiteral("! ") + QString::fromLatin1(texto) + cola;
    EXPECT_EQ(r.Estado(), esperado);
    // A failed read leaves FechaHora at the null value instead of a partial date.
    EXPECT_EQ(r.Reloj.FechaHora(), FechaHoraNula);
}

TEST(RelojEstado, TotalesDeUsuariosYRegistros)
{
    TEstadoReloj estado = TEstadoReloj::Nuevo(7);
    estado.Usuarios.resize(3);
    // Each of the three users gets its own enrolment number, "1" to "3".
    for (int i = 0; i < 3; ++i)
        estado.Usuarios[static_cast<size_t>(i)].Enrolamiento = QString::number(i + 1);
    estado.Marcaciones.resize(2);
    TRelojPrueba r(estado);
    ASSERT_TRUE(r.Reloj.Conectar());
    EXPECT_EQ(r.Reloj.TotalUsuarios(), 3);
    EXPECT_EQ(r.Reloj.TotalRegistros(), 2);
    // One injected fault on GetDeviceStatus makes both totals fail with -201, return 0 and add one
    // error line each, after the two success lines already there.
    r.Motor->InyectarFalla(QStringLiteral("GetDeviceStatus"), CodigoReloj::Ocupado);
    EXPECT_EQ(r.Reloj.TotalUsuarios(), 0);
    EXPECT_EQ(r.Reloj.TotalRegistros(), 0);
    EXPECT_EQ(r.Estado(), (QStringList{"Total usuarios: 3", "Total registros (E/S): 2",
                                       "! Total de usuarios ErrorNo.=-201: El dispositivo esto ocupado",
                                       "! Total de registros ErrorNo.=-201: El dispositivo esto ocupado"}));
}

TEST(RelojEstado, FechaHoraCambiarDescartaLosMilisegundos)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    // 999 ms are dropped: the call carries machine number 7 and whole seconds only, with fields
    // unpadded.
    EXPECT_TRUE(r.Reloj.FechaHoraCambiar(CodificarFechaHora(2023, 12, 31, 23, 59, 58, 999)));
    EXPECT_EQ(r.Llamadas(QStringLiteral("SetDeviceTimeParts")),
              QStringList{QStringLiteral("SetDeviceTimeParts 7 2023-12-31 23:59:58")});
    // After setting, the model reads the time back, hence the second line and the truncated
    // FechaHora.
    EXPECT_EQ(r.Estado(), (QStringList{"SetDeviceTime OK.", "DeviceTime=31-12-2023 23:59:58"}));
    EXPECT_EQ(r.Reloj.FechaHora(), CodificarFechaHora(2023, 12, 31, 23, 59, 58));

    // The form without argument sends FechaHora.
    r.Reloj.SetFechaHora(CodificarFechaHora(2024, 2, 29, 6, 5, 4, 500));
    // The 500 ms of the stored value are dropped in the same way, and fields are written without
    // leading zeros (2024-2-29 6:5:4).
    EXPECT_TRUE(r.Reloj.FechaHoraCambiar());
    EXPECT_EQ(r.Llamadas(QStringLiteral("SetDeviceTimeParts")).last(),
              QStringLiteral("SetDeviceTimeParts 7 2024-2-29 6:5:4"));
}

TEST(RelojEstado, FechaHoraCambiarRechazada)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    r.Reloj.SetFechaHora(CodificarFechaHora(2020, 1, 1));
    r.Motor->InyectarFalla(QStringLiteral("SetDeviceTime"), CodigoReloj::ErrorRespuesta);
    // A refused write returns false, adds one line with the code -7 and leaves FechaHora at its
    // earlier value.
    EXPECT_FALSE(r.Reloj.FechaHoraCambiar(CodificarFechaHora(2023, 1, 1)));
    EXPECT_EQ(r.Estado(), QStringList{QStringLiteral("! Set Device Time ErrorNo.=-7: Error de respuesta")});
    EXPECT_EQ(r.Reloj.FechaHora(), CodificarFechaHora(2020, 1, 1));

    // Accepted, but the time cannot be read back.
    r.Motor->InyectarFalla(QStringLiteral("SetDeviceTime"), 0);
    r.Motor->InyectarFalla(QStringLiteral("GetDeviceTime"), CodigoReloj::TiempoLectura);
    // The write counts as a success even though both the get and the read of the new time then
    // fail; mid(1) skips the line left by the earlier refusal.
    EXPECT_TRUE(r.Reloj.FechaHoraCambiar(CodificarFechaHora(2023, 1, 1)));
    EXPECT_EQ(r.Estado().mid(1),
              (QStringList{"SetDeviceTime OK.",
                           "! Get Device Time ErrorNo.=-12007: Tiempo de espera de lectura de datos",
                           "! Read Device Time ErrorNo.=-12007: Tiempo de espera de lectura de datos"}));
}

TEST(RelojEstado, FechaHoraCambiarPCNoEscribeNiGuardaLaFecha)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    ASSERT_TRUE(r.Reloj.FechaHoraCambiar(CodificarFechaHora(2001, 1, 1)));
    const TFechaHora leida = r.Reloj.FechaHora();
    // The computer time is sent without touching FechaHora or adding a line, so the two lines of
    // the earlier change are all there is.
    EXPECT_TRUE(r.Reloj.FechaHoraCambiarPC());
    EXPECT_EQ(r.Reloj.FechaHora(), leida);
    EXPECT_EQ(r.Estado().size(), 2);
    ASSERT_TRUE(r.Reloj.FechaHoraLeer());
    // Reading again shows that the clock now follows the computer's fixed "now".
    EXPECT_EQ(r.Reloj.FechaHora(), FechaHoraDesdeQt(AhoraPrueba()));
}

TEST(RelojEstado, UnaFechaQueNoExisteLanzaErrorDeConversion)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    r.Reloj.SetFechaHora(CodificarFechaHora(2020, 1, 1));
    // The clock hands back month 13, so converting the read time must throw, and FechaHora keeps
    // its prior value.
    r.Registro->HoraConMes13 = true;
    EXPECT_THROW(r.Reloj.FechaHoraLeer(), EConvertError);
    EXPECT_EQ(r.Reloj.FechaHora(), CodificarFechaHora(2020, 1, 1));
}

TEST(RelojEstado, HorarioDeVerano)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    // A reference to the model's own daylight object, whose state the saves below must not
    // overwrite.
    TDayLight& verano = r.Reloj.DayLight();
    ASSERT_TRUE(r.Reloj.LoadDayLight());
    EXPECT_TRUE(verano.Cargado());
    EXPECT_EQ(verano.Inicio(), QStringLiteral("03-31 02:00"));

    // Three ways to save; the clock's own object keeps its values in each.
    EXPECT_TRUE(r.Reloj.SaveDayLight(1, QStringLiteral("04-01 02:00"), QStringLiteral("10-01 03:00")));
    EXPECT_EQ(r.Motor->Estado().Verano, (THorarioVerano{1, "04-01 02:00", "10-01 03:00"}));
    // Saving from explicit values did not copy them into the loaded object, whose Soporte is still
    // 0.
    EXPECT_EQ(verano.Soporte(), 0);
    TReloj otroReloj;
    // A second object, tied to another clock, is only a source of values here.
    TDayLight otro(otroReloj);
    otro.SetSoporte(0);
    otro.SetInicio(QStringLiteral("05-02 01:00"));
    otro.SetFin(QStringLiteral("09-03 01:30"));
    EXPECT_TRUE(r.Reloj.SaveDayLight(otro));
    EXPECT_EQ(r.Motor->Estado().Verano, (THorarioVerano{0, "05-02 01:00", "09-03 01:30"}));
    verano.SetSoporte(1);
    EXPECT_TRUE(r.Reloj.SaveDayLight());
    // Saving the clock's own object writes its loaded dates unchanged by the two previous saves,
    // with only Soporte switched to 1.
    EXPECT_EQ(r.Motor->Estado().Verano, (THorarioVerano{1, "03-31 02:00", "10-27 03:00"}));
    // Successful saves add no status lines.
    EXPECT_TRUE(r.Estado().isEmpty());

    // Refusals keep the fields and leave one line each.
    EXPECT_FALSE(r.Reloj.SaveDayLight(1, QStringLiteral("13-01 02:00"), QStringLiteral("10-01 03:00")));
    r.Motor->InyectarFalla(QStringLiteral("GetDaylight"), CodigoReloj::ErrorRespuesta);
    // A failed reload clears Cargado but keeps the old start date.
    EXPECT_FALSE(verano.Actualizar());
    EXPECT_FALSE(verano.Cargado());
    EXPECT_EQ(verano.Inicio(), QStringLiteral("03-31 02:00"));
    // Only the text before '=' is compared, so the exact codes do not matter.
    EXPECT_EQ(Prefijos(r.Estado(), QLatin1Char('=')),
              (QStringList{"! Set Day Light ErrorNo.", "! Get Day Light ErrorNo."}));
}

TEST(RelojEstado, ActualizarInformacionPideAlRelojAplicarSinEscribir)
{
    TRelojPrueba r;
    r.Reloj.ActualizarInformacion();  // refused without a connection, and still silent
    ASSERT_TRUE(r.Reloj.Conectar());
    r.Reloj.ActualizarInformacion();
    // The call made before Conectar is still recorded, with machine number 1; once connected the
    // model addresses machine 7, and neither call adds a status line.
    EXPECT_EQ(r.Llamadas(QStringLiteral("RefreshData")),
              (QStringList{QStringLiteral("RefreshData 1"), QStringLiteral("RefreshData 7")}));
    EXPECT_TRUE(r.Estado().isEmpty());
}
