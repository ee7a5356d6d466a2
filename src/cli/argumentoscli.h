#pragma once

#include "common/lineaordenes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TContextoCli;
struct TInvocacionCli;

// One option of a command: --Nombre followed by a value when Valor names it ("ARCHIVO"),
// a switch otherwise.
using TOpcionCli = TOpcionLinea;

// One command: its words ("descargar", "usuarios listar"), its arguments in order (all
// required, except a last one written "[NOMBRE...]", which takes any number), its options, its line in the general help, the text of its own help, and what
// runs it (returning the exit code; failures raise EFalloCli or EUsoCli).
struct TOrdenCli {
    QString Nombre;
    QStringList Argumentos;
    QList<TOpcionCli> Opciones;
    QString Resumen;
    QString Descripcion;
    int (*Ejecutar)(const TInvocacionCli&, TContextoCli&) = nullptr;
};

// What one command line asks for.
struct TInvocacionCli {
    QString ArchivoConfig;  // --config; empty: config.ini beside the executable
    QString CarpetaDatos;   // --datos; empty: the user's data folder
    bool Ayuda = false;
    bool Version = false;
    const TOrdenCli* Orden = nullptr;
    QString Grupo;          // the first word of a two-word command, when only that was given
    QStringList Argumentos;
    QHash<QString, QString> Opciones;  // the command's options given; switches hold ""

    bool Tiene(const QString& AOpcion) const { return Opciones.contains(AOpcion); }
    QString Valor(const QString& AOpcion) const { return Opciones.value(AOpcion); }
};

// The options every command takes.
extern const QList<TOpcionCli> OpcionesGenerales;

// Reads the arguments that follow the program's name. The general options may stand
// anywhere; a command's own options come after its words; "--" ends the options, so that
// an argument may begin with a dash. With --help anywhere nothing else is checked: the
// help of the command named (or the general one) is what is wanted. Raises EUsoCli.
TInvocacionCli LeerArgumentos(const QStringList& AArgumentos, const QList<TOrdenCli>& AOrdenes);
