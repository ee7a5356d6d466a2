#include "relojsimproceso.h"

#include <QRegularExpression>

namespace {
constexpr int esperaMs = 15000;
}

// On any failure the constructor returns early and FPuertos stays empty, so tests can detect a
// failed start by the missing ports.
TRelojSimProceso::TRelojSimProceso(const QString& ACarpeta, const QStringList& AArgumentos)
{
    FProceso.setProgram(QStringLiteral(QUIL_RELOJ_SIM));
    FProceso.setArguments(QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                                      QStringLiteral("--data"), ACarpeta}
                          + AArgumentos);
    FProceso.setProcessChannelMode(QProcess::SeparateChannels);
    FProceso.start();
    if (!FProceso.waitForStarted(esperaMs))
        return;
    static const QRegularExpression linea(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)\\n$"));
    const qsizetype opcion = AArgumentos.lastIndexOf(QStringLiteral("--relojes"));
    // The last --relojes value wins, with a minimum of 1. "--relojes 3" expects three lines;
    // "--relojes 0" or a missing number expects one.
    const int relojes = opcion >= 0 ? qMax(1, AArgumentos.value(opcion + 1).toInt()) : 1;
    QList<quint16> puertos;
    while (puertos.size() < relojes) {
        while (!FProceso.canReadLine()) {
            if (!FProceso.waitForReadyRead(esperaMs))
                return;
        }
        const QString leida = QString::fromLocal8Bit(FProceso.readLine());
        // Every line read is kept, including one that does not match, so a test can show what the
        // emulator printed.
        FSalida += leida;
        const QRegularExpressionMatch m = linea.match(leida);
        if (!m.hasMatch())
            return;
        puertos.push_back(static_cast<quint16>(m.captured(1).toUInt()));
    }
    // Ports are stored only once every expected line has arrived.
    FPuertos = puertos;
}

TRelojSimProceso::~TRelojSimProceso()
{
    Detener();
}

bool TRelojSimProceso::Detener()
{
    if (FProceso.state() == QProcess::NotRunning)
        return FProceso.exitStatus() == QProcess::NormalExit && FProceso.exitCode() == 0;
#ifdef Q_OS_WIN
    // Wine delivers no console control event to another process (GenerateConsoleCtrlEvent
    // fails there), so on Windows the emulator is ended outright and a clean end is taken
    // for granted; the signal tests of the emulators run on POSIX systems.
    FProceso.kill();
    return FProceso.waitForFinished(esperaMs);
#endif
    FProceso.terminate();
    if (!FProceso.waitForFinished(esperaMs)) {
        // The emulator ignored the request to end: it is killed, and false is returned whatever
        // happens next.
        FProceso.kill();
        FProceso.waitForFinished(esperaMs);
        return false;
    }
    return FProceso.exitStatus() == QProcess::NormalExit && FProceso.exitCode() == 0;
}

int TRelojSimProceso::Ejecutar(const QStringList& AArgumentos, QString* ASalida, QString* AErrores)
{
    QProcess proceso;
    proceso.start(QStringLiteral(QUIL_RELOJ_SIM), AArgumentos);
    // A run that takes more than 60 seconds is killed and reported as -1. A crash is also reported
    // as -1.
    if (!proceso.waitForFinished(60000)) {
        proceso.kill();
        proceso.waitForFinished();
        return -1;
    }
    if (ASalida)
        *ASalida = QString::fromLocal8Bit(proceso.readAllStandardOutput());
    if (AErrores)
        *AErrores = QString::fromLocal8Bit(proceso.readAllStandardError());
    return proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
}
