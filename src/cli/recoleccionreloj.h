#pragma once

#include "clock/datosreloj.h"
#include "operaciones/controloperacion.h"

#include <QList>
#include <QString>
#include <QStringList>

class TConexionRest;
class TPresupuestoMemoria;

struct TOpcionesRecoleccion {
    bool Subir = false;         // send what was collected to the server
    bool LimpiarReloj = false;  // erase the clock once its punches are safe
};

// Where a collection keeps and sends what it collects. Given whole, so that a collection
// reads no global setting and may run on a thread of its own; what it points to is only
// read.
struct TEntornoRecoleccion {
    QString CarpetaEstado;     // the data folder's recoleccion/; ends with a separator
    QString CarpetaRegistros;  // the records folder; ends with a separator
    const TConexionRest* Servidor = nullptr;  // the settings each upload's own connection copies
    TControlOperacion::TAlAvanzar AlAvanzar;  // hears the progress, on the collection's thread
    // Shared with the collections running beside this one: the clock's punches are read only
    // once the run has room for them. None: read at once.
    TPresupuestoMemoria* Presupuesto = nullptr;
};

// A file the collection kept that is no longer in the records folder, while it still
// matters: never accepted by the server, or holding punches a clock to be erased still has.
struct TArchivoFaltante {
    QString Nombre;
    int Marcaciones = 0;  // the punches it held
    bool Enviado = false; // the server had accepted it
};

// What one clock's collection did, for the report of the command.
struct TResultadoRecoleccion {
    QString Reloj;
    QString Serie;       // the clock's serial number, once read
    int Leidas = 0;      // punches on the clock, those without a valid date included
    int Nuevas = 0;      // not collected before: saved in Archivo
    QString Archivo;     // the attendance file written this time; empty when none
    int NoValidas = 0;   // new punches whose parts form no valid date: kept in ArchivoNoValidas
    QString ArchivoNoValidas;
    int Enviadas = 0;    // punches the server accepted this time (also of earlier files)
    bool Borrado = false;
    QList<TArchivoFaltante> Faltantes;
    QString Error;       // why the clock failed; empty when it succeeded
    QStringList Avisos;  // what the operator should know that is no failure
};

// Collects one clock, all by itself: reads its serial number and punches in a connection of
// its own, keeps those not collected before in a new attendance file (and those without a
// valid date in a side file beside it), with AOpciones.Subir sends every file the server has
// not accepted yet, and with AOpciones.LimpiarReloj erases the clock when every punch on it
// is safe. What was collected is known by the clock's serial number, whatever the clock is
// called; it is locked for the clock while the collection runs and noted after every step,
// in a connection to the state of this collection's own. Never raises: a failure is told in
// the result's Error.
TResultadoRecoleccion RecolectarReloj(const TDatosReloj& ADatos, const TOpcionesRecoleccion& AOpciones,
                                      const TEntornoRecoleccion& AEntorno);

// The failure told for a clock whose collection ran out of memory.
QString FalloSinMemoria(const QString& AReloj);

// For tests that stop a run where a kill would: heard after each step has reached the disk,
// with the step's name ("pendiente": the new files are noted and not written yet;
// "archivo": they are written and not yet confirmed; "subida": the server took a file that
// the state does not know as sent yet; "borrado": the clock was erased and the keys of its
// old punches are still kept). quil-cli itself never sets it. Set it before any collection
// starts.
using TAlPasoRecoleccion = void (*)(const char* APaso);
void EstablecerAlPasoRecoleccion(TAlPasoRecoleccion AAlPaso);
