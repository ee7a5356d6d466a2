// Erasing the punches stored on a clock, over TCP.
#include "operaciones/limpiezaasistencia.h"
#include "relojoperacion.h"

using LimpiezaAsistencia = OperacionReloj;

TEST_F(LimpiezaAsistencia, BorraLasMarcacionesDelReloj)
{
    // The emulator starts with 20 punches; the dump after the clear must show none.
    Emular({QStringLiteral("--seed-punches"), QStringLiteral("20")});
    TControlOperacion control;
    EXPECT_EQ(LimpiarAsistenciaReloj(FReloj, control), TLimpiezaAsistencia::Hecha);
    // The last progress can no longer be cancelled, because the clearing has begun.
    EXPECT_FALSE(control.Avance().Cancelable);
    EXPECT_FALSE(FReloj.Conectado());
    EXPECT_TRUE(Volcado().contains(QRegularExpression(QStringLiteral("^punches: 0$"), QRegularExpression::MultilineOption)));
}

TEST_F(LimpiezaAsistencia, UnRelojQueNoRespondeNoSeToca)
{
    SinReloj();
    TControlOperacion control;
    // With nothing listening, the clear reports no connection and the last progress can still be
    // cancelled.
    EXPECT_EQ(LimpiarAsistenciaReloj(FReloj, control), TLimpiezaAsistencia::SinConexion);
    EXPECT_TRUE(control.Avance().Cancelable);
}

TEST_F(LimpiezaAsistencia, UnRechazoDejaElCodigoDelReloj)
{
    // The emulator refuses the clear with code -100, which must reach ErrorCode while all 20
    // punches stay.
    Emular({QStringLiteral("--seed-punches"), QStringLiteral("20"), QStringLiteral("--fail"),
            QStringLiteral("ClearAttendanceLog=-100")});
    TControlOperacion control;
    EXPECT_EQ(LimpiarAsistenciaReloj(FReloj, control), TLimpiezaAsistencia::Rechazada);
    EXPECT_EQ(FReloj.ErrorCode(), -100);
    EXPECT_TRUE(Volcado().contains(QRegularExpression(QStringLiteral("^punches: 20$"), QRegularExpression::MultilineOption)));
}
