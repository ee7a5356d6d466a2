#pragma once

#include "common/errores.h"

// Failures of the in-memory tables: a missing field, a closed table, a write outside
// edit or insert mode, a bad filter expression, a file whose structure does not fit.
// Conversion failures of field values are EConvertError; damaged dataset streams and
// dataset lists are EReadError; files that cannot be opened or written EFOpenError and
// EFCreateError (common/errores.h).
QUIL_DECLARAR_ERROR(EDatabaseError)

// A filter expression that is not well written, as opposed to one that names a field the
// table lacks or a value the field's type cannot take. It reports itself as EDatabaseError;
// the command line tells the two apart to choose its exit code.
class EErrorSintaxisFiltro : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};
