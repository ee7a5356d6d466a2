#pragma once

#include <QString>

class TConexionRest;
class TControlOperacion;

// The outcome of the connection test: whether the server echoed the test text back, and
// when it did not, why (empty when it answered with another text).
struct TPruebaServidor {
    bool Hay = false;
    QString Error;
};

// Tests the server with the echo method through a connection of its own made from
// AModelo's settings, so that it never shares one with other work. Never raises but on a
// cancel; the wait for the answer ends at once when a cancel is asked for.
TPruebaServidor ProbarConexionServidor(const TConexionRest& AModelo, TControlOperacion& AControl);
