// The client's real dialogs: what the operator sees when asked for a file or a yes/no.
#include "app/seamqt.h"
#include "carpetaprueba.h"
#include "common/mensajes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// Runs AAccion on the modal widget of type T once it is up (checked every few ms).
template <typename T>
void AlAparecer(std::function<void(T&)> AAccion)
{
    auto* sondeo = new QTimer;
    QObject::connect(sondeo, &QTimer::timeout, [sondeo, AAccion] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            sondeo->stop();
            sondeo->deleteLater();
            AAccion(*modal);
        }
    });
    sondeo->start(10);
}

QStringList TextosBotones(QWidget& ACaja)
{
    QStringList textos;
    for (const QPushButton* boton : ACaja.findChildren<QPushButton*>())
        textos << boton->text().remove(QLatin1Char('&'));
    textos.sort();
    return textos;
}
}  // namespace

// "x" typed where "x.bak" exists: the dialog adds the extension before it checks, so the
// question comes, and answering No keeps the previous backup.
TEST(SeamQt, GuardarConNombreSinExtensionPreguntaAntesDeReemplazar)
{
    TCarpetaPrueba carpeta;
    const QString previo = carpeta.Ruta(QStringLiteral("x.bak"));
    QFile archivo(previo);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();

    TDialogoArchivo dialogo = DialogoArchivo(QStringLiteral("Respaldar usuarios"), QStringLiteral("Respaldo (*.bak)"),
                                             QStringLiteral("bak"));
    dialogo.Carpeta = carpeta.Ruta();
    QString pregunta;
    QStringList botones;
    AlAparecer<QFileDialog>([&](QFileDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("x"));
        AlAparecer<QMessageBox>([&](QMessageBox& caja) {
            pregunta = caja.text();
            botones = TextosBotones(caja);
            caja.button(QMessageBox::No)->click();
            // The file dialog stays open after a No; the operator then gives up.
            QTimer::singleShot(0, &d, &QFileDialog::reject);
        });
        QMetaObject::invokeMethod(&d, "accept");
    });
    TSeamQt seam;
    EXPECT_TRUE(seam.ArchivoGuardar(dialogo).isEmpty());
    EXPECT_TRUE(pregunta.contains(QStringLiteral("x.bak"))) << pregunta.toStdString();
    EXPECT_EQ(botones, (QStringList{QStringLiteral("No"), QStringLiteral("Sí")}));
}

TEST(SeamQt, LasPreguntasLlevanBotonesEnEspanol)
{
    QStringList botones;
    AlAparecer<QMessageBox>([&](QMessageBox& caja) {
        botones = TextosBotones(caja);
        caja.button(QMessageBox::No)->click();
    });
    TSeamQt seam;
    EXPECT_EQ(seam.MostrarMensaje(QStringLiteral("¿Borrar?"), QStringLiteral("Quil"), mbConfirmar), idNo);
    EXPECT_EQ(botones, (QStringList{QStringLiteral("No"), QStringLiteral("Sí")}));
}

// "Copiar a...": a folder dialog whose button says what it does.
TEST(SeamQt, LaCarpetaDeCopiarATieneSuBoton)
{
    TCarpetaPrueba carpeta;
    QString boton;
    AlAparecer<QFileDialog>([&](QFileDialog& d) {
        boton = d.labelText(QFileDialog::Accept);
        d.reject();
    });
    TSeamQt seam;
    EXPECT_TRUE(seam.Carpeta(QStringLiteral("Copiar archivo de registros a otro sitio"), carpeta.Ruta(),
                             QStringLiteral("Copiar a"))
                    .isEmpty());
    EXPECT_EQ(boton, "Copiar a");
}

// A question raised while the busy cursor shows has the arrow over it, and the busy cursor
// comes back once it is answered: the work it asked about goes on.
TEST(SeamQt, LaCajaMuestraLaFlechaYLuegoVuelveElCursorOcupado)
{
    TSeamQt seam;
    seam.CursorOcupado(true);
    Qt::CursorShape sobreLaCaja = Qt::WaitCursor;
    AlAparecer<QMessageBox>([&](QMessageBox& caja) {
        sobreLaCaja = QApplication::overrideCursor()->shape();
        caja.button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(seam.MostrarMensaje(QStringLiteral("¿Seguir?"), QStringLiteral("Quil"), mbConfirmar), idYes);
    EXPECT_EQ(sobreLaCaja, Qt::ArrowCursor);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    seam.CursorOcupado(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
