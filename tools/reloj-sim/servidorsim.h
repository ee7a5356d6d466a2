#pragma once

#include "clock/sdk/protocoloreloj.h"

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
class TServidorSim : public QObject {
    Q_OBJECT
public:
    struct TOpciones {
        int RetrasoMs = 0;            // every reply this late (fault injection)
        int InactividadMs = 300000;   // a client silent this long is let go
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
    QTimer FRetraso;
    QTimer FInactividad;
};
