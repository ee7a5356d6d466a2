#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One quil-reloj-sim started for a test on a free port of 127.0.0.1, stopped with SIGTERM
// when the object goes.
class TRelojSimProceso {
public:
    // Starts the emulator on ACarpeta with the extra arguments; check Iniciado().
    TRelojSimProceso(const QString& ACarpeta, const QStringList& AArgumentos = {});
    ~TRelojSimProceso();

    bool Iniciado() const { return FPuerto != 0; }
    quint16 Puerto() const { return FPuerto; }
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
    quint16 FPuerto = 0;
    QString FSalida;
};
