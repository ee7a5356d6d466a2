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
};

// Reads the command line (the program's name first). Returns true to go on; false to stop
// with AError as the reason (an empty AError after --help, which prints its text itself).
// --version prints the version and ends the program.
bool LeerOpcionesSim(const QStringList& AArgumentos, TOpcionesSim& AOpciones, QString& AError);
