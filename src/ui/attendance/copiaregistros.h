#pragma once

#include <QStringList>

#include <functional>

class TTablaMemoria;

// Appends to ADestino every record AOrigen shows (what its filter lets through, in its
// current order), the fields named by ACampos, which both tables have. AAvance hears of
// each stretch of records copied, with how many. A record's value goes as the destination
// field's setter would take it (whole numbers as integers, date-times as date-times) and a
// null stays null. AOrigen ends past its last record, as a First/Next walk leaves it, and
// ADestino on the last record copied.
void CopiarRegistrosEnOrden(TTablaMemoria& AOrigen, TTablaMemoria& ADestino, const QStringList& ACampos,
                            const std::function<void(int)>& AAvance);
