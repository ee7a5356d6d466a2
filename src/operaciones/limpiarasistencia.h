#pragma once

#include <QString>

class TControlOperacion;

// How erasing a clock's attendance ended.
enum class TFinLimpieza {
    SinConexion,  // the clock could not be reached: nothing was touched
    Limpiada,     // the records are gone and the clock refreshed its data
    Rechazada,    // the clock refused; Error holds its text
};

struct TLimpiezaAsistencia {
    TFinLimpieza Fin = TFinLimpieza::SinConexion;
    QString Error;
};

// Erases the attendance records stored on the clock at AIP:APuerto (ADescripcion names it in
// the progress), through a connection of its own, opened and closed here. A cancel is taken
// until the erasing starts; from then on it is refused, since a clock half told to erase
// could not be put back.
TLimpiezaAsistencia LimpiarAsistenciaReloj(const QString& ADescripcion, const QString& AIP, int APuerto,
                                          TControlOperacion& AControl);
