// The collection state: what it remembers survives writing and reading back, and a state
// file that was damaged or edited is refused instead of being taken for an empty one.
#include "cli/estadorecoleccion.h"
#include "clock/registroasistencia.h"
#include "common/errores.h"

#include <gtest/gtest.h>

namespace {

TMarcacionLeida Marcacion(const QString& ACodigo, int ADia, int AWorkCode = 0)
{
    TMarcacionLeida m;
    m.Codigo = ACodigo;
    m.Verify = 1;
    m.Year = 2023;
    m.Mes = 7;
    m.Dia = ADia;
    m.Hora = 8;
    m.WorkCode = AWorkCode;
    return m;
}

TEST(EstadoRecoleccion, LaClaveDistingueCadaValorDeLaMarcacionYCitaElCodigo)
{
    EXPECT_EQ(TEstadoRecoleccion::Clave(Marcacion("15", 31, 7)), "15,1,0,2023,7,31,8,0,0,7");
    EXPECT_EQ(TEstadoRecoleccion::Clave(Marcacion("Ana, P", 1)), "\"Ana, P\",1,0,2023,7,1,8,0,0,0");
    EXPECT_NE(TEstadoRecoleccion::Clave(Marcacion("1", 1)), TEstadoRecoleccion::Clave(Marcacion("1", 1, 1)));
}

TEST(EstadoRecoleccion, LoEscritoSeLeeIgualConArchivosEnviadosYPendiente)
{
    TEstadoRecoleccion estado("Planta norte");
    const QString a = TEstadoRecoleccion::Clave(Marcacion("1", 1));
    const QString b = TEstadoRecoleccion::Clave(Marcacion("2", 1));
    const QString c = TEstadoRecoleccion::Clave(Marcacion("3", 2));
    estado.SetPendiente("Planta norte al 2023 07 01 09 00 00.fds", {a, b});
    estado.ConfirmarPendiente();
    estado.MarcarEnviado(0);
    estado.SetPendiente("Planta norte al 2023 07 02 09 00 00.fds", {c});

    const TEstadoRecoleccion leido = TEstadoRecoleccion::Leer(estado.Escribir());
    EXPECT_EQ(leido.Descripcion(), "Planta norte");
    EXPECT_TRUE(leido.Enviada(a));
    EXPECT_TRUE(leido.Enviada(b));
    EXPECT_FALSE(leido.Recogida(c));
    ASSERT_TRUE(leido.HayPendiente());
    EXPECT_EQ(leido.Pendiente().Claves, QStringList{c});
    EXPECT_TRUE(leido.ArchivosSinEnviar().empty());
    EXPECT_EQ(leido.Escribir(), estado.Escribir());
}

TEST(EstadoRecoleccion, UnaMarcacionRecogidaSigueEnSuPrimerArchivo)
{
    TEstadoRecoleccion estado("x");
    const QString a = TEstadoRecoleccion::Clave(Marcacion("1", 1));
    estado.SetPendiente("uno.fds", {a});
    estado.ConfirmarPendiente();
    estado.MarcarEnviado(0);
    estado.SetPendiente("dos.fds", {a});
    estado.ConfirmarPendiente();
    EXPECT_TRUE(estado.Enviada(a));
    EXPECT_EQ(estado.TotalRecogidas(), 1);
    EXPECT_EQ(estado.ArchivosSinEnviar(), std::vector<size_t>{1});
}

TEST(EstadoRecoleccion, RechazaLoQueNoEscribio)
{
    const char* casos[] = {
        "",
        "{\"formato\":1,\"reloj\":",
        "[]",
        R"({"formato":2,"reloj":"x","archivos":[]})",
        R"({"formato":1,"archivos":[]})",
        R"({"formato":1,"reloj":"x"})",
        R"({"formato":1,"reloj":"x","archivos":[{"nombre":"../fuera.fds","enviado":false,"marcaciones":[]}]})",
        R"({"formato":1,"reloj":"x","archivos":[{"nombre":"a\\b.fds","enviado":false,"marcaciones":[]}]})",
        R"({"formato":1,"reloj":"x","archivos":[{"nombre":"","enviado":false,"marcaciones":[]}]})",
        R"({"formato":1,"reloj":"x","archivos":[{"nombre":"a.fds","marcaciones":[]}]})",
        R"({"formato":1,"reloj":"x","archivos":[{"nombre":"a.fds","enviado":true,"marcaciones":[1]}]})",
        R"({"formato":1,"reloj":"x","archivos":[{"nombre":"a.fds","enviado":true,"marcaciones":[""]}]})",
        R"({"formato":1,"reloj":"x","archivos":[7]})",
        R"({"formato":1,"reloj":"x","archivos":[],"pendiente":null})",
    };
    for (const char* caso : casos)
        EXPECT_THROW(TEstadoRecoleccion::Leer(caso), EConvertError) << caso;
}

}  // namespace
