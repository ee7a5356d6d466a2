/*
 * Checks the log window. Lines that are set are read back unchanged, and the text cannot be
 * edited. Saving writes each line, ended by CR LF, to the path the test seam's dialog hands out.
 * An existing file is replaced, nothing is written when no path is given, and an unwritable path
 * is reported in one box. One test drives the real Qt file dialog through TSeamQt, and one opens
 * the window through the main window's MostrarLog.
 */
#include "app/frmmain.h"
#include "app/seamqt.h"
#include "moduloprueba.h"
#include "ui/tools/frmlog.h"
#include "ventanamodal.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <utility>

namespace {
QByteArray Contenido(const QString& ruta)
{
    QFile archivo(ruta);
    // A file that cannot be read yields a marker text, which no expected content equals.
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("<no existe>");
}

void Escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(bytes);
}

void Guardar(TfrmLog& ventana)
{
    ventana.findChild<QPushButton*>("btnGuardar")->click();
}
}  // namespace

using Bitacora = ConModulo;

TEST_F(Bitacora, LasLineasSeLeenComoSeEscribieron)
{
    // The empty list, one empty line and two empty lines must each come back as they went in, with
    // no trailing empty line added or lost.
    const QList<QStringList> casos = {
        {},
        {""},
        {"", ""},
        {"una"},
        {"una", ""},
        {"", "después de una vacía"},
        {"Empleado 15: enviado al servidor", "  con sangría  ", "Sincronización terminada €"},
    };
    for (const QStringList& lineas : casos) {
        SCOPED_TRACE(lineas.join('|').toStdString());
        TfrmLog ventana;
        ventana.SetLog(lineas);
        EXPECT_EQ(ventana.Log(), lineas);
    }
}

TEST_F(Bitacora, ElTextoEsDeSoloLectura)
{
    TfrmLog ventana;
    ventana.SetLog({"original"});
    ventana.show();
    auto* memLog = ventana.findChild<QPlainTextEdit*>("memLog");
    memLog->setFocus();
    QTest::keyClicks(memLog, "xyz");
    // Typed characters and Backspace alike must leave the text unchanged.
    QTest::keyClick(memLog, Qt::Key_Backspace);
    EXPECT_EQ(ventana.Log(), QStringList{"original"});
}

TEST_F(Bitacora, GuardarEscribeAnsiConCrLfTrasCadaLinea)
{
    const QString ruta = FDir.Ruta("sincronizacion.log");
    // The scripted save dialog answers with this path.
    FSeam->Archivos.push_back(ruta);
    TfrmLog ventana;
    ventana.SetLog({"Empleado 1 enviado", "", "Sincronización terminada €"});
    Guardar(ventana);
    // Every line, the empty one included, ends in CR LF. Non-ASCII characters are written in the
    // ANSI encoding the test is named for, not in UTF-8.
    EXPECT_EQ(Contenido(ruta), QByteArray("Empleado 1 enviado\r\n\r\nSincronizaci\xF3n terminada \x80\r\n"));
    ASSERT_EQ(FSeam->Dialogos.size(), 1);
    EXPECT_EQ(FSeam->Dialogos[0].Titulo, "Guardar bitacora");
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
}

TEST_F(Bitacora, UnLogVacioGuardaUnArchivoVacio)
{
    const QString ruta = FDir.Ruta("vacio.log");
    FSeam->Archivos.push_back(ruta);
    TfrmLog ventana;
    Guardar(ventana);
    // An empty log gives a file of zero bytes, not a lone CR LF.
    EXPECT_EQ(Contenido(ruta), QByteArray());
}

TEST_F(Bitacora, GuardarSobreUnArchivoExistenteLoReemplazaSinPreguntar)
{
    const QString ruta = FDir.Ruta("anterior.log");
    Escribir(ruta, "un contenido anterior mucho mas largo\r\nque el nuevo\r\n");
    FSeam->Archivos.push_back(ruta);
    TfrmLog ventana;
    ventana.SetLog({"nuevo"});
    Guardar(ventana);
    // None of the longer old content survives: the file is truncated, not overwritten in place.
    EXPECT_EQ(Contenido(ruta), QByteArray("nuevo\r\n"));
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
}

TEST_F(Bitacora, CancelarElDialogoNoEscribeNada)
{
    TfrmLog ventana;
    ventana.SetLog({"linea"});
    // With no path queued in FSeam->Archivos, the dialog is shown once and no file appears in the
    // folder.
    Guardar(ventana);
    EXPECT_EQ(FSeam->Dialogos.size(), 1);
    EXPECT_TRUE(QDir(FDir.Ruta()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
}

TEST_F(Bitacora, UnArchivoQueNoSePuedeEscribirSeAvisaYLaVentanaConservaSusLineas)
{
    // A path inside a folder that does not exist cannot be opened for writing.
    FSeam->Archivos.push_back(FDir.Ruta("no existe/bitacora.log"));
    TfrmLog ventana;
    ventana.show();
    ventana.SetLog({"a", "b"});
    Guardar(ventana);
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_EQ(FSeam->Cajas[0].Flags, 16);
    EXPECT_TRUE(FSeam->Cajas[0].Texto.contains("bitacora.log"));
    EXPECT_TRUE(ventana.isVisible());
    // After the error box, the window stays open and still holds its lines.
    EXPECT_EQ(ventana.Log(), (QStringList{"a", "b"}));
}

// Through the real file dialog: a name without extension gets .log, and an existing file is
// replaced without the dialog asking.
TEST_F(Bitacora, ElDialogoRealAgregaLaExtensionYNoPreguntaAlReemplazar)
{
    // InstalarSeam returns the seam it replaces, which is put back at the end so the fixture's
    // test seam is restored.
    auto anterior = InstalarSeam(std::make_unique<TSeamQt>());
    Escribir(FDir.Ruta("existente.log"), "viejo\r\nviejo\r\n");
    const struct {
        const char* escrito;
        const char* guardado;
    } casos[] = {{"nuevo", "nuevo.log"}, {"existente.log", "existente.log"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.escrito);
        TfrmLog ventana;
        ventana.SetLog({"linea"});
        QStringList preguntas;
        bool aceptado = false;
        QTimer vigilante;
        // The file dialog runs its own event loop and holds Guardar until it closes, so this timer
        // answers it every 5 ms.
        vigilante.setInterval(5);
        QObject::connect(&vigilante, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* pregunta = qobject_cast<QMessageBox*>(modal)) {
                // Any question, such as a confirmation to replace the file, is recorded and
                // dismissed. The recorded text makes the check below fail.
                preguntas << pregunta->text();
                pregunta->reject();
            } else if (auto* dialogo = qobject_cast<QFileDialog*>(modal)) {
                // exchange returns the old flag. The first pass fills in the dialog, and seeing it
                // a second time means the accept did not close it.
                if (std::exchange(aceptado, true)) {
                    dialogo->reject();  // still open after a question: give up rather than loop
                    return;
                }
                EXPECT_EQ(dialogo->windowTitle(), "Guardar bitacora");
                EXPECT_EQ(dialogo->nameFilters(), QStringList{"Archivos de bitacora o Log (*.log)"});
                dialogo->selectFile(FDir.Ruta(caso.escrito));
                // QFileDialog's own accept, which may ask; queued, so that this timer is free
                // to answer the question.
                QMetaObject::invokeMethod(
                    dialogo, [dialogo] { static_cast<QDialog*>(dialogo)->accept(); }, Qt::QueuedConnection);
            }
        });
        vigilante.start();
        Guardar(ventana);
        vigilante.stop();
        EXPECT_TRUE(preguntas.isEmpty()) << preguntas.join('\n').toStdString();
        // A name typed without an extension is saved with ".log" appended, and an existing file is
        // replaced by the new line alone.
        EXPECT_EQ(Contenido(FDir.Ruta(caso.guardado)), QByteArray("linea\r\n"));
    }
    InstalarSeam(std::move(anterior));
}

TEST_F(Bitacora, MostrarLogDeLaVentanaPrincipalLaAbreModalConLasLineas)
{
    TfrmMain principal;
    TAlAbrirse<TfrmLog> alAbrirse([&](TfrmLog& v) {
        EXPECT_EQ(v.parentWidget(), &principal);
        EXPECT_EQ(v.windowTitle(), "Bitacora");
        EXPECT_EQ(v.Log(), (QStringList{"Empleado 3 creado", "Empleado 4 omitido"}));
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    // MostrarLog hands its lines to the log window, which it opens modal over the main window.
    principal.MostrarLog({"Empleado 3 creado", "Empleado 4 omitido"});
    EXPECT_TRUE(alAbrirse.Abierta());
    EXPECT_EQ(principal.findChild<TfrmLog*>(), nullptr);
}
