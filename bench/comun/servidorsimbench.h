#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

// quil-servidor-sim (QUIL_SERVIDOR_SIM) on a free port of 127.0.0.1 with the database given,
// stopped when this goes. Puerto() is 0 when it did not start.
class TServidorSimBench {
public:
    explicit TServidorSimBench(const QString& ABase)
    {
        FProceso.start(QStringLiteral(QUIL_SERVIDOR_SIM), {"--listen", "127.0.0.1:0", "--db", ABase});
        FProceso.waitForStarted();
        // The one line that says where it listens, once it is ready.
        while (!FProceso.canReadLine() && FProceso.waitForReadyRead(10000)) {
        }
        FPuerto = QRegularExpression(QStringLiteral(":(\\d+)\\n$"))
                      .match(QString::fromLatin1(FProceso.readLine()))
                      .captured(1)
                      .toInt();
    }
    ~TServidorSimBench()
    {
        FProceso.terminate();
        FProceso.waitForFinished();
    }
    TServidorSimBench(const TServidorSimBench&) = delete;
    TServidorSimBench& operator=(const TServidorSimBench&) = delete;

    int Puerto() const { return FPuerto; }

private:
    QProcess FProceso;
    int FPuerto = 0;
};
