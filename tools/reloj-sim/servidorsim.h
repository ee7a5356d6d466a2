#pragma once

#include "clock/sdk/protocoloreloj.h"
#include "enlacesim.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;
class TMotorReloj;
class TSesionReloj;
class TAlmacenSqlite;

// The emulator's TCP front: one client at a time talks to the engine through a TSesionReloj;
// a second connection gets the busy refusal and is closed. Replies are written as the socket
// takes them, so a bulk transfer streams instead of piling up in memory, and the client's
// bytes are read only while the replies before them have gone: a client that sends without
// reading is held back by TCP instead of growing the emulator.
//
// Between the socket and the session each connection has a link of its own, one for each
// direction (TEnlaceSim): a line of limited speed and a delay on the replies make 127.0.0.1
// behave like the link of a distant branch. The bytes are paced by a timer of the
// connection, never by sleeping, so the other clocks of the same process go on meanwhile.
class TServidorSim : public QObject {
    Q_OBJECT
public:
    struct TOpciones {
        int RetrasoMs = 0;            // every reply this late (fault injection)
        int InactividadMs = 300000;   // a client silent this long is let go
        qint64 BytesPorSegundo = 0;   // the link's speed each way; 0: no limit
        int LatenciaMs = 0;           // the link's delay on every reply
    };

    TServidorSim(TMotorReloj& AMotor, TAlmacenSqlite* AAlmacen, TOpciones AOpciones,
                 QObject* AParent = nullptr);
    ~TServidorSim() override;

    // Listens; false with AError set when the address cannot be bound.
    bool Escuchar(const QString& ADireccion, quint16 APuerto, QString& AError);
    QString Direccion() const;
    quint16 Puerto() const;

    // Called when the store failed: the emulator must stop.
    std::function<void(const QString&)> AlFallar;
    // Called for every request answered, with the client's address ("127.0.0.1:50312"):
    // the request log of --log.
    std::function<void(const QString&, TComandoReloj, int)> AlAtender;

private:
    void NuevaConexion();
    void Rechazar(QTcpSocket* ASocket);
    void Leer();
    void Escribir();
    // The session's replies into the link, as long as the link and the socket have room.
    bool Alimentar();
    // Wakes the connection when the link next has bytes that can go on.
    void Programar();
    qint64 Ahora() const { return FReloj.nsecsElapsed(); }
    // Runs AAccion on the session inside one store batch; a store error ends the emulator
    // through AlFallar. False when it did.
    bool Atender(const std::function<void()>& AAccion);
    // Lets the client go once its last replies (the goodbye) are written.
    void Soltar();
    void Cerrar();

    TMotorReloj& FMotor;
    TAlmacenSqlite* FAlmacen;
    TOpciones FOpciones;
    QTcpServer* FServidor;
    QTcpSocket* FCliente = nullptr;
    std::unique_ptr<TSesionReloj> FSesion;
    TEnlaceSim FEntrada;  // the client's bytes on their way to the session
    TEnlaceSim FSalida;   // the replies on their way to the client
    QElapsedTimer FReloj;
    QTimer FRetraso;
    QTimer FInactividad;
    QTimer FRitmo;
};
