// The one command-line reader of quil-cli and the emulators: what the emulators ask of it
// beyond quil-cli (whose own lines its tests run): options given again, one-letter aliases,
// a command that may be left out, and a program without commands.
#include "common/lineaordenes.h"
#include "qtgtest.h"

#include <gtest/gtest.h>

namespace {
// The grammar is shaped like an emulator's: listen and fail may be given more than once, help
// answers to -h, and the one command add-clock takes IP and PUERTO but may be left out.
TGramaticaLinea Emulador()
{
    TGramaticaLinea g;
    g.Generales = {{QStringLiteral("listen"), QStringLiteral("DIR:PUERTO"), {}, true},
                   {QStringLiteral("fail"), QStringLiteral("OP=CODE"), {}, true},
                   {QStringLiteral("db"), QStringLiteral("ARCHIVO"), {}},
                   {QStringLiteral("dump"), {}, {}},
                   {QStringLiteral("help"), {}, {}, false, QLatin1Char('h')}};
    g.Ordenes = {{QStringLiteral("add-clock"), {QStringLiteral("IP"), QStringLiteral("PUERTO")}, {}}};
    g.OrdenOpcional = true;
    return g;
}

// When AConOrdenes is false the command list is emptied, giving a program with no commands, where
// any positional word is extra.
TLineaLeida Leer(const QStringList& AArgumentos, bool AConOrdenes = true)
{
    TGramaticaLinea g = Emulador();
    if (!AConOrdenes)
        g.Ordenes.clear();
    return LeerLineaOrdenes(AArgumentos, g);
}
}  // namespace

TEST(LineaOrdenes, UnaOpcionRepetibleGuardaCadaValorYLaUltimaManda)
{
    // --fail=X=1 splits at the first '=', so the value keeps its own '='. No command is given,
    // hence Orden -1.
    const TLineaLeida l = Leer({"--listen", "a:1", "--fail=X=1", "--listen", "b:2", "--fail", "Y=2"});
    EXPECT_EQ(l.Valor("listen"), "b:2");
    EXPECT_EQ(l.Valores("fail"), QStringList({"X=1", "Y=2"}));
    EXPECT_EQ(l.Orden, -1);
}

TEST(LineaOrdenes, LaOrdenPuedeFaltarYElAliasPideAyuda)
{
    // Options come before the command, and Argumentos holds only the command's positional values,
    // in order.
    EXPECT_EQ(Leer({"--db", "x", "add-clock", "1.2.3.4", "80"}).Argumentos, QStringList({"1.2.3.4", "80"}));
    // Help is reported without a throw even though an unknown option follows it.
    EXPECT_TRUE(Leer({"-h", "--bogus"}).Ayuda);
}

TEST(LineaOrdenes, CadaErrorDiceSuTipoYLaPalabra)
{
    using T = EUsoLinea::TTipo;
    struct TCaso {
        QStringList Argumentos;
        bool ConOrdenes;
        T Tipo;
        const char* Palabra;
        const char* Mensaje;
    };
    // Each error names its word: the option without its dashes, the command, the extra argument,
    // or for a missing argument the grammar's name for it, here PUERTO.
    const TCaso casos[] = {
        {{"--bogus"}, true, T::OpcionDesconocida, "bogus", "Opción desconocida: --bogus"},
        {{"-x"}, true, T::OpcionDesconocida, "x", "Opción desconocida: -x"},
        {{"--db"}, true, T::FaltaValor, "db", "Falta el valor de --db (ARCHIVO)"},
        {{"--dump=1"}, true, T::ValorDeMas, "dump", "--dump no lleva valor"},
        {{"--db", "a", "--db", "b"}, true, T::OpcionRepetida, "db", "--db se dio más de una vez"},
        {{"serve"}, true, T::OrdenDesconocida, "serve", "Orden desconocida: serve"},
        {{"add-clock", "1.2.3.4"}, true, T::FaltaArgumento, "PUERTO", "Falta PUERTO"},
        {{"foo"}, false, T::ArgumentoDeMas, "foo", "Argumento de más: foo"},
    };
    for (const TCaso& c : casos) {
        try {
            Leer(c.Argumentos, c.ConOrdenes);
            // This runs only when nothing was thrown, and the expected message identifies the
            // case.
            ADD_FAILURE() << c.Mensaje;
        } catch (const EUsoLinea& e) {
            EXPECT_EQ(e.Tipo(), c.Tipo) << c.Mensaje;
            EXPECT_EQ(e.Palabra(), QString::fromUtf8(c.Palabra)) << c.Mensaje;
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Mensaje));
        }
    }
}
