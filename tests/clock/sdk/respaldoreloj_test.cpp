/*
 * Checks that a backup written by CodificarRespaldo decodes back to an equal clock state. It also
 * checks that damaged, foreign or rule-breaking files are rejected with a specific code. Corrupt
 * bodies are rebuilt with SinCrc and ConCrc so that each case gets past the CRC check and reaches
 * the check it aims at. Every rejected file must leave the target state as it was.
 */
#include "clock/sdk/binario.h"
#include "clock/sdk/registrosreloj.h"
#include "clock/sdk/respaldoreloj.h"
#include "qtgtest.h"

#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {
// Fills every part of the state with awkward values so the round trip covers them all.
TEstadoReloj EstadoCompleto()
{
    TEstadoReloj e = TEstadoReloj::Nuevo(12);
    // -3600 * 26 is -93600 seconds, an offset of more than a whole day.
    e.DesfaseSegundos = -3600 * 26;
    e.Verano = {1, QStringLiteral("03-10 02:00"), QStringLiteral("11-03 02:00")};
    // The name holds a comma, quotes and an accent, and the password holds a blank, so text
    // encoding is exercised.
    e.Usuarios.push_back({QStringLiteral("007"), QStringLiteral("Ana, \"la\" Pérez"), QStringLiteral("p w"), 3, true,
                          QStringLiteral("0012345"), 0b101, true});
    e.Usuarios.push_back({QStringLiteral("8"), QStringLiteral("Luis"), {}, 0, false, {}, 0, false});
    // The last field is 2147483647, the largest signed 32-bit value, so the round trip must not
    // truncate it.
    e.Marcaciones.push_back({QStringLiteral("007"), 15, 5, 2024, 3, 10, 2, 30, 0, 2147483647});
    e.Operaciones.push_back({12, 0, 4, 1, 2, 6, 3, {2024, 3, 5, 7, 8, 9}});
    e.Archivos[QStringLiteral("007.jpg")] = QByteArray("\xFF\xD8\xFF", 3);
    // A zero-length file checks that empty contents survive as well.
    e.Archivos[QStringLiteral("vacio.txt")] = QByteArray();
    return e;
}

// Rewrites the CRC at the end, so that a test reaches the checks behind it.
QByteArray ConCrc(QByteArray ACuerpo)
{
    // The CRC covers every byte of the body and is written after it, so callers pass a body that
    // SinCrc has already stripped.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(ACuerpo.constData()),
                            static_cast<uInt>(ACuerpo.size()));
    TEscritorBinario(ACuerpo).U32(static_cast<quint32>(crc));
    return ACuerpo;
}

QByteArray SinCrc(const QByteArray& AArchivo)
{
    // Drops the four trailing CRC bytes, so a test can edit the body before ConCrc adds a fresh
    // CRC.
    return AArchivo.left(AArchivo.size() - 4);
}
}  // namespace

TEST(RespaldoReloj, IdaYVuelta)
{
    const TEstadoReloj original = EstadoCompleto();
    TEstadoReloj leido;
    ASSERT_EQ(DecodificarRespaldo(CodificarRespaldo(original), leido), 0);
    EXPECT_TRUE(leido == original);
}

TEST(RespaldoReloj, ArchivosDanadosOInvalidos)
{
    const QByteArray bueno = CodificarRespaldo(EstadoCompleto());
    auto cambiarUsuarios = [](std::function<void(TEstadoReloj&)> ACambio) {
        TEstadoReloj e = EstadoCompleto();
        ACambio(e);
        return CodificarRespaldo(e);
    };
    QByteArray otraVersion = SinCrc(bueno);
    // The "another version" case relies on byte 8 being the format version; writing 2 there must
    // be rejected.
    otraVersion[8] = 2;
    QByteArray cuentaEnorme = SinCrc(bueno);
    // The user count follows the fixed part; find it by writing a clock without users.
    TEstadoReloj sinUsuarios = EstadoCompleto();
    sinUsuarios.Usuarios.clear();
    sinUsuarios.Marcaciones.clear();
    sinUsuarios.Operaciones.clear();
    sinUsuarios.Archivos.clear();
    // With all four lists empty, each list writes only a 4-byte count of zero, so the user count
    // starts 16 bytes before the 4-byte CRC. For an encoded size of N, that is N - 20.
    const qsizetype posicionUsuarios = CodificarRespaldo(sinUsuarios).size() - 4 - 16;
    QByteArray usuariosDeMas = SinCrc(bueno);
    // 40000 users fit in the bytes but exceed the clock's capacity, so this case must fail with -4
    // rather than with a format code.
    usuariosDeMas.replace(posicionUsuarios, 4, QByteArray("\x40\x9c\x00\x00", 4));  // 40000
    cuentaEnorme.replace(posicionUsuarios, 4, QByteArray("\x10\x27\x00\x00", 4));  // 10000 > bytes left

    struct TCaso {
        const char* Nombre;
        QByteArray Archivo;
        int Codigo;
    };
    // Format and structure failures share -4985, CRC mismatches share -13012, and content that
    // breaks a clock rule shares -4996.
    const TCaso casos[] = {
        {"empty", QByteArray(), -4985},
        {"another file", QByteArray("PK\x03\x04 a zip, not a backup"), -4985},
        {"one bit changed", [&] { QByteArray b = bueno; b[40] = static_cast<char>(b[40] ^ 1); return b; }(), -13012},
        {"cut short", bueno.left(bueno.size() - 10), -13012},
        {"another version", ConCrc(otraVersion), -4985},
        {"bytes left over", ConCrc(SinCrc(bueno) + "xx"), -4985},
        {"count beyond the bytes", ConCrc(cuentaEnorme), -4985},
        {"more users than the clock holds", ConCrc(usuariosDeMas), -4},
        {"a user twice", cambiarUsuarios([](TEstadoReloj& e) { e.Usuarios.push_back(e.Usuarios.front()); }), -4996},
        {"a punch on 30 February", cambiarUsuarios([](TEstadoReloj& e) { e.Marcaciones[0].Dia = 30; e.Marcaciones[0].Mes = 2; }), -4996},
        {"machine number 0", cambiarUsuarios([](TEstadoReloj& e) { e.Parametros[2] = 0; }), -4996},
        {"daylight saving text", cambiarUsuarios([](TEstadoReloj& e) { e.Verano.Inicio = QStringLiteral("marzo"); }), -4996},
        {"file name with a path", cambiarUsuarios([](TEstadoReloj& e) { e.Archivos[QStringLiteral("../x.jpg")] = "x"; }), -4996},
    };
    for (const TCaso& c : casos) {
        // Nuevo(99) sets the machine number, Parametros[2], to 99, so a decode that partly wrote
        // into the target would show up on that field.
        TEstadoReloj destino = TEstadoReloj::Nuevo(99);
        EXPECT_EQ(DecodificarRespaldo(c.Archivo, destino), c.Codigo) << c.Nombre;
        EXPECT_EQ(destino.Parametros[2], 99) << c.Nombre << ": the target must stay untouched";
    }
}
