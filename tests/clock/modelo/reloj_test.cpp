/*
 * Checks TReloj against the simulated clock of TRelojPrueba. It covers the state of a fresh
 * object, how Conectar takes the machine number from the device and drops back to 1 when that read
 * fails, and that a failed connect or a repeated disconnect leaves nothing behind. It also covers
 * the Spanish texts for SDK error codes and how error and status lines reach the status list, its
 * change callback and the operator's message boxes. Faults are injected per SDK call through
 * Motor, while Estado and Seam expose the lines written and the boxes shown.
 */
#include "clock/daylight.h"
#include "clock/parametrosreloj.h"
#include "clock/sdk/codigosreloj.h"
#include "relojprueba.h"

#include <gtest/gtest.h>

// Before any connection DeviceInfo holds only labels, each ending in "=" with no value after it.
TEST(Reloj, UnRelojNuevo)
{
    TRelojPrueba r;
    EXPECT_EQ(r.Reloj.DevID(), 1);
    EXPECT_FALSE(r.Reloj.Conectado());
    EXPECT_EQ(r.Reloj.ErrorCode(), 0);
    EXPECT_TRUE(r.Reloj.DeviceStatus().Vacia());
    EXPECT_TRUE(r.Reloj.Modified.isEmpty());
    EXPECT_FALSE(r.Reloj.DayLight().Cargado());
    ASSERT_EQ(r.Reloj.DeviceInfo().size(), 35);
    EXPECT_EQ(r.Reloj.DeviceInfo().first(), QStringLiteral("Registrable administrators number="));
    EXPECT_EQ(r.Reloj.DeviceInfo().at(1), QStringLiteral("Device ID="));
    EXPECT_EQ(r.Reloj.DeviceInfo().last(), QStringLiteral("Only 1:1="));
}

TEST(Reloj, ConectarTomaElNumeroDeMaquinaDelReloj)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    EXPECT_TRUE(r.Reloj.Conectado());
    // The number now comes from the simulated clock, 7 here, in place of the 1 a new object starts
    // with.
    EXPECT_EQ(r.Reloj.DevID(), 7);
    // The machine number was read through the machine number of a new clock.
    EXPECT_EQ(r.Llamadas(QStringLiteral("GetDeviceInfo")),
              QStringList{QStringLiteral("GetDeviceInfo 1 2")});
    r.Reloj.Desconectar();
    EXPECT_FALSE(r.Reloj.Conectado());
    // Disconnecting keeps the number that was read but clears the status list.
    EXPECT_EQ(r.Reloj.DevID(), 7);
    EXPECT_TRUE(r.Reloj.DeviceStatus().Vacia());
}

TEST(Reloj, SinLecturaDelParametroDosElNumeroDeMaquinaEsUno)
{
    TRelojPrueba r(TEstadoReloj::Nuevo(9));
    ASSERT_TRUE(r.Reloj.Conectar());
    EXPECT_EQ(r.Reloj.DevID(), 9);
    r.Reloj.Desconectar();

    // Once GetDeviceInfo fails, DevID goes back to 1 instead of keeping the 9 from the previous
    // connection, and the failure adds no status line.
    r.Motor->InyectarFalla(QStringLiteral("GetDeviceInfo"), CodigoReloj::NoExiste);
    ASSERT_TRUE(r.Reloj.Conectar());
    EXPECT_EQ(r.Reloj.DevID(), 1);
    EXPECT_EQ(r.Reloj.GetDevID(), 1);
    EXPECT_TRUE(r.Reloj.DeviceStatus().Vacia());
}

TEST(Reloj, UnaConexionFallidaNoDejaRastro)
{
    TRelojPrueba r;
    // The failure shows only in the false result: ErrorCode stays 0 and no line is written.
    r.Motor->InyectarFalla(QStringLiteral("Connect"), CodigoReloj::ConexionFallida);
    EXPECT_FALSE(r.Reloj.Conectar());
    EXPECT_FALSE(r.Reloj.Conectado());
    EXPECT_EQ(r.Reloj.DevID(), 1);
    EXPECT_EQ(r.Reloj.ErrorCode(), 0);
    EXPECT_TRUE(r.Reloj.DeviceStatus().Vacia());
}

TEST(Reloj, DesconectarSinHaberConectado)
{
    TRelojPrueba r;
    // Calling Desconectar twice on a clock that never connected raises nothing, and a later
    // Conectar still succeeds.
    r.Reloj.Desconectar();
    r.Reloj.Desconectar();
    EXPECT_FALSE(r.Reloj.Conectado());
    EXPECT_TRUE(r.Reloj.Conectar());
}

// Codes 2, 3, -9 and -15107 have no text and give an empty string. Both 65535 and -65535 give the
// same text, so the sign does not pick the message.
TEST(Reloj, TextosDeLosCodigosDeError)
{
    const struct {
        int Codigo;
        const char* Texto;
    } casos[] = {
        {0, "Conectado correctamente"},
        {1, "Funcionamiento correcto"},
        {2, ""},
        {3, ""},
        {65535, "0xffff Devolvio Comando Unknown"},
        {-65535, "0xffff Devolvio Comando Unknown"},
        {-7, "Error de respuesta"},
        {-3, "Error al inicializar parametros o tamaoo incorrecto"},
        {-102, "\"Error de version de plantilla de cara, como plantilla de cara 8.0 enviar al "
               "dispositivo 7.0\""},
        {-307, "Tiempo de espera de conexion"},
        {-13017, "Lectura de datos no volida1"},
        {-15115, "\"Se devuelve una excepcion de datos, ya que el nomero total de campos de tabla "
                 "es independiente del nomero total de campos de los datos\""},
        {-15107, ""},
        {-9, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Codigo);
        EXPECT_EQ(TReloj::ErrorMsg(caso.Codigo), QString::fromUtf8(caso.Texto));
    }
}

// The injected -7 makes Actualizar return false and leaves both ErrorCode and ErrorMsg describing
// it.
TEST(Reloj, RegistrarErrorEscribeLaLineaConElCodigoYSuTexto)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    r.Motor->InyectarFalla(QStringLiteral("GetDaylight"), CodigoReloj::ErrorRespuesta);
    EXPECT_FALSE(r.Reloj.DayLight().Actualizar());
    EXPECT_EQ(r.Reloj.ErrorCode(), -7);
    EXPECT_EQ(r.Reloj.ErrorMsg(), QStringLiteral("Error de respuesta"));

    // A code without a text leaves the line ending in ": ".
    r.Motor->InyectarFalla(QStringLiteral("GetDaylight"), 2);
    r.Reloj.DayLight().Actualizar();
    // Each failure appends one line in the form "! <operation> ErrorNo.=<code>: <text>", in the
    // order the failures happened.
    EXPECT_EQ(r.Estado(), (QStringList{QStringLiteral("! Get Day Light ErrorNo.=-7: Error de respuesta"),
                                       QStringLiteral("! Get Day Light ErrorNo.=2: ")}));
}

TEST(Reloj, AddDeviceStatusConYSinArgumentos)
{
    TRelojPrueba r;
    // Without arguments the text is kept as given, "%" included. With arguments, %d and %s are
    // filled in order.
    r.Reloj.AddDeviceStatus(QStringLiteral("100% listo"));
    r.Reloj.AddDeviceStatus(QStringLiteral("Se elimino la foto de %d (%s)"), {15, QStringLiteral("Ana")});
    EXPECT_EQ(r.Estado(), (QStringList{QStringLiteral("100% listo"),
                                       QStringLiteral("Se elimino la foto de 15 (Ana)")}));
}

TEST(Reloj, ElAvisoDeCambioLlegaPorCadaLineaYAlVaciarUnaListaConLineas)
{
    TRelojPrueba r;
    QStringList vistos;
    int avisos = 0;
    // The callback gets the DeviceStatus list itself, not a copy of its lines.
    r.Reloj.SetOnDeviceStatusChange([&](const TListaEstado& ASender) {
        ++avisos;
        EXPECT_EQ(&ASender, &r.Reloj.DeviceStatus());
        vistos = ASender.Lineas();
    });
    // On a clock that refuses everything the report is made of error lines only.
    r.Reloj.ReadDeviceStatus();
    EXPECT_EQ(avisos, 19);  // the list was empty: emptying it is no change
    // The last notice already sees the full report, so every line passed through the callback.
    EXPECT_EQ(vistos, r.Estado());

    avisos = 0;
    r.Reloj.ReadDeviceStatus();
    EXPECT_EQ(avisos, 20);  // emptied while it held lines, then 19 lines
    // An empty callback stops the notices, as the unchanged count after the next line proves.
    r.Reloj.SetOnDeviceStatusChange({});
    r.Reloj.AddDeviceStatus(QStringLiteral("sin aviso"));
    EXPECT_EQ(avisos, 20);
}

TEST(Reloj, MostrarErrorLlegaAlOperadorEnUnaCajaDeError)
{
    TRelojPrueba r;
    ASSERT_TRUE(r.Reloj.Conectar());
    // Uploading a path that does not exist fails and leaves some error code. The test reads that
    // code back instead of fixing one in advance.
    ASSERT_FALSE(r.Reloj.SubirArchivo(QStringLiteral("/no/existe.jpg")));
    const int codigo = r.Reloj.ErrorCode();
    const QString texto = TReloj::ErrorMsg(codigo);

    // Each box reads "Ocurrio un detalle en el reloj ", then the formatted text, then ":
    // code-text". Called with no text, the default already holds the prefix and the code-text
    // pair, so both appear twice.
    r.Reloj.MostrarError(QStringLiteral("Eliminar foto"));
    r.Reloj.MostrarError(QStringLiteral("Eliminar foto %d de %s"), {15, QStringLiteral("Ana")});
    r.Reloj.MostrarError();
    const QString cola = QStringLiteral(": %1-%2").arg(codigo).arg(texto);
    EXPECT_EQ(r.Seam->Textos(),
              (QStringList{QStringLiteral("Ocurrio un detalle en el reloj Eliminar foto") + cola,
                           QStringLiteral("Ocurrio un detalle en el reloj Eliminar foto 15 de Ana") + cola,
                           QStringLiteral("Ocurrio un detalle en el reloj Ocurrio un detalle en el reloj %1-%2")
                                   .arg(codigo).arg(texto) + cola}));
    // Every box, whichever overload made it, carries the same flags and title.
    for (const auto& caja : r.Seam->Cajas) {
        EXPECT_EQ(caja.Flags, 16);
        EXPECT_EQ(caja.Titulo, QStringLiteral("Quil Client"));
    }
}
