#pragma once

#include "comun/sqlite.h"

#include <array>

struct TDatosTabla;

// The twelve attendance fields an upload carries, as positions of the uploaded table's
// columns, in the order asistencia_subida keeps them after (id_subida, fila).
using TColumnasAsistencia = std::array<int, 12>;

// Writes every row of the uploaded table into asistencia_subida under that upload, numbered
// from 1 in the table's order. Runs inside the caller's transaction: a failure raises
// ESQLiteError and leaves the rollback to it.
void InsertarFilasSubida(TBaseSQLite& base, qint64 idSubida, const TDatosTabla& datos,
                         const TColumnasAsistencia& columnas);
