#pragma once

#include "data/datostabla.h"

#include <vector>

// Sorts row numbers ascending by one field, stably: rows with equal values keep the order
// they come in. Nulls come first; texts compare without regard to case. Numbers, dates and
// Booleans go through a radix sort, so a million rows sort in a few tens of milliseconds.
void OrdenarFilas(const TDatosTabla& datos, int campo, std::vector<int>& filas);

// Where a row with this field value would go in rows already sorted by OrdenarFilas so the
// order stays stable (after every equal value).
size_t PosicionOrdenada(const TDatosTabla& datos, int campo, const std::vector<int>& filas, int fila);
