#pragma once

#include "qtgtest.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// quil-servidor-sim started by a test on a free port of 127.0.0.1 and stopped with SIGTERM
// when the test ends.
class TServidorSimPrueba {
public:
    static QString Programa() { return QStringLiteral(QUIL_SERVIDOR_SIM); }

    TServidorSimPrueba(const QString& base, const QStringList& extra = {})
    {
        FProceso.setProgram(Programa());
        FProceso.setArguments(QStringList{"--listen", "127.0.0.1:0", "--db", base} + extra);
        FProceso.start();
        EXPECT_TRUE(FProceso.waitForStarted(10000));
        // The one line that says where it listens, once it is ready.
        while (!FProceso.canReadLine() && FProceso.waitForReadyRead(10000)) {
        }
        FLinea = QString::fromLatin1(FProceso.readLine());
        const auto m = QRegularExpression(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)\\n$")).match(FLinea);
        EXPECT_TRUE(m.hasMatch()) << FLinea.toStdString()
                                  << FProceso.readAllStandardError().toStdString();
        FPuerto = m.captured(1).toInt();
    }

    ~TServidorSimPrueba() { Detener(); }

    int Puerto() const { return FPuerto; }
    const QString& Linea() const { return FLinea; }
    QProcess& Proceso() { return FProceso; }

    // SIGTERM, then the process must end on its own.
    void Detener()
    {
        if (FProceso.state() == QProcess::NotRunning)
            return;
#ifdef Q_OS_WIN
        // No console control event reaches another process under Wine: ended outright.
        FProceso.kill();
        FProceso.waitForFinished();
        return;
#endif
        FProceso.terminate();
        if (!FProceso.waitForFinished(10000)) {
            ADD_FAILURE() << "quil-servidor-sim did not stop on SIGTERM";
            FProceso.kill();
            FProceso.waitForFinished();
        }
    }

    // Runs the program once with other arguments (uploads, add-clock) and returns stdout.
    static QString Ejecutar(const QStringList& argumentos, int* codigo = nullptr, QString* errores = nullptr)
    {
        QProcess p;
        p.start(Programa(), argumentos);
        p.waitForFinished(30000);
        if (codigo)
            *codigo = p.exitCode();
        if (errores)
            *errores = QString::fromLocal8Bit(p.readAllStandardError());
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

private:
    QProcess FProceso;
    QString FLinea;
    int FPuerto = 0;
};
