/*
 * Checks the clock model's maintenance operations against the simulated clock: backup and restore,
 * clearing data, uploading a file and capturing a sensor image. Each test connects, calls the
 * model, and checks the boolean result and the status lines. Where it matters, it also checks the
 * recorded SDK calls or the simulated clock's own state. Failures are injected by operation name
 * through r.Motor.
 */
#include "carpetaprueba.h"
#include "clock/sdk/codigosreloj.h"
#include "relojprueba.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(RelojMantenimiento, RespaldoYRestauracionConBlancosEnLaRuta)
{
    TCarpetaPrueba carpeta;
    // Blanks in both folder and file name; the status lines quote the path as given.
    const QString archivo = carpeta.Ruta(QStringLiteral("respaldo del reloj 1.bak"));
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    ASSERT_TRUE(r.Reloj.Respaldar(archivo));
    EXPECT_TRUE(QFile::exists(archivo));
    ASSERT_TRUE(r.Reloj.Restaurar(archivo));
    EXPECT_EQ(r.Estado(), (QStringList{QStringLiteral("Backup Data al archivo: \"%1\" OK.").arg(archivo),
                                       QStringLiteral("Restore Data from File: \"%1\" OK.").arg(archivo)}));
}

TEST(RelojMantenimiento, RespaldoYRestauracionRechazados)
{
    TCarpetaPrueba carpeta;
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    // Only the backup is made to fail; the restore below fails because its file does not exist.
    r.Motor->InyectarFalla(QStringLiteral("BackupData"), CodigoReloj::Ocupado);
    EXPECT_FALSE(r.Reloj.Respaldar(carpeta.Ruta(QStringLiteral("r.bak"))));
    EXPECT_FALSE(r.Reloj.Restaurar(carpeta.Ruta(QStringLiteral("no existe.bak"))));
    ASSERT_EQ(r.Estado().size(), 2);
    EXPECT_EQ(r.Estado().at(0), QStringLiteral("! CancelOperation Backup ErrorNo.=-201: El dispositivo esto ocupado"));
    // The restore's code is not pinned, only its prefix.
    EXPECT_TRUE(r.Estado().at(1).startsWith(QStringLiteral("! RestoreData Error ErrorNo.=")));
}

TEST(RelojMantenimiento, LimpiarDatosInvalidoNoEnviaNada)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    // The line carries whatever code the SDK reported last.
    r.Motor->InyectarFalla(QStringLiteral("Beep"), CodigoReloj::ErrorRespuesta);
    r.Reloj.Beep(100);
    // An invalid choice sends no ClearData and returns false, and its line carries the -7 left by
    // the failed Beep.
    EXPECT_FALSE(r.Reloj.LimpiarDatos(ldInvalido));
    EXPECT_EQ(r.Llamadas(QStringLiteral("ClearData")), QStringList());
    EXPECT_EQ(r.Estado(), QStringList{QStringLiteral("! Limpiar datos invalido ErrorNo.=-7: Error de respuesta")});
}

TEST(RelojMantenimiento, LimpiarDatosEnviaElOrdinal)
{
    TEstadoReloj estado = TEstadoReloj::Nuevo(7);
    estado.Usuarios.resize(2);
    estado.Usuarios[0].Enrolamiento = QStringLiteral("1");
    estado.Usuarios[1].Enrolamiento = QStringLiteral("2");
    TRelojPrueba r(estado);
    ASSERT_TRUE(r.Reloj.Conectar());
    EXPECT_TRUE(r.Reloj.LimpiarDatos(ldUsuarios));
    EXPECT_TRUE(r.Reloj.LimpiarDatos(ldHuellas));
    // The recorded flags show ldUsuarios sent as 4 and ldHuellas as 1.
    EXPECT_EQ(r.Llamadas(QStringLiteral("ClearData")),
              (QStringList{QStringLiteral("ClearData 7 4"), QStringLiteral("ClearData 7 1")}));
    // Each successful clear is followed by one refresh.
    EXPECT_EQ(r.Llamadas(QStringLiteral("RefreshData")).size(), 2);
    EXPECT_TRUE(r.Motor->Estado().Usuarios.empty());
    EXPECT_EQ(r.Estado(), (QStringList{QStringLiteral("Limpiar datos"), QStringLiteral("Limpiar datos")}));

    r.Motor->InyectarFalla(QStringLiteral("ClearData"), CodigoReloj::Ocupado);
    EXPECT_FALSE(r.Reloj.LimpiarDatos(ldOperaciones));
    EXPECT_EQ(r.Estado().last(), QStringLiteral("! Limpiar datos ErrorNo.=-201: El dispositivo esto ocupado"));
    // The refused clear adds its error line but no refresh, so the count stays at 2.
    EXPECT_EQ(r.Llamadas(QStringLiteral("RefreshData")).size(), 2);
}

TEST(RelojMantenimiento, SubirArchivo)
{
    TCarpetaPrueba carpeta;
    const QString archivo = carpeta.Ruta(QStringLiteral("15.jpg"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xFF\xD8\xFF\xD9");
    f.close();
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    EXPECT_TRUE(r.Reloj.SubirArchivo(archivo));
    EXPECT_TRUE(r.Estado().isEmpty());
    // The file is stored on the clock under its base name only.
    EXPECT_EQ(r.Motor->Estado().Archivos.count(QStringLiteral("15.jpg")), 1u);
    // A successful upload asks the clock to refresh once.
    EXPECT_EQ(r.Llamadas(QStringLiteral("RefreshData")).size(), 1);

    // A missing local file makes the upload fail with a "Send File" line.
    EXPECT_FALSE(r.Reloj.SubirArchivo(carpeta.Ruta(QStringLiteral("no existe.jpg"))));
    ASSERT_EQ(r.Estado().size(), 1);
    EXPECT_TRUE(r.Estado().first().startsWith(QStringLiteral("! Send File ErrorNo.=")));
}

TEST(RelojMantenimiento, TomarImagen)
{
#ifdef Q_OS_WIN
    if (!QFileInfo::exists(QStringLiteral("D:/")))
        GTEST_SKIP() << "on Windows the sensor image goes to drive D:, which this system lacks";
#endif
    TCarpetaPrueba carpeta;
    // The sensor image goes to the temporary folder on systems without drive letters.
    const QByteArray tmpAnterior = qgetenv("TMPDIR");
    // The image is written under TMPDIR here, so it lands in the test folder; the old value is put
    // back at 433, and an empty one is treated as unset.
    qputenv("TMPDIR", carpeta.Ruta().toLocal8Bit());
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    EXPECT_TRUE(r.Reloj.TomarImagen());
    // The second capture fails with -100, giving the second expected line.
    r.Motor->InyectarFalla(QStringLiteral("CaptureImage"), CodigoReloj::NoExiste);
    EXPECT_FALSE(r.Reloj.TomarImagen());
    if (tmpAnterior.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpAnterior);
    EXPECT_EQ(r.Estado(), (QStringList{QStringLiteral("Captured an image."),
                                       QStringLiteral("! Capture image fail. ErrorNo.=-100: No se admite o los datos no existe")}));
}
