#pragma once

#include "clock/sdk/estadoreloj.h"

#include <QStringList>

// The state of a clock as text lines for --dump: settings and parameters, every user as
// comma text, the counts of punches and operation-log records, and the files: each photo
// with its picture size and the user it belongs to.
QStringList VolcadoReloj(const TEstadoReloj& AEstado);
