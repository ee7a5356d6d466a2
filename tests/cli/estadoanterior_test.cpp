// The state file of earlier versions, which an upgrade takes over once: what it holds is read
// as written, and a file that was damaged or edited is refused instead of being taken for an
// empty one (which would collect and send everything again).
#include "cli/estadoanterior.h"
#include "clock/sdk/estadoreloj.h"
#include "common/errores.h"

#include <gtest/gtest.h>

namespace {

// One sent file sits in "archivos" and the unsent one under "pendiente". The second punch key
// quotes a code that holds a comma, so reading it back shows that the quotes are removed and the
// comma inside them does not split the fields.
TEST(EstadoAnterior, LeeArchivosEnviadosYPendiente)
{
    const TEstadoAnterior estado = TEstadoAnterior::Leer(
        R"({"formato":1,"reloj":"Planta norte","archivos":[{"nombre":"a.fds","enviado":true,)"
        R"("marcaciones":["1,1,0,2023,7,1,8,0,0,0","\"Ana, P\",1,0,2023,7,1,8,0,0,7"]}],)"
        R"("pendiente":{"nombre":"b.fds","enviado":false,"marcaciones":["3,1,0,2023,7,2,8,0,0,0"]}})");
    EXPECT_EQ(estado.Descripcion, "Planta norte");
    ASSERT_EQ(estado.Archivos.size(), 1u);
    EXPECT_TRUE(estado.Archivos[0].Enviado);
    ASSERT_TRUE(estado.Pendiente);
    EXPECT_EQ(estado.Pendiente->Nombre, "b.fds");
    // Claves keeps the order of "marcaciones", so index 1 is the quoted key. Of its ten fields,
    // the code comes first, then 2023, 7, 1 and 8 land in Year, Mes, Dia and Hora, and the last
    // field, 7, becomes WorkCode.
    const TMarcacion m = MarcacionDeClave(estado.Archivos[0].Claves[1]);
    EXPECT_EQ(m.Codigo, "Ana, P");
    EXPECT_EQ(QList<int>({m.Year, m.Mes, m.Dia, m.Hora, m.WorkCode}), QList<int>({2023, 7, 1, 8, 7}));
}

// Every case must throw EConvertError instead of giving an empty state: empty or cut-off text, a
// top-level array, formato 2, a missing "reloj" or "archivos", file names that are empty or
// contain ".." or a backslash, a missing "enviado", punches that are not strings or are empty, a
// file entry that is not an object, and a "pendiente" set to null.
TEST(EstadoAnterior, RechazaLoQueNoEscribio)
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
        EXPECT_THROW(TEstadoAnterior::Leer(caso), EConvertError) << caso;
    // A key must have exactly ten fields, with numbers where numbers go. Nine fields, eleven
    // fields, or a word in the month position are all refused.
    for (const char* clave : {"1,1,0,2023,7,1,8,0,0", "1,1,0,2023,7,1,8,0,0,0,0", "1,1,0,2023,siete,1,8,0,0,0"})
        EXPECT_THROW(MarcacionDeClave(clave), EConvertError) << clave;
}

}  // namespace
