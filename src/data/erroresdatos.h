#pragma once

#include "common/errores.h"

// Failures of the in-memory tables: a missing field, a closed table, a write outside
// edit or insert mode, a bad filter expression, a file whose structure does not fit.
// Conversion failures of field values are EConvertError; damaged dataset streams and
// dataset lists are EReadError; files that cannot be opened or written EFOpenError and
// EFCreateError (common/errores.h).
QUIL_DECLARAR_ERROR(EDatabaseError)
