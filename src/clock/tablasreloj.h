#pragma once

class TTablaMemoria;

// The shapes of the tables the clock parts fill, for whoever declares them (the client
// data module's memAsistencia, memServidor and memPersonalReloj) and for tools that need
// one of the same kind. Each adds the fields to a closed table without fields.

// The twelve fields of the attendance record, in its order: DevID, Codigo, Verify, InOut,
// Year, Mes, Dia, Hora, Minutos, Segundos (32-bit integers), Fecha_Hora (date-time) and
// WorkCode (32-bit integer).
void DefinirCamposAsistencia(TTablaMemoria& ATabla);

// The clock user list: ID and Codigo (32-bit integers), Nombre (text, 100) and Tarjeta
// (text, 50).
void DefinirCamposPersonalReloj(TTablaMemoria& ATabla);
