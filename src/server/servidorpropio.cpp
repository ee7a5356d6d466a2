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
    FConexion.SetTotalTimeout(AModelo.TotalTimeout());
    FConexion.SetSessionID(AModelo.SessionID());
}
