#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

// quil-reloj-sim (QUIL_RELOJ_SIM) holding AMarcaciones seeded punches, on a free port of
// 127.0.0.1, seeded once and kept running for every iteration; stopped when this goes.
// Puerto() is 0 when it did not start.
class TRelojSimBench {
public:
    explicit TRelojSimBench(int AMarcaciones)
    {
        const QString datos = FCarpeta.path();
        QProcess semilla;
        semilla.start(QStringLiteral(QUIL_RELOJ_SIM),
                      {QStringLiteral("--data"), datos, QStringLiteral("--seed-punches"), QString::number(AMarcaciones)});
        semilla.waitForFinished(600000);
        FProceso.start(QStringLiteral(QUIL_RELOJ_SIM),
                       {QStringLiteral("--data"), datos, QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
        while (!FProceso.canReadLine() && FProceso.waitForReadyRead(600000)) {
        }
        static const QRegularExpression linea(QStringLiteral("listening on [^:]+:(\\d+)"));
        FPuerto = static_cast<quint16>(linea.match(QString::fromUtf8(FProceso.readLine())).captured(1).toUInt());
    }
    ~TRelojSimBench()
    {
        FProceso.terminate();
        FProceso.waitForFinished(10000);
    }
    TRelojSimBench(const TRelojSimBench&) = delete;
    TRelojSimBench& operator=(const TRelojSimBench&) = delete;

    quint16 Puerto() const { return FPuerto; }

private:
    QTemporaryDir FCarpeta;
    QProcess FProceso;
    quint16 FPuerto = 0;
};
