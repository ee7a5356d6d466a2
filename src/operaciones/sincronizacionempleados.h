#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TConexionRest;
class TControlOperacion;
class TReloj;

// One clock user as the clock-to-server pass sends it.
struct TUsuarioSincronizar {
    qint32 Codigo = 0;
    QString Nombre;
    QString Tarjeta;
};

// The two passes of the synchronisation window. Each writes one line per employee to ALog
// as it goes, so whatever ends the pass, the lines of the employees already worked on stay.
// A pass stops between employees when the operator cancels: the log then says so and how
// many employees were done, and raises ECancelada; the rest are not touched. An error raised
// by a server call ends the pass at that employee. The server is reached through a
// connection of the pass's own, made from AModelo's settings.

// Clock to server: each user is sent when the server does not have its code, or when it has
// it and ASobrescribir holds; otherwise it is logged as already there.
void SincronizarRelojAServidor(const TConexionRest& AModelo, const std::vector<TUsuarioSincronizar>& AUsuarios,
                               bool ASobrescribir, QStringList& ALog, TControlOperacion& AControl);

// Server to clock: each employee code is asked of the server and written to the clock,
// creating the user or replacing the one with that code. The clock is connected for the
// pass and disconnected at its end.
void SincronizarServidorAReloj(const TConexionRest& AModelo, TReloj& AReloj, const std::vector<qint32>& ACodigos,
                               QStringList& ALog, TControlOperacion& AControl);
