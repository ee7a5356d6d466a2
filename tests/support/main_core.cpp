// Test entry for programs without windows: a QCoreApplication, so that the executable's
// path and Qt's event loop are there.
#include "common/expresionessinjit.h"
#include "entornoprueba.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ExpresionesRegularesSinJit();
    FijarEntornoPruebas();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
