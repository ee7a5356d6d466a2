#include "app/aplicacionquil.h"
#include "common/errores.h"
#include "common/mensajes.h"
#include "seamprueba.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

// A handler that throws, reached the way an operator reaches it: a real click on a real
// button, delivered through the application object.
TEST(ReporteGeneral, UnManejadorQueLanzaSeInformaYElProgramaSigue)
{
    TSeamPruebaInstalado seam;
    EstablecerTituloAplicacion(QStringLiteral("Quil Client"));
    QPushButton boton(QStringLiteral("Guardar"));
    int clics = 0;
    QObject::connect(&boton, &QPushButton::clicked, [&] {
        ++clics;
        CursorEspera();
        throw EError(QStringLiteral("No se pudo crear el archivo"), QStringLiteral("EFCreateError"));
    });
    boton.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&boton));

    QTest::mouseClick(&boton, Qt::LeftButton);
    QTest::mouseClick(&boton, Qt::LeftButton);

    EXPECT_EQ(clics, 2);
    ASSERT_EQ(seam->Cajas.size(), 2);
    EXPECT_EQ(seam->Cajas[0].Flags, mbError);
    EXPECT_EQ(seam->Cajas[0].Titulo, "Quil Client");
    EXPECT_TRUE(seam->Cajas[0].Texto.contains("\"No se pudo crear el archivo\""));
    EXPECT_TRUE(seam->Cajas[0].Texto.endsWith("Clase: EFCreateError"));
    // The busy cursor the handler left on is released before the report.
    ASSERT_FALSE(seam->Cursores.isEmpty());
    EXPECT_FALSE(seam->Cursores.last());
}

TEST(ReporteGeneral, UnErrorQueNoEsDelProgramaTambien)
{
    TSeamPruebaInstalado seam;
    QObject receptor;
    QMetaObject::invokeMethod(&receptor, [] { throw std::runtime_error("vector::at"); }, Qt::QueuedConnection);
    QApplication::processEvents();
    ASSERT_EQ(seam->Cajas.size(), 1);
    EXPECT_TRUE(seam->Cajas[0].Texto.contains("\"vector::at\""));
}
