/*
 * Drives the clock model TReloj against a clock emulator process over TCP on 127.0.0.1. The tests
 * cover connecting, device status lines, the device number, writing device parameters, date and
 * time, daylight saving, and backup and restore. Each test builds a TRelojSim holding its own
 * folder, emulator and model, with emulator options such as --devid, --seed-users and --fail
 * shaping what the clock reports.
 */
#include "carpetaprueba.h"
#include "clock/daylight.h"
#include "clock/reloj.h"
#include "clock/relojes.h"
#include "relojsimproceso.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// One emulator on its own folder and a clock model pointed at it over TCP.
struct TRelojSim {
    // The emulator runs on the "reloj" subfolder with the given options. The model is then pointed
    // at the port the emulator reports.
    explicit TRelojSim(const QStringList& AArgumentos = {})
        : Sim(Carpeta.Ruta(QStringLiteral("reloj")), AArgumentos)
    {
        EXPECT_TRUE(Sim.Iniciado()) << Sim.Salida().toStdString();
        Reloj.SetIP(QStringLiteral("127.0.0.1"));
        Reloj.SetPuerto(Sim.Puerto());
    }
    // Disconnecting here closes the link even when an ASSERT ends a test halfway.
    ~TRelojSim() { Reloj.Desconectar(); }

    // Member order matters: the folder exists before the emulator takes its path, and Relojes
    // before Reloj takes its address.
    TCarpetaPrueba Carpeta;
    TRelojSimProceso Sim;
    TRelojes Relojes;
    TReloj Reloj{&Relojes};
};
}  // namespace

TEST(RelojSim, ConectarLeerElEstadoYDesconectar)
{
    TRelojSim r({QStringLiteral("--devid"), QStringLiteral("12"), QStringLiteral("--seed-users"),
                 QStringLiteral("5")});
    ASSERT_TRUE(r.Reloj.Conectar());
    EXPECT_EQ(r.Reloj.DevID(), 12);
    r.Reloj.ReadDeviceStatus();
    const QStringList& estado = r.Reloj.DeviceStatus().Lineas();
    ASSERT_EQ(estado.size(), 18) << estado.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(estado.at(0).startsWith(QStringLiteral("Firmware Version: ")));
    EXPECT_TRUE(estado.at(3).startsWith(QStringLiteral("DeviceTime=")));
    EXPECT_EQ(estado.at(5), QStringLiteral("Total usuarios: 5"));
    EXPECT_EQ(r.Reloj.TotalUsuarios(), 5);
    r.Reloj.Desconectar();
    EXPECT_FALSE(r.Reloj.Conectado());
    // DevID keeps its last value after disconnecting.
    EXPECT_EQ(r.Reloj.DevID(), 12);
}

TEST(RelojSim, SinLecturaDelNumeroDeMaquinaQuedaUno)
{
    TRelojSim r({QStringLiteral("--devid"), QStringLiteral("12"), QStringLiteral("--fail"),
                 QStringLiteral("GetDeviceInfo=-100")});
    ASSERT_TRUE(r.Reloj.Conectar());
    // When GetDeviceInfo fails with -100, connecting still succeeds, DevID falls back to 1 and the
    // status stays empty.
    EXPECT_EQ(r.Reloj.DevID(), 1);
    EXPECT_TRUE(r.Reloj.DeviceStatus().Vacia());
}

TEST(RelojSim, UnRelojQueNoEscuchaNoSeConectaNiEscribe)
{
    TRelojSim r;
    ASSERT_TRUE(r.Sim.Detener());
    EXPECT_FALSE(r.Reloj.Conectar());
    EXPECT_FALSE(r.Reloj.Conectado());
    // When nothing listens, connecting fails but no device error code is recorded.
    EXPECT_EQ(r.Reloj.ErrorCode(), 0);
    EXPECT_TRUE(r.Reloj.DeviceStatus().Vacia());
}

TEST(RelojSim, NuevoNumeroDeMaquinaYParametros)
{
    TRelojSim r;
    ASSERT_TRUE(r.Reloj.Conectar());
    r.Reloj.LoadDeviceInfo();
    r.Reloj.InitModified();
    // SetDeviceInfoValor indexes one above DeviceInfo(). Value 2 reads back as DeviceInfo().at(1)
    // "Device ID=20", and 29 as at(28) "Net Speed=100M_F".
    r.Reloj.SetDeviceInfoValor(2, QStringLiteral("20"));
    r.Reloj.SetModificado(2);
    // The speed name is stored as its decoded number and read back as the name.
    r.Reloj.SetDeviceInfoValor(29, QString::number(TReloj::BNetSpeedDecode(QStringLiteral("100M_F"))));
    r.Reloj.SetModificado(29);
    r.Reloj.SaveDeviceInfo();
    EXPECT_EQ(r.Reloj.DeviceStatus().Lineas(), QStringList{QStringLiteral("SetDeviceInfo OK")});
    EXPECT_EQ(r.Reloj.DevID(), 20);

    // A fresh connection finds what was written.
    r.Reloj.Desconectar();
    // A model built without a clock list, on the same address, shows that the values were written
    // to the clock itself.
    TReloj otro;
    otro.SetIP(r.Reloj.IP());
    otro.SetPuerto(r.Reloj.Puerto());
    ASSERT_TRUE(otro.Conectar());
    otro.LoadDeviceInfo();
    EXPECT_EQ(otro.DevID(), 20);
    EXPECT_EQ(otro.DeviceInfo().at(1), QStringLiteral("Device ID=20"));
    EXPECT_EQ(otro.DeviceInfo().at(28), QStringLiteral("Net Speed=100M_F"));
    otro.Desconectar();
}

TEST(RelojSim, FechaHoraYHorarioDeVerano)
{
    TRelojSim r;
    ASSERT_TRUE(r.Reloj.Conectar());
    const TFechaHora puesta = CodificarFechaHora(2030, 6, 15, 10, 20, 30, 900);
    ASSERT_TRUE(r.Reloj.FechaHoraCambiar(puesta));
    EXPECT_EQ(r.Reloj.DeviceStatus()[0], QStringLiteral("SetDeviceTime OK."));
    // The clock runs on while the reply travels: the read-back is the second set or a little later.
    const qint64 segundos = FechaHoraAQt(CodificarFechaHora(2030, 6, 15, 10, 20, 30))
                                .secsTo(FechaHoraAQt(r.Reloj.FechaHora()));
    // The read-back is compared with the set time without its 900 ms. A delay of 0 to 3 seconds
    // passes.
    EXPECT_GE(segundos, 0);
    EXPECT_LE(segundos, 3);

    // A daylight-saving setting written and read back keeps its support flag, start and end
    // exactly.
    ASSERT_TRUE(r.Reloj.SaveDayLight(1, QStringLiteral("03-29 02:00"), QStringLiteral("10-25 03:00")));
    ASSERT_TRUE(r.Reloj.LoadDayLight());
    EXPECT_EQ(r.Reloj.DayLight().Soporte(), 1);
    EXPECT_EQ(r.Reloj.DayLight().Inicio(), QStringLiteral("03-29 02:00"));
    EXPECT_EQ(r.Reloj.DayLight().Fin(), QStringLiteral("10-25 03:00"));
}

TEST(RelojSim, RespaldoDelRelojEnUnaRutaConBlancos)
{
    TRelojSim r({QStringLiteral("--seed-users"), QStringLiteral("3")});
    const QString archivo = r.Carpeta.Ruta(QStringLiteral("respaldo del reloj.bak"));
    ASSERT_TRUE(r.Reloj.Conectar());
    ASSERT_TRUE(r.Reloj.Respaldar(archivo));
    EXPECT_TRUE(QFile::exists(archivo));
    ASSERT_TRUE(r.Reloj.LimpiarDatos(ldUsuarios));
    EXPECT_EQ(r.Reloj.TotalUsuarios(), 0);
    ASSERT_TRUE(r.Reloj.Restaurar(archivo));
    EXPECT_EQ(r.Reloj.TotalUsuarios(), 3);
    // The status keeps one line per step, in order, with the path quoted so the blanks in it show.
    EXPECT_EQ(r.Reloj.DeviceStatus().Lineas(),
              (QStringList{QStringLiteral("Backup Data al archivo: \"%1\" OK.").arg(archivo),
                           QStringLiteral("Limpiar datos"), QStringLiteral("Total usuarios: 0"),
                           QStringLiteral("Restore Data from File: \"%1\" OK.").arg(archivo),
                           QStringLiteral("Total usuarios: 3")}));
}
