/*
 * Drives the client's windows for the capture scenes by finding menu actions, buttons, line edits
 * and the clock selector by object name or by text. A lookup that finds nothing writes one stderr
 * line naming what was sought and in which window, then returns without acting, so the scene
 * continues. PulsarYEsperar adds a wait for quiet after the click.
 */
#include "acciones.h"

#include "esperas.h"

#include "app/frmmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <cstdio>

namespace {
void Falta(const char* AQue, const char* ANombre, const QWidget& AVentana)
{
    std::fprintf(stderr, "capturador: %s %s no está en %s\n", AQue, ANombre, qPrintable(AVentana.objectName()));
}
}  // namespace

void Disparar(TfrmMain& APrincipal, const char* ANombre)
{
    if (auto* accion = APrincipal.findChild<QAction*>(QLatin1String(ANombre)))
        accion->trigger();
    else
        Falta("el menú", ANombre, APrincipal);
}

void Pulsar(QWidget& AVentana, const char* ANombre)
{
    if (auto* boton = AVentana.findChild<QAbstractButton*>(QLatin1String(ANombre)))
        boton->click();
    else
        Falta("el botón", ANombre, AVentana);
}

void PulsarYEsperar(QWidget& AVentana, const char* ANombre)
{
    Pulsar(AVentana, ANombre);
    EsperarQuietud();
}

void Escribir(QWidget& AVentana, const char* ANombre, const QString& ATexto)
{
    if (auto* edicion = AVentana.findChild<QLineEdit*>(QLatin1String(ANombre)))
        edicion->setText(ATexto);
    else
        Falta("la casilla", ANombre, AVentana);
}

void ElegirReloj(TfrmMain& APrincipal, const QString& ADescripcion)
{
    QComboBox* selector = APrincipal.cmbrelojes();
    // findText matches the whole entry exactly and case-sensitively by default and gives -1 when
    // absent, so ADescripcion must be the full text of the entry.
    const int indice = selector->findText(ADescripcion);
    if (indice < 0)
        std::fprintf(stderr, "capturador: el reloj %s no está en la lista\n", qPrintable(ADescripcion));
    else
        selector->setCurrentIndex(indice);
}
