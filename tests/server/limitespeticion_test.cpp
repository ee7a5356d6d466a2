#include "server/limitespeticion.h"

#include <gtest/gtest.h>

namespace {

// The rule as shipped: a minute for any request, plus the body's time at 16 KiB/s.
TEST(LimitesPeticion, PlazoSegunElCuerpo)
{
    const struct {
        qint64 Bytes;
        qint64 Milisegundos;
    } casos[] = {
        {0, 60000},
        {1, 60001},
        {16 * 1024, 61000},
        {1024 * 1024, 124000},
        {64LL * 1024 * 1024, 60000 + 4096000},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PlazoPeticion(TLimitesPeticion(), c.Bytes), c.Milisegundos) << c.Bytes << " bytes";
    EXPECT_EQ(PlazoBytes(TLimitesPeticion(), 0), 0);
    EXPECT_EQ(TLimitesPeticion().MaximoRespuesta, 256LL * 1024 * 1024);
}

} // namespace
