#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// One quil-reloj-sim started for a test on a free port of 127.0.0.1, stopped with SIGTERM
// when the object goes. With "--relojes N" among the arguments it serves N clocks, each on a
// free port of its own (or on consecutive ones from a "--listen" given in the arguments).
class TRelojSimProceso {
public:
    // Starts the emulator on ACarpeta with the extra arguments; check Iniciado().
    TRelojSimProceso(const QString& ACarpeta, const QStringList& AArgumentos = {});
    ~TRelojSimProceso();

    bool Iniciado() const { return !FPuertos.isEmpty(); }
    quint16 Puerto() const { return FPuertos.value(0); }
    // The port of every clock served, in the order of their folders.
    const QList<quint16>& Puertos() const { return FPuertos; }
    QString Salida() const { return FSalida; }
    // The running emulator, for tests that watch it (its memory, how it ended).
    QProcess& Proceso() { return FProceso; }
    // Stops it with SIGTERM and waits; true when it ended by itself with code 0.
    bool Detener();

    // Runs the emulator to the end (imports, --dump); gives the exit code and the output.
    static int Ejecutar(const QStringList& AArgumentos, QString* ASalida = nullptr,
                        QString* AErrores = nullptr);

private:
    QProcess FProceso;
    QList<quint16> FPuertos;
    QString FSalida;
};
