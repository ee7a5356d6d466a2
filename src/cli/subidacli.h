#pragma once

#include <QString>

class TControlOperacion;
class TdmCliente;

// Tests the server with the echo method before anything is sent; raises EFalloCli saying
// why there is no connection.
void ProbarServidor(TdmCliente& AModulo, TControlOperacion& AControl);
void ProbarServidor(TdmCliente& AModulo);

// Sends the records of the attendance table that its filter lets through, in its current
// order, under the file name ANombre in one call: the upload the window runs. False when
// the server answered that it did not take them; a server that cannot be reached or
// answers nonsense raises.
bool EnviarAsistencia(TdmCliente& AModulo, const QString& ANombre, TControlOperacion& AControl);
bool EnviarAsistencia(TdmCliente& AModulo, const QString& ANombre);
