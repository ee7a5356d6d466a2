#include "relojsimproceso.h"

#include <QRegularExpression>

namespace {
constexpr int esperaMs = 15000;
}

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
    while (!FProceso.canReadLine()) {
        if (!FProceso.waitForReadyRead(esperaMs))
            return;
    }
    FSalida = QString::fromUtf8(FProceso.readLine());
    const QRegularExpressionMatch m = linea.match(FSalida);
    if (m.hasMatch())
        FPuerto = static_cast<quint16>(m.captured(1).toUInt());
}

TRelojSimProceso::~TRelojSimProceso()
{
    Detener();
}

bool TRelojSimProceso::Detener()
{
    if (FProceso.state() == QProcess::NotRunning)
        return FProceso.exitStatus() == QProcess::NormalExit && FProceso.exitCode() == 0;
    FProceso.terminate();
    if (!FProceso.waitForFinished(esperaMs)) {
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
    if (!proceso.waitForFinished(60000)) {
        proceso.kill();
        proceso.waitForFinished();
        return -1;
    }
    if (ASalida)
        *ASalida = QString::fromUtf8(proceso.readAllStandardOutput());
    if (AErrores)
        *AErrores = QString::fromUtf8(proceso.readAllStandardError());
    return proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
}
