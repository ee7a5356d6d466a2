#pragma once

#include "operaciones/usuariosreloj.h"

#include <QString>

#include <optional>

class TControlOperacion;
class TReloj;

// What the employee editor saves: the user under its code, and the photo chosen for it.
struct TEmpleadoGuardar {
    int Codigo = 0;
    // The code as the operator typed it ("0042"): the photo copy is named after it.
    QString CodigoTecleado;
    QString Nombre;
    QString Tarjeta;
    // The chosen photo; empty or not an existing file: no photo is sent.
    QString Foto;
    // The images folder, ending in a separator, where the scaled copy is kept.
    QString RutaImagenes;
};

enum class TFotoGuardada {
    Ninguna,    // no photo was chosen
    Subida,     // the copy reached the clock
    NoCopiada,  // the copy is not in the images folder
    Rechazada,  // the clock refused the copy (its status log and error code say why)
};

struct TResultadoGuardarEmpleado {
    bool Guardado = false;
    TFotoGuardada Foto = TFotoGuardada::Ninguna;
    // The user as the clock has it after the save, read back as a search would.
    std::optional<TEmpleadoReloj> Recargado;
};

// Writes the user to the clock (empty password, privilege 0, enabled); when that worked and a
// photo was chosen, keeps a scaled copy of it in the images folder and sends the copy; then
// reads the user back. The clock is connected for it. A photo that is no readable JPEG
// raises after the user was written (no copy is left then, and nothing is read back).
TResultadoGuardarEmpleado GuardarEmpleado(TReloj& AReloj, const TEmpleadoGuardar& AEmpleado,
                                          TControlOperacion& AControl);
