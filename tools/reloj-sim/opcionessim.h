#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// What one run of quil-reloj-sim is asked to do.
struct TOpcionesSim {
    QString Carpeta;                 // --data
    bool Escuchar = false;           // --listen given
    QString Direccion = QStringLiteral("127.0.0.1");
    quint16 Puerto = 4370;
    int DevID = 0;                   // --devid; 0 leaves the clock's own
    QString Serie;                   // --serial; empty leaves the clock's own
    int SembrarUsuarios = 0;         // --seed-users: fill up to this many
    int SembrarMarcaciones = 0;      // --seed-punches
    int SembrarOperaciones = 0;      // --seed-oplog
    QStringList ImportarUsuarios;    // --import-users
    QStringList ImportarMarcaciones; // --import-punches
    bool Volcar = false;             // --dump
    QMap<QString, int> Fallas;       // --fail OP=CODE
    QMap<int, int> Parametros;       // --param N=V, stored as given
    int CortarTras = -1;             // --drop-after
    int RetrasoMs = 0;               // --delay-ms
    int MarcarCadaMs = 0;            // --punch-every; 0: nobody punches
    bool Bitacora = false;           // --log

    // A distant clock, and many clocks in one process.
    int EnlaceKbits = 0;             // --enlace: the link's speed each way; 0: no limit
    int LatenciaMs = 0;              // --latencia: the link's delay on every reply
    int Relojes = 0;                 // --relojes; 0: the one clock of the data folder
    // Set for each clock of --relojes (relojessim.h), not by an option.
    QString Nombre;                  // "reloj-002"; empty for the one clock
    int DevIDNuevo = 1;              // the machine number of a clock born now
    QString SerieNueva;              // the serial of a clock born now; empty: its machine number's
};

// Reads the command line (the program's name first). Returns true to go on; false to stop
// with AError as the reason (an empty AError after --help, which prints its text itself).
// --version prints the version and ends the program.
bool LeerOpcionesSim(const QStringList& AArgumentos, TOpcionesSim& AOpciones, QString& AError);
