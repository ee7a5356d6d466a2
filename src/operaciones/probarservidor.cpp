/*
 * Runs the echo test on a server connection built from AModelo inside interruptible waits. Any
 * exception becomes an error text, except a cancel.
 */
#include "operaciones/probarservidor.h"

#include "common/errores.h"
#include "operaciones/controloperacion.h"
#include "server/dmbasecliente.h"
#include "server/servidorpropio.h"

TPruebaServidor ProbarConexionServidor(const TConexionRest& AModelo, TControlOperacion& AControl)
{
    AControl.Fase(QStringLiteral("Probando la conexión con el servidor"));
    const TControlOperacion::TEsperasInterrumpibles interrumpibles(AControl);
    TPruebaServidor prueba;
    try {
        TServidorPropio servidor(AModelo);
        const QString texto = TdmBaseCliente::TextoPruebaServidor();
        prueba.Hay = servidor.Client().EchoString(texto) == texto;
    } catch (const std::exception& e) {
        // When the failure came from a cancel, it raises as a cancel here instead of being
        // reported as a server error.
        AControl.RevisarCancelacion();
        prueba.Error = MensajeDeError(e);
    }
    return prueba;
}
