#pragma once

#include "carpetaprueba.h"
#include "clock/reloj.h"
#include "operaciones/controloperacion.h"
#include "relojsimproceso.h"

#include <QTcpServer>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

// A clock object pointed at an emulator of its own, for the operations' tests.
class OperacionReloj : public ::testing::Test {
protected:
    ~OperacionReloj() override { FReloj.Desconectar(); }

    // Starts the emulator (machine number 7) with the extra arguments.
    void Emular(const QStringList& AArgumentos = {})
    {
        FSim = std::make_unique<TRelojSimProceso>(FDir.Ruta(QStringLiteral("reloj")),
                                                  QStringList{QStringLiteral("--devid"), QStringLiteral("7")}
                                                      + AArgumentos);
        ASSERT_TRUE(FSim->Iniciado()) << FSim->Salida().toStdString();
        Apuntar(FSim->Puerto());
    }

    // A clock that does not answer: nothing listens on its port.
    void SinReloj()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        Apuntar(s.serverPort());
    }

    void Apuntar(quint16 APuerto)
    {
        FReloj.SetIP(QStringLiteral("127.0.0.1"));
        FReloj.SetPuerto(APuerto);
    }

    // The emulator's state as --dump prints it; the emulator is stopped first.
    QString Volcado(const QString& ACarpeta = QStringLiteral("reloj"))
    {
        if (FSim)
            FSim->Detener();
        QString salida;
        EXPECT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), FDir.Ruta(ACarpeta), QStringLiteral("--dump")},
                                             &salida),
                  0);
        return salida;
    }

    // Whether the emulator takes a new client: it serves one at a time, so the operation
    // must have let go of it.
    bool Libre() const
    {
        TReloj otro;
        otro.SetIP(FReloj.IP());
        otro.SetPuerto(FReloj.Puerto());
        const bool conectado = otro.Conectar();
        otro.Desconectar();
        return conectado;
    }

    TCarpetaPrueba FDir;
    std::unique_ptr<TRelojSimProceso> FSim;
    TReloj FReloj;
};

// The operator at work while an operation runs on this thread: from another thread it waits
// for the first progress that AEsElMomento accepts, then clicks "Cancelar", remembering what
// it saw and whether the request was taken.
class TOperador {
public:
    TOperador(TControlOperacion& AControl, std::function<bool(const TAvanceOperacion&)> AEsElMomento)
        : FHilo([this, &AControl, momento = std::move(AEsElMomento)] {
              while (!FFin) {
                  const TAvanceOperacion avance = AControl.Avance();
                  if (momento(avance)) {
                      FVisto = avance;
                      FTomado = AControl.Cancelar();
                      FHecho = true;
                      return;
                  }
                  QThread::msleep(5);
              }
          })
    {
    }
    ~TOperador() { Terminar(); }

    // Waits for the operator; call it before looking at what it saw.
    void Terminar()
    {
        FFin = true;
        if (FHilo.joinable())
            FHilo.join();
    }
    bool Hecho() const { return FHecho; }
    bool Tomado() const { return FTomado; }
    const TAvanceOperacion& Visto() const { return FVisto; }

    // A phase whose text starts with ATexto.
    static std::function<bool(const TAvanceOperacion&)> EnFase(const QString& ATexto)
    {
        return [ATexto](const TAvanceOperacion& AAvance) { return AAvance.Texto.startsWith(ATexto); };
    }

private:
    std::atomic<bool> FFin{false};
    std::atomic<bool> FHecho{false};
    std::atomic<bool> FTomado{false};
    TAvanceOperacion FVisto;
    std::thread FHilo;
};
