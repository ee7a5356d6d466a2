// The whole clock saved to a file and written back, over TCP.
#include "common/archivotexto.h"
#include "operaciones/respaldorelojcompleto.h"
#include "relojoperacion.h"

#include <QDir>
#include <QFile>

using RespaldoRelojCompleto = OperacionReloj;

namespace {
// Gives an empty array both for a missing file and for one that cannot be opened, so the cancel
// test also checks QFile::exists to tell them apart.
QByteArray Contenido(const QString& ARuta)
{
    QFile f(ARuta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Users and punches, the clock's content, without the lines that name the device.
QStringList ContenidoDelReloj(const QString& AVolcado)
{
    const QStringList lineas = AVolcado.split(QLatin1Char('\n'));
    return lineas.filter(QRegularExpression(QStringLiteral("^(users|punches): ")));
}
}  // namespace

TEST_F(RespaldoRelojCompleto, RespaldoDeUnRelojRestauradoEnOtro)
{
    // Five users and nine punches, so the comparison covers content of both kinds.
    Emular({QStringLiteral("--seed-users"), QStringLiteral("5"), QStringLiteral("--seed-punches"), QStringLiteral("9")});
    const QString archivo = FDir.Ruta(QStringLiteral("todo el reloj.bak"));
    TControlOperacion control;
    ASSERT_TRUE(RespaldarReloj(FReloj, archivo, control));
    // The last line of the device status log must confirm the backup and quote the file path.
    EXPECT_EQ(FReloj.DeviceStatus().Lineas().last(), QStringLiteral("Backup Data al archivo: \"%1\" OK.").arg(archivo));
    EXPECT_FALSE(FReloj.Conectado());
    const QStringList origen = ContenidoDelReloj(Volcado());

    // A second emulator in its own folder; Apuntar points the fixture's clock at its port, so the
    // restore goes to the second clock, not to the one that was backed up.
    TRelojSimProceso otro(FDir.Ruta(QStringLiteral("otro")));
    ASSERT_TRUE(otro.Iniciado());
    Apuntar(otro.Puerto());
    ASSERT_TRUE(RestaurarReloj(FReloj, archivo, control));
    EXPECT_FALSE(FReloj.Conectado());
    // The second emulator is stopped before its folder is dumped and compared with the origin's
    // users and punches.
    otro.Detener();
    EXPECT_EQ(ContenidoDelReloj(Volcado(QStringLiteral("otro"))), origen);
}

// Stopped while the clock's content is on its way: the file chosen is as it was, or absent.
TEST_F(RespaldoRelojCompleto, CancelarDejaElArchivoAnteriorIntacto)
{
    Emular({QStringLiteral("--delay-ms"), QStringLiteral("1000")});
    // Two rounds against the same delayed emulator: one over an existing backup and one on a new
    // path.
    for (const bool habiaArchivo : {true, false}) {
        SCOPED_TRACE(habiaArchivo ? "con un respaldo anterior" : "sin archivo");
        const QString archivo = FDir.Ruta(habiaArchivo ? QStringLiteral("anterior.bak") : QStringLiteral("nuevo.bak"));
        if (habiaArchivo)
            GuardarArchivoAtomico(archivo, "respaldo anterior");
        TControlOperacion control;
        TOperador operador(control, TOperador::EnFase(QStringLiteral("Leyendo el respaldo del reloj")));
        EXPECT_THROW(RespaldarReloj(FReloj, archivo, control), ECancelada);
        operador.Terminar();
        EXPECT_TRUE(operador.Tomado());
        EXPECT_EQ(Contenido(archivo), habiaArchivo ? QByteArray("respaldo anterior") : QByteArray());
        EXPECT_EQ(QFile::exists(archivo), habiaArchivo);
        EXPECT_FALSE(FReloj.Conectado());
    }
    // After both rounds only the earlier file matches *.bak*, hidden files included, so a
    // cancelled backup leaves no partial or extra file beside the target.
    EXPECT_EQ(QDir(FDir.Ruta()).entryList({QStringLiteral("*.bak*")}, QDir::Files | QDir::Hidden),
              QStringList({"anterior.bak"}));
}

TEST_F(RespaldoRelojCompleto, UnaRestauracionNoSeCancelaUnaVezConectada)
{
    Emular({QStringLiteral("--seed-users"), QStringLiteral("3")});
    const QString archivo = FDir.Ruta(QStringLiteral("r.bak"));
    TControlOperacion control;
    // A backup of a three-user clock is made first; then a new emulator is started with a 500 ms
    // delay, and the restore reads the file just written.
    ASSERT_TRUE(RespaldarReloj(FReloj, archivo, control));
    FSim->Detener();
    Emular({QStringLiteral("--delay-ms"), QStringLiteral("500")});

    TControlOperacion restauracion;
    // The operator acts at the first progress report that is not cancelable; the restore must
    // still succeed, and the cancel must not be taken.
    TOperador operador(restauracion, [](const TAvanceOperacion& AAvance) { return !AAvance.Cancelable; });
    EXPECT_TRUE(RestaurarReloj(FReloj, archivo, restauracion));
    operador.Terminar();
    ASSERT_TRUE(operador.Hecho());
    EXPECT_FALSE(operador.Tomado());
    EXPECT_EQ(operador.Visto().Texto, "Restaurando el reloj desde el respaldo; ya no se puede cancelar");
    EXPECT_EQ(FReloj.DeviceStatus().Lineas().last(), QStringLiteral("Restore Data from File: \"%1\" OK.").arg(archivo));
}
