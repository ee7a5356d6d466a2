// Test entry for programs that build real windows: the client's own application object, so
// that the general error report is in force, on the platform the environment names
// (offscreen under ctest).
#include "app/aplicacionquil.h"
#include "common/expresionessinjit.h"
#include "entornoprueba.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ExpresionesRegularesSinJit();
    FijarEntornoPruebas();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplicacionQuil app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
