#pragma once

#include <QString>

#include <memory>

class TConexionRest;
class TControlOperacion;
class TTablaMemoria;

// The records an upload sends: those the attendance table's filter lets through, in its
// current order, copied column by column into a table of the upload's own. Run it on the
// thread that owns AAsistencia, since a grid may show that table; the upload then works
// on the copy alone, on any thread, and nothing it does can disturb the view.
std::unique_ptr<TTablaMemoria> RegistrosParaSubir(const TTablaMemoria& AAsistencia);

// Sends ARegistros to the server in one SubirAsistencia call under the file name AArchivo,
// through a connection of its own made from AModelo's settings. A cancel is taken until the
// request goes out; from then on it is refused, so that a request the server may have
// stored is never abandoned and sent again. The server's answer: true when it took them.
// A server that cannot be reached or answers nonsense raises.
bool SubirAsistencia(const TConexionRest& AModelo, const QString& AArchivo, const TTablaMemoria& ARegistros,
                     TControlOperacion& AControl);
