#pragma once

#include <QString>

// Where one clock is reached, as the clock list gives it (or as an address typed by hand).
struct TDatosReloj {
    QString Descripcion;
    QString IP;
    int Puerto = 0;

    // "Planta norte (192.168.0.20:4370)", or the address alone when it is the description.
    QString Nombre() const;
};
