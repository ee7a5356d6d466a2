/*
 * Copies every setting of the model connection, the session included, into a connection of its
 * own. FConexion is declared before FCliente, so the client is handed a connection that is already
 * constructed.
 */
#include "server/servidorpropio.h"

TServidorPropio::TServidorPropio(const TConexionRest& AModelo) : FCliente(FConexion)
{
    FConexion.SetProtocol(AModelo.Protocol());
    FConexion.SetHost(AModelo.Host());
    FConexion.SetPort(AModelo.Port());
    FConexion.SetUserName(AModelo.UserName());
    FConexion.SetPassword(AModelo.Password());
    FConexion.SetConnectTimeout(AModelo.ConnectTimeout());
    FConexion.SetReadTimeout(AModelo.ReadTimeout());
    FConexion.SetLimites(AModelo.Limites());
    FConexion.SetSessionID(AModelo.SessionID());
}
