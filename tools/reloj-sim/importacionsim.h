#pragma once

#include "clock/sdk/estadoreloj.h"

#include <QString>
#include <stdexcept>

// A line of an import file that cannot be taken; nothing of the file is imported then.
class EImportacion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Users from a comma-text file, one per line: enrolment,name,password,privilege,enabled,card.
// enabled is 1/0, -1 (enabled) or true/false. Blank lines are skipped.
std::vector<TUsuarioReloj> LeerUsuariosImportados(const QString& ARuta);
// Punches from a comma-text file, one per line:
// enrolment,verify,inout,YYYY-MM-DD hh:mm:ss,workcode (the date-time quoted or not).
std::vector<TMarcacion> LeerMarcacionesImportadas(const QString& ARuta);

// The parts of one line, for tests: raise EImportacion with the reason.
TUsuarioReloj UsuarioDeLinea(const QString& ALinea);
TMarcacion MarcacionDeLinea(const QString& ALinea);
