// Every user of a clock saved to a users backup file and written back, over TCP.
#include "common/archivotexto.h"
#include "operaciones/respaldopersonal.h"
#include "relojoperacion.h"

#include <QFile>

using RespaldoPersonal = OperacionReloj;

// Three seeded users must give a return of 3, three lines in the file and a progress total of 3,
// with the connection closed afterwards.
TEST_F(RespaldoPersonal, RespaldarDiceCuantosUsuariosEscribio)
{
    Emular({QStringLiteral("--seed-users"), QStringLiteral("3")});
    const QString archivo = FDir.Ruta(QStringLiteral("u.bak"));
    TControlOperacion control;
    EXPECT_EQ(RespaldarUsuarios(FReloj, archivo, control), 3);
    EXPECT_EQ(CargarLineas(archivo).size(), 3);
    EXPECT_EQ(control.Avance().Texto, "Guardando el respaldo de usuarios");
    EXPECT_EQ(control.Avance().Total, 3);
    EXPECT_FALSE(FReloj.Conectado());
}

TEST_F(RespaldoPersonal, UnRelojQueNoEntregaSusUsuariosNoEscribeArchivo)
{
    // The emulator is told to fail the user read; the backup then returns nullopt and must not
    // create the file, not even an empty one.
    Emular({QStringLiteral("--fail"), QStringLiteral("ReadAllUsers=-100")});
    const QString archivo = FDir.Ruta(QStringLiteral("u.bak"));
    TControlOperacion control;
    EXPECT_EQ(RespaldarUsuarios(FReloj, archivo, control), std::nullopt);
    EXPECT_FALSE(QFile::exists(archivo));
}

TEST_F(RespaldoPersonal, CancelarDejaElArchivoAnteriorIntacto)
{
    // The one-second delay keeps the read in progress long enough for the operator to cancel
    // during the reading phase.
    Emular({QStringLiteral("--seed-users"), QStringLiteral("3"), QStringLiteral("--delay-ms"), QStringLiteral("1000")});
    const QString archivo = FDir.Ruta(QStringLiteral("u.bak"));
    // A one-line earlier backup is written first, so the test can check that the cancelled backup
    // leaves it as it was.
    GuardarLineas(archivo, {"2,1,Anterior,,0,,-1"});
    TControlOperacion control;
    TOperador operador(control, TOperador::EnFase(QStringLiteral("Leyendo los usuarios del reloj")));
    EXPECT_THROW(RespaldarUsuarios(FReloj, archivo, control), ECancelada);
    operador.Terminar();
    // The cancel is expected to have been taken here, while in the restore test below it is
    // expected not to be.
    EXPECT_TRUE(operador.Tomado());
    EXPECT_EQ(CargarLineas(archivo), QStringList({"2,1,Anterior,,0,,-1"}));
    EXPECT_FALSE(FReloj.Conectado());
}

// The counts come from the clock's answers, not from the wording of the status lines.
TEST_F(RespaldoPersonal, RestaurarCuentaLosAceptadosYLosRechazados)
{
    Emular();
    const QString archivo = FDir.Ruta(QStringLiteral("r.bak"));
    const QString nombreLargo(101, QLatin1Char('N'));  // longer than the clock stores
    // Only the second line carries the long name, so two users are restored and one is rejected:
    // enrolment 8, its name exactly as in the file, and a nonzero error code.
    GuardarLineas(archivo, {"2,7,Siete,,0,,-1", "3,8," + nombreLargo + ",,0,,-1", "4,9,Nueve,,0,,-1"});
    TControlOperacion control;
    const TCuentaRestauracion cuenta = RestaurarUsuarios(FReloj, archivo, control);
    EXPECT_EQ(cuenta.Restaurados, 2);
    ASSERT_EQ(cuenta.Rechazos.size(), 1);
    EXPECT_EQ(cuenta.Rechazos[0].Usuario.Enrolamiento, "8");
    EXPECT_EQ(cuenta.Rechazos[0].Usuario.Nombre, nombreLargo);
    EXPECT_NE(cuenta.Rechazos[0].ErrorCode, 0);
    EXPECT_FALSE(FReloj.Conectado());
}

TEST_F(RespaldoPersonal, UnaRestauracionNoSeCancelaUnaVezQueEscribe)
{
    // The 200 ms delay gives the operator time to act while the restore is writing.
    Emular({QStringLiteral("--delay-ms"), QStringLiteral("200")});
    const QString archivo = FDir.Ruta(QStringLiteral("r.bak"));
    GuardarLineas(archivo, {"2,7,Siete,,0,,-1", "3,8,Ocho,,0,,-1", "4,9,Nueve,,0,,-1"});
    TControlOperacion control;
    // The operator waits for the first progress report that is not cancelable and has a known
    // total; Restaurados must still be 3.
    TOperador operador(control, [](const TAvanceOperacion& AAvance) { return !AAvance.Cancelable && AAvance.Total > 0; });
    EXPECT_EQ(RestaurarUsuarios(FReloj, archivo, control).Restaurados, 3);
    operador.Terminar();
    ASSERT_TRUE(operador.Hecho());
    EXPECT_FALSE(operador.Tomado());
    EXPECT_EQ(operador.Visto().Texto, "Restaurando los usuarios en el reloj; ya no se puede cancelar");
    EXPECT_EQ(operador.Visto().Total, 3);
}
