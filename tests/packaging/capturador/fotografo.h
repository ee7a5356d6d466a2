#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Saves what the screen shows of some windows (their frames included, as the window
// manager draws them) as PNG pictures in one folder.
class TFotografo {
public:
    explicit TFotografo(QString ACarpeta);

    // The smallest rectangle that holds every window, after they were raised and painted.
    void Capturar(const QString& ANombre, const QList<QWidget*>& AVentanas);
    // A picture that says a window is still to come, when the folder has none of that name
    // yet; a real capture replaces it on a later run.
    void Pendiente(const QString& ANombre, const QString& ATexto);

    const QStringList& Guardadas() const { return FGuardadas; }

private:
    QString Ruta(const QString& ANombre) const;

    QString FCarpeta;
    QStringList FGuardadas;
};
