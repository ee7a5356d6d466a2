#pragma once

#include "clock/personal.h"

#include <QString>
#include <optional>

class TControlOperacion;
class TReloj;

// Every user of a clock saved to a users backup file and written back from one, each in a
// connection of its own. The clock's users part writes the status lines.

// Gives how many users the file holds; nullopt when the clock could not be read (no file
// then). The file is written only once every user was read, replacing the earlier one in
// one step: a backup the operator stops leaves no file, or the earlier one untouched.
std::optional<int> RespaldarUsuarios(TReloj& AReloj, const QString& AArchivo, TControlOperacion& AControl);

// Counts what the clock took and refused. It stops where the operator asks until the
// first user goes to the clock; from there on it runs to the end of the file. A damaged
// line raises as TPersonal::Restaurar does, the users before it staying written.
TCuentaRestauracion RestaurarUsuarios(TReloj& AReloj, const QString& AArchivo, TControlOperacion& AControl);
