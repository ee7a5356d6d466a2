#pragma once

#include "operaciones/controloperacion.h"

class TReloj;

// The connection of one operation to its clock. It opens the connection when the clock is
// not connected and closes it again on every way out, so that the socket is born and dies
// on the operation's thread. A clock that was connected already (quil-cli connects first,
// to tell why it cannot) stays connected: the connection is its caller's.
//
// While it lives, a cancel request also ends the network waits at once. That is safe for
// reads only: work that writes to the clock marks its point of no return first
// (TControlOperacion::SinRetorno), after which no request is taken.
class TConexionOperacion {
public:
    // Raises ECancelada when the operator stopped the work while it connected. A refused
    // connection does not raise: the clock's calls then fail and say so in its status log.
    TConexionOperacion(TReloj& AReloj, TControlOperacion& AControl);
    ~TConexionOperacion();
    TConexionOperacion(const TConexionOperacion&) = delete;
    TConexionOperacion& operator=(const TConexionOperacion&) = delete;

    bool Conectado() const;

private:
    TReloj& FReloj;
    TControlOperacion::TEsperasInterrumpibles FInterrumpibles;
    bool FPropia;
};
