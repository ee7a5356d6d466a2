/*
 * Checks the clock data frame: until something is set each label shows its own object name as
 * text, and the address label joins the last IP and the last port given, with port 0 before any
 * port is set.
 */
#include "ui/shared/fradatosreloj.h"
#include "qtgtest.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {
QString Texto(const TfraDatosReloj& marco, const char* etiqueta)
{
    return marco.findChild<QLabel*>(etiqueta)->text();
}
}  // namespace

TEST(MarcoDatosReloj, EtiquetasAntesDeAsignarNada)
{
    TfraDatosReloj marco;
    EXPECT_EQ(Texto(marco, "lblReloj"), "lblReloj");
    EXPECT_EQ(Texto(marco, "lblIP"), "lblIP");
    EXPECT_EQ(Texto(marco, "lblDevID"), "lblDevID");
}

TEST(MarcoDatosReloj, DireccionConLoUltimoDeAmbos)
{
    TfraDatosReloj marco;
    marco.SetIP("192.168.1.201");
    EXPECT_EQ(Texto(marco, "lblIP"), "192.168.1.201:0");
    marco.SetPuerto(4370);
    EXPECT_EQ(Texto(marco, "lblIP"), "192.168.1.201:4370");
    // Changing the IP keeps the port set earlier, so the address is rebuilt from the newest value
    // of each part.
    marco.SetIP("10.0.0.7");
    EXPECT_EQ(Texto(marco, "lblIP"), "10.0.0.7:4370");
    marco.SetNombre(" Planta norte ");
    EXPECT_EQ(Texto(marco, "lblReloj"), " Planta norte ");
    marco.SetDevID(7);
    EXPECT_EQ(Texto(marco, "lblDevID"), "Dev ID: 7");
}
