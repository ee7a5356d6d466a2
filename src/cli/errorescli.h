#pragma once

#include "common/errores.h"

// The two ways a command of quil-cli ends without success. Each carries the whole message
// the operator reads on stderr; the exit code tells scripts which kind it was.

// The command line itself is wrong (unknown command or option, a missing or extra argument,
// a value of the wrong form): exit code 2, and a hint to the command's --help.
QUIL_DECLARAR_ERROR(EUsoCli)

// The work could not be done (a clock or server that cannot be reached or refuses, a file
// that cannot be read or written): exit code 1.
QUIL_DECLARAR_ERROR(EFalloCli)

namespace CodigoSalida {
constexpr int Exito = 0;
constexpr int Fallo = 1;
constexpr int Uso = 2;
}  // namespace CodigoSalida
