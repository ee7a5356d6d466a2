#pragma once

#include <QString>

class TdmCliente;

// Tests the server with the echo method before anything is sent; raises EFalloCli saying
// why there is no connection.
void ProbarServidor(TdmCliente& AModulo);

// Copies the records of the attendance table that its filter lets through, in its current
// order, into the upload table and sends them under the file name ANombre in one call, as
// the upload window does. False when the server answered that it did not take them; a
// server that cannot be reached or answers nonsense raises.
bool EnviarAsistencia(TdmCliente& AModulo, const QString& ANombre);
