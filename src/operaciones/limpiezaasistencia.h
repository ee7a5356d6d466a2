#pragma once

class TControlOperacion;
class TReloj;

// How an erasing of a clock's punches ended.
enum class TLimpiezaAsistencia {
    SinConexion,  // the clock could not be reached: nothing was asked of it
    Hecha,        // erased, and the clock told to apply it
    Rechazada,    // the clock refused; its ErrorCode and ErrorMsg say why
};

// Erases the punches stored on a clock, in a connection of its own. Once connected it
// cannot be stopped.
TLimpiezaAsistencia LimpiarAsistenciaReloj(TReloj& AReloj, TControlOperacion& AControl);
