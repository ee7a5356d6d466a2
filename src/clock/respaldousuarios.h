#pragma once

#include "common/errores.h"

#include <QString>

// A backup line with fewer than the seven fields a user needs.
QUIL_DECLARAR_ERROR(EStringListError)

// One line of the users backup file: seven comma-text fields, namely the row number (the
// first user's row is 2), the enrolment number as the clock gives it, name, password in
// clear, privilege, card number as the clock gives it, and "-1" for an enabled user or "0"
// for a disabled one.
struct TUsuarioRespaldo {
    int Fila = 0;
    QString Enrolamiento;
    QString Nombre;
    QString Password;
    int Privilegio = 0;
    QString Tarjeta;
    bool Activo = false;
};

QString EscribirLineaRespaldo(const TUsuarioRespaldo& AUsuario);

// Reads one line back. Row number, enrolment number and privilege must be integers (the
// enrolment number comes back in decimal, "007" as "7"); the enabled field is a number,
// non-zero meaning enabled, or True or False in any case. A line with fewer than seven
// fields (an empty one included) raises EStringListError, a field that is not what it
// should be raises EConvertError; both name the line (ALinea counts from 1).
TUsuarioRespaldo LeerLineaRespaldo(const QString& ATexto, int ALinea);
