/*
 * Checks the in-process SDK over a simulated motor: a second SDK on the same motor is refused a
 * session while the first holds it, calls made without a session fail, and a user saved with a
 * card reads back unchanged.
 */
#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/devicesdklocal.h"
#include "clock/sdk/motorreloj.h"
#include "qtgtest.h"

#include <gtest/gtest.h>

namespace {
struct TRelojLocal {
    std::shared_ptr<TMotorReloj> Motor = std::make_shared<TMotorReloj>(TEstadoReloj::Nuevo(7));
    TDeviceSDKLocal SDK{Motor};
};

// Returns the SDK's last error code as a value, for use inside EXPECT_EQ.
int UltimoError(TDeviceSDK& ASDK)
{
    int codigo = 0;
    ASDK.GetLastError(codigo);
    return codigo;
}
}  // namespace

TEST(DeviceSDKLocal, UnaSesionALaVez)
{
    TRelojLocal r;
    ASSERT_TRUE(r.SDK.Connect(QStringLiteral("127.0.0.1"), 4370));
    TDeviceSDKLocal otro(r.Motor);
    // The motor allows one session, so the second SDK gets Ocupado until the first disconnects.
    EXPECT_FALSE(otro.Connect(QStringLiteral("127.0.0.1"), 4370));
    EXPECT_EQ(UltimoError(otro), CodigoReloj::Ocupado);
    r.SDK.Disconnect();
    EXPECT_TRUE(otro.Connect(QStringLiteral("127.0.0.1"), 4370));
}

TEST(DeviceSDKLocal, SinConexionFallaConMenosUno)
{
    TRelojLocal r;
    int valor = 0;
    EXPECT_FALSE(r.SDK.GetDeviceInfo(1, 2, valor));
    EXPECT_EQ(UltimoError(r.SDK), CodigoReloj::NoInicializado);
    // Disconnecting twice without ever connecting must not fail.
    r.SDK.Disconnect();
    r.SDK.Disconnect();
}

TEST(DeviceSDKLocal, UsuarioConTarjetaIdaYVuelta)
{
    TRelojLocal r;
    // An empty address and port 0 are enough for the local SDK.
    ASSERT_TRUE(r.SDK.Connect({}, 0));
    // The card is set before SetUserInfo, and its leading zeros, like the comma, quote and accent
    // in the other fields, must come back unchanged.
    r.SDK.SetCardNumber(QStringLiteral("0012345"));
    ASSERT_TRUE(r.SDK.SetUserInfo(1, QStringLiteral("007"), QStringLiteral("Ana, Pérez"), QStringLiteral("p\"w"), 3, true));
    QString nombre, pass, tarjeta;
    int priv = 0;
    bool hab = false;
    ASSERT_TRUE(r.SDK.GetUserInfo(1, QStringLiteral("007"), nombre, pass, priv, hab));
    r.SDK.GetCardNumber(tarjeta);
    EXPECT_EQ(nombre, QStringLiteral("Ana, Pérez"));
    EXPECT_EQ(pass, QStringLiteral("p\"w"));
    EXPECT_EQ(priv, 3);
    EXPECT_TRUE(hab);
    EXPECT_EQ(tarjeta, QStringLiteral("0012345"));
}
