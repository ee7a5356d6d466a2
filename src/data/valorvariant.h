#pragma once

#include "data/valor.h"

#include <QVariant>

// QVariant at the edges of a table: reading gives int, qlonglong, double (also for
// date-times), bool, QString or QByteArray, and an invalid QVariant for null.
QVariant VariantDeValor(const TValor& valor);

// A QVariant as a value and the field type it is held as (QDateTime and QDate become
// date-times, taken as written; unknown types their text).
TValor ValorDeVariant(const QVariant& variant, TTipoCampo& tipo);
