#pragma once

#include <QString>

class TConexionRest;
class TControlOperacion;
class TdmCliente;

// Tests the server with the echo method, through a connection of its own made from
// AServidor's settings, before anything is sent; raises EFalloCli saying why there is no
// connection.
void ProbarServidor(const TConexionRest& AServidor, TControlOperacion& AControl);

// Sends the records of the attendance table that its filter lets through, in its current
// order, under the file name ANombre in one call: the upload the window runs. False when
// the server answered that it did not take them; a server that cannot be reached or
// answers nonsense raises.
bool EnviarAsistencia(TdmCliente& AModulo, const QString& ANombre, TControlOperacion& AControl);
