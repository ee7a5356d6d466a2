#pragma once

#include "clock/registroasistencia.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// What the collection remembers of one clock between runs: every punch already kept in an
// attendance file (by its key), which of those files the server accepted, and the file a
// run was about to write when it stopped. Kept per clock in the data folder and rewritten
// whole and atomically after every step, so that a run killed at any point leaves either
// the state before the step or the state after it.
//
// A punch's key is what makes it the same punch for the collection: its code, date-time,
// verify mode, in/out state and work code (the machine number and the regional text of the
// date-time are left out: the first may be changed on the clock, the second depends on the
// computer's locale). Keys are kept forever, so a punch seen again after the clock was
// erased and refilled, or after its time was set back, is still known.
class TEstadoRecoleccion {
public:
    struct TArchivo {
        QString Nombre;       // the file's name inside the records folder
        bool Enviado = false; // the server answered true to its upload
        QStringList Claves;   // the punches it holds
    };

    // The key of a punch as the clock hands it back: the comma text of its code, verify
    // mode, in/out state, year, month, day, hour, minutes, seconds and work code.
    static QString Clave(const TMarcacionLeida& AMarcacion);

    explicit TEstadoRecoleccion(const QString& ADescripcion = QString()) : FDescripcion(ADescripcion) {}

    const QString& Descripcion() const { return FDescripcion; }
    bool Recogida(const QString& AClave) const { return FIndice.contains(AClave); }
    // Collected and in a file the server accepted.
    bool Enviada(const QString& AClave) const;
    qsizetype TotalRecogidas() const { return FIndice.size(); }

    const std::vector<TArchivo>& Archivos() const { return FArchivos; }
    // The index of every file not yet accepted, oldest first.
    std::vector<size_t> ArchivosSinEnviar() const;
    void MarcarEnviado(size_t AArchivo) { FArchivos.at(AArchivo).Enviado = true; }

    // The file about to be written, with its punches: set before writing it, so that a run
    // that stops right after writing it can still tell that its punches were kept.
    const TArchivo& Pendiente() const { return FPendiente; }
    bool HayPendiente() const { return !FPendiente.Nombre.isEmpty(); }
    void SetPendiente(const QString& ANombre, const QStringList& AClaves);
    // The pending file was written: its punches count as collected from now on.
    void ConfirmarPendiente();
    void DescartarPendiente() { FPendiente = {}; }

    // The JSON form kept on disk.
    QByteArray Escribir() const;
    // Reads the JSON form; raises EConvertError saying what is wrong with it.
    static TEstadoRecoleccion Leer(const QByteArray& ABytes);

private:
    void Indexar(size_t AArchivo);

    QString FDescripcion;
    std::vector<TArchivo> FArchivos;
    TArchivo FPendiente;
    QHash<QString, size_t> FIndice;  // key -> the file that holds it
};
