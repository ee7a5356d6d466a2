#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

enum class TOrden { Servir, Subidas, AgregarReloj, ExportarUsuarios, Ayuda, Version };

// The command line of quil-servidor-sim, checked: every problem is a message for stderr.
struct TArgumentos {
    TOrden Orden = TOrden::Servir;
    std::string Host = "127.0.0.1";
    int Puerto = 8080;
    QString Base;
    QString Semilla;           // "demo" or empty
    QString Usuario;           // --uid
    int DuracionSesion = 1200; // seconds; 0 keeps sessions for the whole run
    int PlazoPeticion = 30;    // seconds for a request to arrive whole
    std::optional<qint32> EmpleadoRechazado; // --refuse-employee: ActualizarEmpleado says false
    QStringList Posicionales;  // add-clock: DESCRIPCION IP PUERTO; export-users: ARCHIVO
};

// Parses the arguments after the program name. On error returns nothing and fills `error`.
std::optional<TArgumentos> LeerArgumentos(const QStringList& argumentos, QString& error);

// The text of --help.
QString TextoAyuda();
