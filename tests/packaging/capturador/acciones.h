#pragma once

#include <QString>

class QWidget;
class TfrmMain;

// What the scenes do to the windows, by object name. A name that is no longer there is
// reported on stderr and the scene goes on: a capture is missed, nothing hangs.

// Runs the main window's menu item of that name (a modal window it opens holds this call).
void Disparar(TfrmMain& APrincipal, const char* ANombre);
// Clicks the button (push or tool button) of that name inside AVentana.
void Pulsar(QWidget& AVentana, const char* ANombre);
// Clicks it and waits until the work it started has ended.
void PulsarYEsperar(QWidget& AVentana, const char* ANombre);
// Writes into the line edit of that name.
void Escribir(QWidget& AVentana, const char* ANombre, const QString& ATexto);
// Chooses the clock with that description in the main window's selector.
void ElegirReloj(TfrmMain& APrincipal, const QString& ADescripcion);
