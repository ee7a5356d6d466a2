#pragma once

#include <QString>

// The Spanish text of a device error code, as the status log and the error boxes show it;
// empty for a code we do not know.
QString TextoErrorReloj(int ACodigo);
