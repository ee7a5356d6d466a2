#include "carpetaprueba.h"
#include "clock/sdk/devicesdklocal.h"
#include "clock/sdk/devicesdkred.h"
#include "clock/sdk/motorreloj.h"
#include "common/archivotexto.h"
#include "guionsdk.h"
#include "relojsimproceso.h"

#include <gtest/gtest.h>

namespace {
int UltimoError(TDeviceSDK& ASDK)
{
    int codigo = 0;
    ASDK.GetLastError(codigo);
    return codigo;
}
}  // namespace

// Every operation, refusals included, gives over TCP exactly what it gives in-process.
TEST(DeviceSDKRed, CadaOperacionIgualQueEnProceso)
{
    TCarpetaPrueba carpeta;
    const QString importacion = carpeta.Ruta(QStringLiteral("marcaciones.txt"));
    GuardarLineas(importacion, LineasImportacion(MarcacionesDelGuion()));
    auto motor = std::make_shared<TMotorReloj>();
    // The emulator's folder gets a serial number of its own; this one is the engine's.
    ASSERT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), carpeta.Ruta(QStringLiteral("reloj")),
                                          QStringLiteral("--import-punches"), importacion, QStringLiteral("--serial"),
                                          motor->Estado().NumeroSerie}),
              0);

    ASSERT_EQ(motor->AgregarMarcaciones(MarcacionesDelGuion()), 0);
    TDeviceSDKLocal local(motor);
    const QStringList enProceso = RecorrerOperaciones(local, carpeta.Ruta());

    TRelojSimProceso sim(carpeta.Ruta(QStringLiteral("reloj")));
    ASSERT_TRUE(sim.Iniciado()) << sim.Salida().toStdString();
    // The walk connects to port 0, which the network SDK must be pointed away from.
    class TRedEnPuerto : public TDeviceSDKRed {
    public:
        explicit TRedEnPuerto(quint16 APuerto) : FPuerto(APuerto) {}
        bool Connect(const QString& AIP, int) override { return TDeviceSDKRed::Connect(AIP, FPuerto); }

    private:
        quint16 FPuerto;
    } red(sim.Puerto());
    const QStringList porRed = RecorrerOperaciones(red, carpeta.Ruta());

    ASSERT_EQ(porRed.size(), enProceso.size()) << porRed.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < porRed.size(); ++i)
        EXPECT_EQ(porRed[i], enProceso[i]);
    EXPECT_TRUE(enProceso.contains(QStringLiteral("ReadAttendanceLog -> true")));
    EXPECT_TRUE(sim.Detener());
}

TEST(DeviceSDKRed, SegundoClienteOcupadoYLibreTrasDesconectar)
{
    TCarpetaPrueba carpeta;
    TRelojSimProceso sim(carpeta.Ruta());
    ASSERT_TRUE(sim.Iniciado()) << sim.Salida().toStdString();
    TDeviceSDKRed primero;
    TDeviceSDKRed segundo;
    ASSERT_TRUE(primero.Connect(QStringLiteral("127.0.0.1"), sim.Puerto()));
    EXPECT_FALSE(segundo.Connect(QStringLiteral("127.0.0.1"), sim.Puerto()));
    EXPECT_EQ(UltimoError(segundo), -201);
    int valor = 0;
    EXPECT_TRUE(primero.GetDeviceInfo(1, 2, valor));
    primero.Disconnect();
    // Reconnecting at once works: the farewell frees the clock before Disconnect returns.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(segundo.Connect(QStringLiteral("127.0.0.1"), sim.Puerto())) << i << " " << UltimoError(segundo);
        segundo.Disconnect();
    }
}
