#pragma once

#include "server/conexionrest.h"
#include "server/quilservermethodsclient.h"

// A connection to the server and its proxy of the server methods for one piece of work on a
// thread of its own. The data module's proxy keeps its connection alive on the window
// thread, and a socket serves only the thread that made it: an operation copies the
// settings (address, credentials, time-outs, session) and talks through its own.
class TServidorPropio {
public:
    explicit TServidorPropio(const TConexionRest& AModelo);
    TServidorPropio(const TServidorPropio&) = delete;
    TServidorPropio& operator=(const TServidorPropio&) = delete;

    TConexionRest& Conexion() { return FConexion; }
    TQuilServerMethodsClient& Client() { return FCliente; }

private:
    TConexionRest FConexion;
    TQuilServerMethodsClient FCliente;
};
