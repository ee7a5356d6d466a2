/*
 * Checks the about window. It shows the version information of the running program, or of a file
 * it is given, and falls back to "Value Not Available" when there is none. It shows a 400x100 logo
 * with transparent corners, and the main menu opens it modal over the main window, where Escape
 * closes it.
 */
#include "app/frmmain.h"
#include "moduloprueba.h"
#include "ui/tools/frmacercade.h"
#include "ventanamodal.h"

#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QTest>

namespace {
QString Texto(const QWidget& ventana, const char* nombre)
{
    auto* etiqueta = ventana.findChild<QLabel*>(nombre);
    // A missing label yields a text naming it, so a failed check shows which label was absent.
    return etiqueta ? etiqueta->text() : QStringLiteral("<sin %1>").arg(QLatin1String(nombre));
}
}  // namespace

using AcercaDe = ConModulo;

// Every test program carries the same kind of version information as the client.
TEST_F(AcercaDe, MuestraLaInformacionDeVersionDelProgramaEnEjecucion)
{
    TfrmAcercaDe ventana;
    EXPECT_EQ(Texto(ventana, "lblProducto"), "Quil Tests");
    EXPECT_EQ(Texto(ventana, "lblDescription"), "Pruebas de Quil");
    EXPECT_EQ(Texto(ventana, "lblEmpresa"), "Quil");
    EXPECT_EQ(Texto(ventana, "Label1"), "Desarrollado por");
    EXPECT_EQ(Texto(ventana, "lblVersion"), "v1.0.0.70");
}

TEST_F(AcercaDe, UnArchivoSinInformacionDeVersionMuestraValueNotAvailable)
{
    QFile sinVersion(FDir.Ruta("sin_version"));
    ASSERT_TRUE(sinVersion.open(QIODevice::WriteOnly));
    // This file exists and can be read, but it carries no version information.
    sinVersion.write("\x7F" "ELF no es un ejecutable");
    sinVersion.close();
    // The same fallback applies to a file without version data, a file that does not exist and an
    // empty name.
    for (const QString& archivo : {sinVersion.fileName(), FDir.Ruta("no existe"), QString()}) {
        SCOPED_TRACE(archivo.toStdString());
        TfrmAcercaDe ventana(nullptr, archivo);
        EXPECT_EQ(Texto(ventana, "lblProducto"), "Value Not Available");
        EXPECT_EQ(Texto(ventana, "lblDescription"), "Value Not Available");
        EXPECT_EQ(Texto(ventana, "lblEmpresa"), "Value Not Available");
        // The version label keeps its "v" prefix even in front of the fallback text.
        EXPECT_EQ(Texto(ventana, "lblVersion"), "vValue Not Available");
    }
}

TEST_F(AcercaDe, ElLogoEsUnPngDe400x100ConTransparencia)
{
    QImageReader lector(":/herramientas/logo_quil.png");
    EXPECT_EQ(lector.format(), "png");
    TfrmAcercaDe ventana;
    const QPixmap logo = ventana.findChild<QLabel*>("imgLogo")->pixmap();
    ASSERT_EQ(logo.size(), QSize(400, 100));
    const QImage imagen = logo.toImage();
    EXPECT_TRUE(imagen.hasAlphaChannel());
    // The corners are fully transparent, while a point inside the drawing is fully opaque.
    EXPECT_EQ(qAlpha(imagen.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(imagen.pixel(399, 99)), 0);
    EXPECT_EQ(qAlpha(imagen.pixel(99, 50)), 255);  // the hub of the clock face
}

TEST_F(AcercaDe, ElMenuLaAbreModalYEscapeLaCierra)
{
    TfrmMain principal;
    // The check runs when the modal window opens, while mnAcercaDeClick is still inside its call.
    TAlAbrirse<TfrmAcercaDe> alAbrirse([&](TfrmAcercaDe& v) {
        EXPECT_EQ(v.parentWidget(), &principal);
        EXPECT_EQ(v.windowTitle(), "Acerca de Quil Client");
        QTest::keyClick(&v, Qt::Key_Escape);
        EXPECT_FALSE(v.isVisible());
    });
    principal.mnAcercaDeClick();
    EXPECT_TRUE(alAbrirse.Abierta());
    // Once closed, no about window remains as a child of the main window.
    EXPECT_EQ(principal.findChild<TfrmAcercaDe*>(), nullptr);
}
