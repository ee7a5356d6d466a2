/*
 * Checks the options window TfrmOpciones over the fresh data module that ConModulo builds. It
 * covers the values the window shows with and without saved settings, what accepting it writes to
 * config.ini and in what order, and which port texts count as numbers. It also covers how a bad
 * port or an unwritable file is reported through the seam's message boxes, that Escape and Cancel
 * write nothing, and how the main window's menu opens it. Each test reaches the window's fields
 * and buttons by object name through the fixture's helpers.
 */
#include "app/frmmain.h"
#include "common/archivotexto.h"
#include "moduloprueba.h"
#include "ui/tools/fraconexionweb.h"
#include "ui/tools/frmopciones.h"
#include "ventanamodal.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {
// Reads a whole file as bytes, or an empty array when it cannot be opened, so a before/after
// comparison also works on a file that is missing.
QByteArray Contenido(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}
}  // namespace

class Opciones : public ConModulo {
protected:
    // Puts values into the module's configuration before a window is built, so the window has
    // saved settings to show.
    void GuardarValores(const QString& ip, int puerto, const QString& uid)
    {
        dmCliente->config().SetIP(ip);
        dmCliente->config().SetPuerto(puerto);
        dmCliente->config().SetUID(uid);
    }
    // Looks a line edit up by object name anywhere under the widget; the tests dereference the
    // result directly, so a renamed field fails by crashing rather than by an expectation.
    static QLineEdit* Campo(QWidget& ventana, const char* nombre)
    {
        return ventana.findChild<QLineEdit*>(QString::fromLatin1(nombre));
    }
    // The port goes in as raw text, so cases that are not numbers can be typed just as the
    // operator would.
    static void Escribir(TfrmOpciones& ventana, const QString& ip, const QString& puerto, const QString& uid)
    {
        Campo(ventana, "edServidor")->setText(ip);
        Campo(ventana, "edPuerto")->setText(puerto);
        Campo(ventana, "edUID")->setText(uid);
    }
    static void Aceptar(TfrmOpciones& ventana)
    {
        ventana.findChild<QPushButton*>("btnAceptar")->click();
    }
};

TEST_F(Opciones, SinConfiguracionMuestraLosValoresPorDefecto)
{
    TfrmOpciones ventana;
    EXPECT_EQ(Campo(ventana, "edServidor")->text(), "127.0.0.1");
    EXPECT_EQ(Campo(ventana, "edPuerto")->text(), "8080");
    EXPECT_EQ(Campo(ventana, "edUID")->text(), "");
    // Building the window only reads settings: with nothing saved, no config.ini appears.
    EXPECT_FALSE(QFile::exists(Ini()));
}

TEST_F(Opciones, MuestraLosValoresGuardadosEnElFrameDeLaPestana)
{
    GuardarValores("10.1.2.3", 9090, "operador");
    TfrmOpciones ventana;
    TfraConexionWeb* frame = ventana.fraConexionWeb();
    // The connection fields live in a frame placed on the tab named tabConexion, and that tab is
    // the first one shown.
    EXPECT_EQ(frame->parentWidget(), ventana.findChild<QWidget*>("tabConexion"));
    EXPECT_EQ(ventana.findChild<QTabWidget*>("pclMain")->currentIndex(), 0);
    EXPECT_EQ(Campo(*frame, "edServidor")->text(), "10.1.2.3");
    EXPECT_EQ(Campo(*frame, "edPuerto")->text(), "9090");
    EXPECT_EQ(Campo(*frame, "edUID")->text(), "operador");
}

TEST_F(Opciones, AceptarGuardaDireccionPuertoYUsuarioEnEseOrden)
{
    TfrmOpciones ventana;
    ventana.show();
    Campo(ventana, "edPuerto")->setText("9090");
    Aceptar(ventana);
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_EQ(ventana.result(), QDialog::Accepted);
    // No message box was raised on a valid save.
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
    // The file holds exactly the section header and three keys in this order; the address and
    // empty user come from the defaults, and only the port was typed.
    EXPECT_EQ(CargarLineas(Ini()), (QStringList{"[rest]", "IP=127.0.0.1", "Puerto=9090", "UID="}));
}

TEST_F(Opciones, PuertosQueSonNumerosEnterosSeGuardan)
{
    const struct {
        const char* texto;
        int puerto;
    } casos[] = {{"0", 0}, {"-1", -1}, {"-8080", -8080}, {"0x1F90", 8080}, {"$1F90", 8080}, {"2147483647", 2147483647}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        TfrmOpciones ventana;
        Escribir(ventana, "servidor.local", caso.texto, "uid7");
        Aceptar(ventana);
        EXPECT_EQ(ventana.result(), QDialog::Accepted);
        EXPECT_EQ(dmCliente->config().Puerto(), caso.puerto);
        EXPECT_EQ(dmCliente->config().IP(), "servidor.local");
        EXPECT_EQ(dmCliente->config().UID(), "uid7");
    }
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
}

TEST_F(Opciones, PuertoQueNoEsNumeroSeRechazaSinGuardarNada)
{
    GuardarValores("10.1.2.3", 9090, "operador");
    const QByteArray antes = Contenido(Ini());
    // Cases include an empty text, an embedded space, a decimal, a value beyond the int range and
    // trailing letters; each one must be refused.
    for (const char* puerto : {"abc", "", "90 90", "9090.5", "99999999999", "8080x"}) {
        SCOPED_TRACE(puerto);
        // Cleared per case, so each case counts only its own message box.
        FSeam->Cajas.clear();
        TfrmOpciones ventana;
        ventana.show();
        Escribir(ventana, "192.168.0.50", puerto, "otro");
        Aceptar(ventana);
        // Exactly one box per refused port, with a fixed text, title and flag value.
        ASSERT_EQ(FSeam->Cajas.size(), 1);
        EXPECT_EQ(FSeam->Cajas[0].Texto, "El puerto debe ser numerico");
        EXPECT_EQ(FSeam->Cajas[0].Titulo, "Quil Client");
        EXPECT_EQ(FSeam->Cajas[0].Flags, 16);
        // The window is no longer shown after the refusal, yet the saved file is byte for byte
        // what it was before.
        EXPECT_FALSE(ventana.isVisible());
        EXPECT_EQ(Contenido(Ini()), antes);
    }
}

TEST_F(Opciones, EscapeYCancelarCierranSinGuardar)
{
    const std::function<void(TfrmOpciones&)> salidas[] = {
        [](TfrmOpciones& v) { QTest::keyClick(Campo(v, "edPuerto"), Qt::Key_Escape); },
        [](TfrmOpciones& v) { v.findChild<QPushButton*>("btnCancelar")->click(); },
    };
    for (const auto& salir : salidas) {
        TfrmOpciones ventana;
        ventana.show();
        Escribir(ventana, "10.9.9.9", "9191", "nadie");
        salir(ventana);
        EXPECT_FALSE(ventana.isVisible());
        EXPECT_EQ(ventana.result(), QDialog::Rejected);
    }
    // Neither way out created the file, and neither raised a box.
    EXPECT_FALSE(QFile::exists(Ini()));
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
}

TEST_F(Opciones, ConfiguracionQueNoSePuedeEscribirSeAvisaYLaVentanaSigueAbierta)
{
    // A folder that does not exist makes the save fail when the window is accepted.
    CrearModulo(FDir.Ruta("no existe/config.ini"));
    TfrmOpciones ventana;
    ventana.show();
    Campo(ventana, "edPuerto")->setText("9090");
    Aceptar(ventana);
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_EQ(FSeam->Cajas[0].Flags, 16);
    // The warning names the file, and the window stays open with the operator's typed port kept so
    // it can be retried.
    EXPECT_TRUE(FSeam->Cajas[0].Texto.contains("config.ini"));
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_EQ(Campo(ventana, "edPuerto")->text(), "9090");
}

TEST_F(Opciones, ElMenuLaAbreModalConCursorOcupadoSoloMientrasSeConstruye)
{
    TfrmMain principal;
    // Building the main window (its attendance view reads the records folder) has cursor
    // changes of its own; only those of the command count here.
    const qsizetype antes = FSeam->Cursores.size();
    QList<bool> cursoresAlAbrir;
    // Runs once the options window is the active modal window; the Escape at its end closes it so
    // that mnOpcionesClick can return.
    TAlAbrirse<TfrmOpciones> alAbrirse([&](TfrmOpciones& v) {
        EXPECT_EQ(v.parentWidget(), &principal);
        EXPECT_EQ(v.windowTitle(), "Opciones");
        // Keeps only the cursor changes made after the main window was built.
        cursoresAlAbrir = FSeam->Cursores.mid(antes);
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    principal.mnOpcionesClick();
    EXPECT_TRUE(alAbrirse.Abierta());
    // Busy while the window reads config.ini, the arrow while the operator edits.
    EXPECT_EQ(cursoresAlAbrir, (QList<bool>{true, false}));
    EXPECT_FALSE(FSeam->Cursores.constLast());
    // Once closed, the window is no longer a child of the main window.
    EXPECT_EQ(principal.findChild<TfrmOpciones*>(), nullptr);
}
