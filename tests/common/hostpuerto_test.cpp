// The one reader of "host:port" that the command line, the HTTP client and the emulators share.
#include "common/hostpuerto.h"
#include "qtgtest.h"

#include <gtest/gtest.h>

TEST(HostPuerto, LeeElPuertoTrasElUltimoDosPuntosYQuitaLosCorchetes)
{
    // Each case gives whether a result is expected, then the host and port; Puerto -1 marks an
    // optional port that was left out.
    struct TCaso {
        const char* Texto;
        bool PuertoOpcional;
        bool Leido;
        const char* Host;
        int Puerto;
    };
    // The port is what follows the last colon, so an unbracketed IPv6 address is refused. Brackets
    // are stripped and ports 0 to 65535 are read. A sign, an empty port, trailing characters or a
    // blank in the host are refused.
    const TCaso casos[] = {
        {"192.168.0.20:4370", false, true, "192.168.0.20", 4370},
        {"reloj-1.planta:0", false, true, "reloj-1.planta", 0},
        {"[::1]:65535", false, true, "::1", 65535},
        {":8080", false, true, "", 8080},
        {"%3A%3A1:80", false, true, "%3A%3A1", 80},
        {"servidor", true, true, "servidor", -1},
        {"[::1]", true, true, "::1", -1},
        {"servidor", false, false, "", 0},
        {"::1:4370", false, false, "", 0},
        {"[::1:4370", false, false, "", 0},
        {"[]:4370", false, false, "", 0},
        {"Planta norte:4370", false, false, "", 0},
        {"reloj:65536", false, false, "", 0},
        {"reloj:+80", false, false, "", 0},
        {"reloj:", false, false, "", 0},
        {"reloj:0080x", false, false, "", 0},
    };
    for (const TCaso& c : casos) {
        const std::optional<THostPuerto> leido = LeerHostPuerto(QString::fromUtf8(c.Texto), c.PuertoOpcional);
        // ASSERT ends the test at the first case whose presence differs, so the dereferences below
        // never reach an empty optional.
        ASSERT_EQ(leido.has_value(), c.Leido) << c.Texto;
        if (!leido)
            continue;
        EXPECT_EQ(leido->Host, QString::fromUtf8(c.Host)) << c.Texto;
        EXPECT_EQ(leido->Puerto, c.Puerto) << c.Texto;
    }
}

TEST(HostPuerto, UnHostValidoEsUnaDireccionIPOUnNombreASCII)
{
    for (const char* host : {"127.0.0.1", "::1", "fe80::1", "reloj-1.planta_norte"})
        EXPECT_TRUE(EsHostValido(QString::fromUtf8(host))) << host;
    // "%3A%3A1" is read as a host above yet refused here, so reading a host does not make it
    // valid.
    for (const char* host : {"", "almacén", "a/b", "%3A%3A1"})
        EXPECT_FALSE(EsHostValido(QString::fromUtf8(host))) << host;
}
