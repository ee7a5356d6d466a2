#pragma once

#include "common/errores.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The command lines of our programs (quil-cli and the two emulators), read by one reader from
// a description of what each program takes.

// An option: --Nombre, followed by a value when Valor names it ("ARCHIVO"; also written
// --Nombre=valor), a switch otherwise. Corta, when set, is a one-letter alias ("-h").
// The options named "help" and "version" are the program's help and version.
struct TOpcionLinea {
    QString Nombre;
    QString Valor;
    QString Ayuda;
    bool Repetible = false;  // every value is kept; otherwise giving it twice is a mistake
    QChar Corta{};

    bool EsInterruptor() const { return Valor.isEmpty(); }
};

// A command: its words ("descargar", "usuarios listar"), its arguments in order (all
// required, except a last one written "[NOMBRE...]", which takes any number) and its own
// options, which come after its words.
struct TFormaOrden {
    QString Nombre;
    QStringList Argumentos;
    QList<TOpcionLinea> Opciones;
};

// What a program takes: options that may stand anywhere, and its commands. A program whose
// command is optional does its main work when none is named; one without commands takes no
// arguments.
struct TGramaticaLinea {
    QList<TOpcionLinea> Generales;
    QList<TFormaOrden> Ordenes;
    bool OrdenOpcional = false;
};

// What one command line asks for.
struct TLineaLeida {
    bool Ayuda = false;
    bool Version = false;
    int Orden = -1;         // index of the command in the grammar; -1 for none
    QString Grupo;          // the first word of a two-word command, when only that was given
    QStringList Argumentos;
    QHash<QString, QStringList> Opciones;  // the options given, with their values ("" for a switch)

    bool Tiene(const QString& AOpcion) const { return Opciones.contains(AOpcion); }
    // The last value given.
    QString Valor(const QString& AOpcion) const;
    QStringList Valores(const QString& AOpcion) const { return Opciones.value(AOpcion); }
};

// A mistake in the command line. The message is Spanish; a program that speaks otherwise
// words its own from the kind and the word at fault (an option without its dashes, a
// command or an argument).
class EUsoLinea : public EError {
public:
    enum class TTipo {
        OpcionDesconocida,
        FaltaValor,
        ValorDeMas,
        OpcionRepetida,
        OrdenDesconocida,
        SubordenDesconocida,
        FaltaSuborden,
        FaltaOrden,
        FaltaArgumento,
        ArgumentoDeMas,
    };
    EUsoLinea(TTipo ATipo, const QString& APalabra, const QString& AMensaje)
        : EError(AMensaje, QStringLiteral("EUsoLinea")), FTipo(ATipo), FPalabra(APalabra)
    {
    }
    TTipo Tipo() const { return FTipo; }
    const QString& Palabra() const { return FPalabra; }

private:
    TTipo FTipo;
    QString FPalabra;
};

// Reads the arguments that follow the program's name. General options may stand anywhere;
// a command's own options come after its words; "--" ends the options, so that an argument
// may begin with a dash. With --help anywhere nothing else is checked: the help of the
// command named (or the general one) is what is wanted. Raises EUsoLinea.
TLineaLeida LeerLineaOrdenes(const QStringList& AArgumentos, const TGramaticaLinea& AGramatica);

// An option as it is written: "--csv ARCHIVO", "--reemplazar".
QString TextoOpcion(const TOpcionLinea& AOpcion);
// Options in two columns: each as it is written, then what it does (further lines of its
// help under the first).
QString TablaOpciones(const QList<TOpcionLinea>& AOpciones);
