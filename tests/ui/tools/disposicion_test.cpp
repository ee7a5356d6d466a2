/*
 * Checks the tools windows against their designed geometry. The options and log windows place a
 * content area above a 45-pixel button row. The web connection frame has a label column and fields
 * that stretch, and the about window stacks its rows in order. Each window is shown and exposed
 * before it is measured, and Lugar maps each named control into window coordinates. Pictures are
 * saved only when QUIL_CAPTURAS is set.
 */
#include "moduloprueba.h"
#include "ui/tools/fraconexionweb.h"
#include "ui/tools/frmacercade.h"
#include "ui/tools/frmlog.h"
#include "ui/tools/frmopciones.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {
// With QUIL_CAPTURAS naming a folder, each window shown here is also saved there as a PNG,
// so that anyone can look at them (run under Xvfb with QT_QPA_PLATFORM=xcb for real fonts).
void Capturar(QWidget& ventana, const QString& nombre)
{
    const QString carpeta = qEnvironmentVariable("QUIL_CAPTURAS");
    if (carpeta.isEmpty())
        return;
    // mkpath creates the folder, along with any missing parents, before the picture is saved into
    // it.
    QDir().mkpath(carpeta);
    ventana.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

void Mostrar(QWidget& ventana)
{
    ventana.show();
    // Geometry is read only after the window is exposed, once the layout has placed its controls.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
}

// Shows the window as designed, saves its picture and checks its client size.
void MostrarDisenada(QWidget& ventana, const QString& nombre, QSize tamano)
{
    Mostrar(ventana);
    Capturar(ventana, nombre);
    EXPECT_EQ(ventana.size(), tamano);
}

template <typename T = QWidget>
QRect Lugar(const QWidget& ventana, const char* nombre)
{
    auto* control = ventana.findChild<T*>(nombre);
    // A control that is not found gives an empty rectangle, so the comparison fails instead of
    // dereferencing null.
    return control ? QRect(control->mapTo(&ventana, QPoint(0, 0)), control->size()) : QRect();
}
}  // namespace

using Disposicion = ConModulo;

TEST_F(Disposicion, OpcionesTamanoDisenadoPestanaYBotonesAbajoALaDerecha)
{
    TfrmOpciones ventana;
    MostrarDisenada(ventana, "frmOpciones", QSize(624, 441));
    // The tab area fills the full width and everything above the 45-pixel button row.
    EXPECT_EQ(Lugar(ventana, "pclMain"), QRect(0, 0, 624, 441 - 45));
    const QRect aceptar = Lugar(ventana, "btnAceptar"), cancelar = Lugar(ventana, "btnCancelar");
    EXPECT_GT(aceptar.top(), 441 - 45);
    EXPECT_EQ(aceptar.top(), cancelar.top());
    EXPECT_LT(aceptar.right(), cancelar.left());
    // right() is left + width - 1, so 624 - 8 - 1 means an 8-pixel margin from the window's right
    // edge.
    EXPECT_EQ(cancelar.right(), 624 - 8 - 1);
    EXPECT_EQ(ventana.findChild<QTabWidget*>("pclMain")->tabText(0), "Conexión con servidor web");
    // The designed size is where it starts: the window may grow, the buttons keep their row.
    ventana.resize(800, 600);
    // processEvents lets the layout react to the resize before anything is measured again.
    QApplication::processEvents();
    EXPECT_EQ(Lugar(ventana, "pclMain"), QRect(0, 0, 800, 600 - 45));
    EXPECT_EQ(Lugar(ventana, "btnCancelar").right(), 800 - 8 - 1);
}

TEST_F(Disposicion, ConexionWebEtiquetasEnColumnaYCamposQueSeEstiran)
{
    TfraConexionWeb frame;
    frame.resize(451, 305);
    Mostrar(frame);
    const char* etiquetas[] = {"lblServidor", "lblPuerto", "lblUID"};
    const char* campos[] = {"edServidor", "edPuerto", "edUID"};
    const int alturas[] = {16, 56, 96};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(etiquetas[i]);
        const QRect etiqueta = Lugar(frame, etiquetas[i]), campo = Lugar(frame, campos[i]);
        // The text top is taken as the label's centre minus half a line height, so any padding in
        // the label's box does not matter. The designed tops are 16, 56 and 96, 40 pixels apart.
        const int arribaDelTexto = etiqueta.center().y() - frame.fontMetrics().height() / 2;
        EXPECT_NEAR(arribaDelTexto, alturas[i], 3);
        EXPECT_GE(campo.left(), 81);
        // Each field must start past the end of its label's text, so no text lies under a field.
        EXPECT_GT(campo.left(), etiqueta.left() + frame.fontMetrics().horizontalAdvance(
                                                     frame.findChild<QLabel*>(etiquetas[i])->text()));
        // Centres within 1 pixel of each other show that the label and its field share a row.
        EXPECT_NEAR(campo.center().y(), etiqueta.center().y(), 1);
    }
    const int ancho = frame.findChild<QLineEdit*>("edServidor")->width();
    frame.resize(651, 305);
    QApplication::processEvents();
    for (const char* campo : campos)
        EXPECT_EQ(frame.findChild<QLineEdit*>(campo)->width(), ancho + 200) << campo;
}

TEST_F(Disposicion, BitacoraTextoArribaGuardarALaIzquierdaYCerrarALaDerecha)
{
    TfrmLog ventana;
    ventana.SetLog({"Empleado 1: enviado al servidor", "Empleado 2: ya existia, sobreescrito",
                    "Sincronización terminada"});
    MostrarDisenada(ventana, "frmLog", QSize(624, 441));
    EXPECT_EQ(Lugar(ventana, "memLog"), QRect(0, 0, 624, 441 - 45));
    const QRect guardar = Lugar(ventana, "btnGuardar"), cerrar = Lugar(ventana, "btnCancelar");
    EXPECT_EQ(guardar.left(), 8);
    EXPECT_EQ(cerrar.right(), 624 - 8 - 1);
    EXPECT_EQ(guardar.top(), cerrar.top());
    EXPECT_EQ(ventana.findChild<QPushButton*>("btnCancelar")->text(), "Cerrar");
    // Sizeable: the text grows with the window, the buttons keep to the corners.
    ventana.resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(Lugar(ventana, "memLog"), QRect(0, 0, 800, 600 - 45));
    EXPECT_EQ(Lugar(ventana, "btnCancelar").right(), 800 - 8 - 1);
}

TEST_F(Disposicion, AcercaDeLogoArribaYFilaInferiorConVersion)
{
    TfrmAcercaDe ventana;
    MostrarDisenada(ventana, "frmAcercaDe", QSize(572, 247));
    // The logo has 8-pixel side margins and sits 16 pixels from the top, 100 high: at a width of
    // 572 it is 556 wide.
    EXPECT_EQ(Lugar(ventana, "imgLogo"), QRect(8, 16, 572 - 16, 100));
    const int arriba[] = {Lugar(ventana, "imgLogo").bottom(), Lugar(ventana, "lblDescription").top(),
                          Lugar(ventana, "lblProducto").top(), Lugar(ventana, "Label1").top()};
    // The logo bottom, description, product name and bottom row must come in top-to-bottom order.
    EXPECT_TRUE(std::is_sorted(std::begin(arriba), std::end(arriba)));
    const QRect desarrollado = Lugar(ventana, "Label1"), empresa = Lugar(ventana, "lblEmpresa"),
                version = Lugar(ventana, "lblVersion"), cerrar = Lugar(ventana, "btnCerrar");
    EXPECT_LT(desarrollado.right(), empresa.left());
    EXPECT_LT(empresa.right(), version.left());
    EXPECT_LT(version.right(), cerrar.left());
    EXPECT_EQ(cerrar.right(), 572 - 8 - 1);
    // Drawn at 15 and 19 pixels beside the window's 12, whatever the window's font.
    const qreal letra = ventana.font().pointSizeF();
    // These are ratios of the window font: a 12-point window gives 15 and 19 points, and a 9-point
    // window gives 11.25 and 14.25.
    EXPECT_DOUBLE_EQ(ventana.findChild<QLabel*>("lblDescription")->font().pointSizeF(), letra * 15 / 12);
    EXPECT_DOUBLE_EQ(ventana.findChild<QLabel*>("lblProducto")->font().pointSizeF(), letra * 19 / 12);
    EXPECT_EQ(ventana.findChild<QLabel*>("lblVersion")->font(), ventana.font());
}
