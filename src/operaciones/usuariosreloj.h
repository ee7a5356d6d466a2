#pragma once

#include <QString>

#include <optional>

class TControlOperacion;
class TReloj;
class TTablaMemoria;

// Reads every user of the clock into ADestino, an open table of the clock user list's fields
// that no view shows (the window takes the rows over afterwards). The clock is connected for
// the read. False when the clock refused the listing (ADestino then stays as it was); an
// enrolment number that is no whole number raises.
bool LeerUsuariosReloj(TReloj& AReloj, TTablaMemoria& ADestino, TControlOperacion& AControl);

// One user as the employee editor shows it.
struct TEmpleadoReloj {
    QString Nombre;
    QString Tarjeta;
};

// Looks the user with this code up on the clock, connecting for it; nothing when the clock
// does not have it.
std::optional<TEmpleadoReloj> BuscarEmpleadoReloj(TReloj& AReloj, int ACodigo);
// The same on a clock already connected.
std::optional<TEmpleadoReloj> CargarEmpleadoReloj(TReloj& AReloj, int ACodigo);
