#pragma once

#include <QString>

class TdmCliente;
struct TDatosReloj;

struct TOpcionesRecoleccion {
    bool Subir = false;         // send what was collected to the server
    bool LimpiarReloj = false;  // erase the clock once its punches are safe
};

// What one clock's collection did, for the report of the command.
struct TResultadoRecoleccion {
    QString Reloj;
    int Leidas = 0;      // punches on the clock
    int Nuevas = 0;      // not collected before: saved in Archivo
    QString Archivo;     // the attendance file written this time; empty when none
    int Enviadas = 0;    // punches the server accepted this time (also of earlier files)
    bool Borrado = false;
    QString Error;       // why the clock failed; empty when it succeeded
    QString Aviso;       // something the operator should know that is no failure
};

// Collects one clock: downloads its punches, keeps those not collected before in a new
// attendance file, with AOpciones.Subir sends every file the server has not accepted yet,
// and with AOpciones.LimpiarReloj erases the clock when every punch on it is safe. The
// clock's state in the data folder is locked for the whole run and updated after every
// step. Never raises: a failure is told in the result's Error.
TResultadoRecoleccion RecolectarReloj(const TDatosReloj& ADatos, const TOpcionesRecoleccion& AOpciones,
                                      TdmCliente& AModulo);

// The clock's description made fit to be part of a file name on every system.
QString NombreArchivoSeguro(const QString& ADescripcion);
