// Reading a clock as the clock window shows it, over TCP.
#include "clock/daylight.h"
#include "operaciones/informacionreloj.h"
#include "relojoperacion.h"

using InformacionReloj = OperacionReloj;

// The emulator runs as machine 7 with 12 users and 25 punches; the four phases are checked in
// order.
TEST_F(InformacionReloj, LeeEstadoTotalesHorarioYParametrosEnUnaConexionPropia)
{
    Emular({QStringLiteral("--seed-users"), QStringLiteral("12"), QStringLiteral("--seed-punches"), QStringLiteral("25")});
    QStringList fases;
    TControlOperacion control([&](const TAvanceOperacion& AAvance) { fases << AAvance.Texto; });
    const TInformacionReloj info = LeerInformacionReloj(FReloj, control);
    EXPECT_EQ(info.DevID, 7);
    EXPECT_EQ(info.TotalUsuarios, 12);
    EXPECT_EQ(info.TotalRegistros, 25);
    EXPECT_TRUE(info.DayLightLeido);
    EXPECT_EQ(FReloj.DeviceInfo().at(1), "Device ID=7");
    EXPECT_NE(FReloj.FechaHora(), FechaHoraNula);
    const QStringList estado = FReloj.DeviceStatus().Lineas();
    EXPECT_TRUE(estado.first().startsWith("Firmware Version: "));
    EXPECT_EQ(estado.mid(estado.size() - 2), QStringList({"Total usuarios: 12", "Total registros (E/S): 25"}));
    // Lines starting with "! " record failures; none may appear.
    EXPECT_TRUE(estado.filter(QRegularExpression(QStringLiteral("^! "))).isEmpty()) << estado.join('\n').toStdString();
    EXPECT_EQ(fases, QStringList({"Conectando con el reloj", "Leyendo el estado del reloj",
                                  "Leyendo el horario de verano del reloj", "Leyendo los parámetros del reloj"}));
    EXPECT_FALSE(FReloj.Conectado());
    // The emulator serves one client at a time, so a fresh connection proves the operation let go.
    EXPECT_TRUE(Libre());
}

// quil-cli connects first, to say why it cannot: the connection stays its own.
TEST_F(InformacionReloj, UnRelojYaConectadoSigueConectado)
{
    // The caller's own connection is made before the read.
    Emular();
    ASSERT_TRUE(FReloj.Conectar());
    TControlOperacion control;
    EXPECT_EQ(LeerInformacionReloj(FReloj, control).DevID, 7);
    // A connection the caller opened is left open afterwards.
    EXPECT_TRUE(FReloj.Conectado());
}

TEST_F(InformacionReloj, UnRelojQueNoRespondeSoloDejaSusLineasDeError)
{
    SinReloj();
    // A value set beforehand must survive, because nothing was read from the clock.
    FReloj.DayLight().SetInicio(QStringLiteral("03-29 02:00"));
    TControlOperacion control;
    const TInformacionReloj info = LeerInformacionReloj(FReloj, control);
    EXPECT_FALSE(info.DayLightLeido);
    EXPECT_EQ(FReloj.DayLight().Inicio(), "03-29 02:00");
    const QStringList estado = FReloj.DeviceStatus().Lineas();
    ASSERT_FALSE(estado.isEmpty());
    for (const QString& linea : estado)
        EXPECT_TRUE(linea.startsWith("! ")) << linea.toStdString();
    EXPECT_FALSE(FReloj.Conectado());
}

TEST_F(InformacionReloj, CancelarCortaLaLecturaYSueltaElReloj)
{
    // Every answer is delayed by a second, so the operator sees the status phase before it ends.
    Emular({QStringLiteral("--delay-ms"), QStringLiteral("1000")});
    TControlOperacion control;
    TOperador operador(control, TOperador::EnFase(QStringLiteral("Leyendo el estado del reloj")));
    EXPECT_THROW(LeerInformacionReloj(FReloj, control), ECancelada);
    operador.Terminar();
    // The cancel was accepted while the read was running, and the clock is left disconnected.
    EXPECT_TRUE(operador.Tomado());
    EXPECT_FALSE(FReloj.Conectado());
}
