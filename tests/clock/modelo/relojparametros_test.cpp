/*
 * Checks the clock model's parameter handling. This covers the hour and network-speed codecs, the
 * value pick-lists and status names, loading all parameters, the per-parameter modified flags that
 * decide what SaveDeviceInfo writes, and the integer reader used for values. Loading and saving go
 * through the simulated clock, and recorded SetDeviceInfo calls show which writes were sent and in
 * what order.
 */
#include "clock/parametrosreloj.h"
#include "clock/sdk/codigosreloj.h"
#include "common/errores.h"
#include "relojprueba.h"

#include <gtest/gtest.h>

// A value is hour*256 + minute: 2078 = 8*256 + 30 gives "8:30". A byte above 59 gives "No", as do
// -1 and 0xFFFF.
TEST(RelojParametros, CodigoDeHora)
{
    const struct {
        int Valor;
        const char* Texto;
    } codificar[] = {
        {2078, "8:30"}, {0, "0:0"},     {59 * 256 + 59, "59:59"}, {60 * 256, "No"},
        {8 * 256 + 60, "No"}, {-1, "No"}, {0xFFFF, "No"},        {59 * 256 + 255, "No"},
    };
    for (const auto& caso : codificar) {
        SCOPED_TRACE(caso.Valor);
        EXPECT_EQ(TReloj::BTimeEncode(caso.Valor), QString::fromLatin1(caso.Texto));
    }
    // Decoding counts each part that is not an integer as -1: "No" is -256 - 1 = -257, ":5" is
    // -256 + 5 = -251, "8:" is 2048 - 1 = 2047, and "1:2:3" splits into 1 and "2:3", giving 256 -
    // 1 = 255.
    const struct {
        const char* Texto;
        int Valor;
    } decodificar[] = {
        {"8:30", 2078}, {"0:0", 0},     {"No", -257},  {":5", -251},  {"8:", 2047},
        {"", -257},     {"1:2:3", 255}, {"-1:0", -256}, {"x:30", -226}, {"300:0", 300 * 256},
        {"2147483647:0", -256},  // wraps like the clock's 32-bit numbers, never overflows
    };
    for (const auto& caso : decodificar) {
        SCOPED_TRACE(caso.Texto);
        EXPECT_EQ(TReloj::BTimeDecode(QString::fromLatin1(caso.Texto)), caso.Valor);
    }
}

TEST(RelojParametros, VelocidadDeRed)
{
    const struct {
        int Valor;
        const char* Nombre;
    } tabla[] = {{0, "10M_H"}, {1, "100M_H"}, {4, "10M_F"}, {5, "100M_F"}, {8, "AUTO"}};
    for (const auto& caso : tabla) {
        SCOPED_TRACE(caso.Nombre);
        EXPECT_EQ(TReloj::BNetSpeedEncode(caso.Valor), QString::fromLatin1(caso.Nombre));
        EXPECT_EQ(TReloj::BNetSpeedDecode(QString::fromLatin1(caso.Nombre)), caso.Valor);
    }
    // Codes outside 0, 1, 4, 5 and 8 encode as "10M_H".
    EXPECT_EQ(TReloj::BNetSpeedEncode(2), QStringLiteral("10M_H"));
    EXPECT_EQ(TReloj::BNetSpeedEncode(-1), QStringLiteral("10M_H"));
    // Decoding matches names exactly, case and spaces included; anything else, even an empty
    // string, gives 0.
    EXPECT_EQ(TReloj::BNetSpeedDecode(QStringLiteral("auto")), 0);
    EXPECT_EQ(TReloj::BNetSpeedDecode(QStringLiteral("AUTO ")), 0);
    EXPECT_EQ(TReloj::BNetSpeedDecode(QString()), 0);
}

TEST(RelojParametros, ListasDeValoresYNombresDeEstado)
{
    const auto& listas = DeviceInfoPickLists();
    // Only these parameter numbers have fixed choice lists.
    EXPECT_EQ(listas.keys(), (QList<int>{3, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(listas.value(9).last(), QStringLiteral("115200 bps"));
    EXPECT_EQ(listas.value(12), (QStringList{QStringLiteral("\"/\""), QStringLiteral("\"-\"")}));
    EXPECT_EQ(listas.value(17).at(2), QStringLiteral("Auto"));
    EXPECT_EQ(DeviceStatusNames().value(6), QStringLiteral("Total registros (E/S)"));
    EXPECT_EQ(DeviceStatusNames().value(22), QStringLiteral("Nominal FC number"));
    EXPECT_EQ(DeviceStatusNames().size(), 14);
}

TEST(RelojParametros, LoadDeviceInfoLlenaLasLineasUnoATreintaYCuatro)
{
    TEstadoReloj estado = TEstadoReloj::Nuevo(7);
    // Parameters 19 and 20 hold hour codes: 8*256 + 30 shows "8:30", and hour 60 shows "No".
    estado.Parametros[19] = 8 * 256 + 30;
    estado.Parametros[20] = 60 * 256;
    estado.Parametros[29] = 5;
    estado.Parametros[34] = 2;
    TRelojPrueba r(estado);
    ASSERT_TRUE(r.Reloj.Conectar());
    r.Reloj.LoadDeviceInfo();
    // A load with no refusal leaves no status lines.
    EXPECT_TRUE(r.Reloj.DeviceStatus().Vacia());
    const QStringList& info = r.Reloj.DeviceInfo();
    // Entry i holds parameter i+1, so info.at(18) is parameter 19 and info.at(28) is parameter 29,
    // where 5 reads as "100M_F".
    EXPECT_EQ(info.at(0), QStringLiteral("Registrable administrators number=10"));
    EXPECT_EQ(info.at(1), QStringLiteral("Device ID=7"));
    EXPECT_EQ(info.at(18), QStringLiteral("Shutdown time=8:30"));
    EXPECT_EQ(info.at(19), QStringLiteral("PowerOn time=No"));
    // Parameter 22 keeps the new clock's value 2048 = 8*256, shown as "8:0".
    EXPECT_EQ(info.at(21), QStringLiteral("Auto Bell=8:0"));
    EXPECT_EQ(info.at(28), QStringLiteral("Net Speed=100M_F"));
    EXPECT_EQ(info.at(33), QStringLiteral("Date formate=2"));
    // A 35th entry exists with an empty value, yet parameter 35 is never requested.
    EXPECT_EQ(info.at(34), QStringLiteral("Only 1:1="));
    EXPECT_EQ(r.Llamadas(QStringLiteral("GetDeviceInfo 7 35")), QStringList());
}

TEST(RelojParametros, LoadDeviceInfoSigueTrasCadaRechazo)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    r.Reloj.SetDeviceInfoValor(5, QStringLiteral("previo"));
    r.Motor->InyectarFalla(QStringLiteral("GetDeviceInfo"), CodigoReloj::NoExiste);
    r.Reloj.LoadDeviceInfo();
    // All 34 reads are refused, one line each, and the loop goes on after every refusal.
    ASSERT_EQ(r.Estado().size(), 34);
    for (const QString& linea : r.Estado())
        EXPECT_EQ(linea, QStringLiteral("! Load Device Info ErrorNo.=-100: No se admite o los datos no existe"));
    // A refused read keeps what the field held before, and a field never set stays empty.
    EXPECT_EQ(r.Reloj.DeviceInfoValor(5), QStringLiteral("previo"));
    EXPECT_EQ(r.Reloj.DeviceInfoValor(2), QString());
}

TEST(RelojParametros, SaveDeviceInfoSinBanderasNoEscribeNada)
{
    // Whether or not the flags were initialised, nothing is flagged, so nothing is sent, yet
    // "SetDeviceInfo OK" is still reported.
    for (bool iniciadas : {true, false}) {
        SCOPED_TRACE(iniciadas);
        TRelojPrueba r;
        ASSERT_TRUE(r.Reloj.Conectar());
        if (iniciadas)
            r.Reloj.InitModified();
        r.Reloj.SaveDeviceInfo();
        EXPECT_EQ(r.Llamadas(QStringLiteral("SetDeviceInfo")), QStringList());
        EXPECT_EQ(r.Estado(), QStringList{QStringLiteral("SetDeviceInfo OK")});
    }
}

TEST(RelojParametros, InitModifiedYBanderas)
{
    TRelojPrueba r;
    r.Reloj.InitModified();
    // InitModified makes 100 NUL characters, one per parameter.
    EXPECT_EQ(r.Reloj.Modified, QString(100, QChar(u'\0')));
    r.Reloj.Modified = QString();
    // On an empty string, SetModificado first grows it to 100 and then marks position 28 for
    // parameter 29.
    r.Reloj.SetModificado(29);
    EXPECT_EQ(r.Reloj.Modified.size(), 100);
    EXPECT_TRUE(r.Reloj.EsModificado(29));
    EXPECT_EQ(r.Reloj.Modified.at(28), QLatin1Char('1'));
    EXPECT_FALSE(r.Reloj.EsModificado(28));
    // Out-of-range numbers read as not modified, but setting one (101) or storing value 36 throws.
    EXPECT_FALSE(r.Reloj.EsModificado(0));
    EXPECT_FALSE(r.Reloj.EsModificado(101));
    EXPECT_THROW(r.Reloj.SetModificado(101), EError);
    EXPECT_THROW(r.Reloj.SetDeviceInfoValor(36, QStringLiteral("1")), EError);
}

TEST(RelojParametros, EscribirElParametroDosCambiaElNumeroDeMaquinaAntesDelSiguiente)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    r.Reloj.InitModified();
    r.Reloj.SetDeviceInfoValor(2, QStringLiteral("9"));
    r.Reloj.SetDeviceInfoValor(5, QStringLiteral("200"));
    r.Reloj.SetModificado(5);
    r.Reloj.SetModificado(2);
    r.Reloj.SaveDeviceInfo();
    // Although parameter 5 was flagged first, writes go in parameter order: 2 goes to machine 7,
    // and the new number 9 addresses the write of 5.
    EXPECT_EQ(r.Llamadas(QStringLiteral("SetDeviceInfo")),
              (QStringList{QStringLiteral("SetDeviceInfo 7 2 9"), QStringLiteral("SetDeviceInfo 9 5 200")}));
    EXPECT_EQ(r.Reloj.DevID(), 9);
    EXPECT_EQ(r.Motor->Estado().Parametros[5], 200);
    // After a full success every flag is cleared again.
    EXPECT_EQ(r.Reloj.Modified, QString(100, QChar(u'\0')));
    EXPECT_EQ(r.Estado(), QStringList{QStringLiteral("SetDeviceInfo OK")});
}

TEST(RelojParametros, SaveDeviceInfoSeDetieneEnElPrimerRechazo)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    r.Reloj.InitModified();
    for (auto [parametro, valor] : {std::pair{1, "12"}, {3, "99"}, {4, "5"}}) {
        r.Reloj.SetDeviceInfoValor(parametro, QString::fromLatin1(valor));
        r.Reloj.SetModificado(parametro);
    }
    r.Reloj.SaveDeviceInfo();  // the clock has no language 99
    // Parameter 1 is written and unflagged; 3 is refused with -4996 and stops the loop, so both 3
    // and the unsent 4 keep their flags.
    EXPECT_EQ(r.Llamadas(QStringLiteral("SetDeviceInfo")),
              (QStringList{QStringLiteral("SetDeviceInfo 7 1 12"), QStringLiteral("SetDeviceInfo 7 3 99")}));
    EXPECT_FALSE(r.Reloj.EsModificado(1));
    EXPECT_TRUE(r.Reloj.EsModificado(3));
    EXPECT_TRUE(r.Reloj.EsModificado(4));
    ASSERT_EQ(r.Estado().size(), 1);
    EXPECT_TRUE(r.Estado().first().startsWith(QStringLiteral("! Set Device Info ErrorNo.=-4996: ")));
}

TEST(RelojParametros, UnValorQueNoEsNumeroLanzaErrorDeConversion)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    r.Reloj.InitModified();
    r.Reloj.SetDeviceInfoValor(4, QStringLiteral("7"));
    r.Reloj.SetDeviceInfoValor(29, QStringLiteral("AUTO"));
    r.Reloj.SetModificado(4);
    r.Reloj.SetModificado(29);
    try {
        r.Reloj.SaveDeviceInfo();
        FAIL() << "sin error de conversion";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'AUTO' no es un valor entero válido"));
    }
    // Parameter 4 was written before "AUTO" failed to convert on 29; the exception leaves 29
    // flagged and adds no status line.
    EXPECT_FALSE(r.Reloj.EsModificado(4));
    EXPECT_TRUE(r.Reloj.EsModificado(29));
    EXPECT_TRUE(r.Estado().isEmpty());
}

TEST(RelojParametros, LeerEntero)
{
    const struct {
        const char* Texto;
        bool Ok;
        int Valor;
    } casos[] = {{"42", true, 42},          {"  -7", true, -7},       {"+3", true, 3},
                 {"", false, 0},           {"-", false, 0},          {"4 ", false, 0},
                 {"1e3", false, 0},        {"2147483647", true, 2147483647},
                 {"-2147483648", true, -2147483647 - 1}, {"2147483648", false, 0},
                 {"99999999999999999999", false, 0}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Texto);
        int valor = 0;
        EXPECT_EQ(LeerEntero(QString::fromLatin1(caso.Texto), valor), caso.Ok);
        if (caso.Ok) {
            EXPECT_EQ(valor, caso.Valor);
        }
    }
}
