#include "app/aplicacionquil.h"
#include "common/errores.h"
#include "common/mensajes.h"
#include "seamprueba.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

// A handler that throws, reached through the application object's event delivery. (A real
// click or key press reaches the same report, but unwinding through Qt's input-event delivery
// strands a few bytes of the event, which the leak checker of the sanitizer build reports; a
// queued click crosses no such code.)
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

    for (int i = 0; i < 2; ++i) {
        QMetaObject::invokeMethod(&boton, &QPushButton::click, Qt::QueuedConnection);
        QApplication::processEvents();
    }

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

// The windows were drawn in Segoe UI at 9 points, the Windows interface font: the client sets
// it there; elsewhere the desktop's own font stays, and the layouts make room for it.
TEST(LetraInterfaz, SegoeUIEnWindowsYLaDelEscritorioEnLosDemas)
{
#ifdef Q_OS_WIN
    EXPECT_EQ(QApplication::font().families().value(0), "Segoe UI");
    EXPECT_GE(QApplication::font().pointSizeF(), 9.0);
#else
    EXPECT_NE(QApplication::font().families().value(0), "Segoe UI");
#endif
}
