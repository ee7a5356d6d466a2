/*
 * Checks the message boxes built for errors and exceptions, the button rules of confirmations, and
 * the printf-like Formatear. A test seam records each box's text, title and flags in order. The
 * seam lives for one test, so box indices start at 0 in each.
 */
#include "common/errores.h"
#include "common/formato.h"
#include "common/mensajes.h"
#include "seamprueba.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(Mensajes, ReporteDeExcepcionExacto)
{
    TSeamPruebaInstalado seam;
    // The report joins the context, a blank line, the quoted message and the class name with CR
    // LF.
    MensajeExcepcion(EConvertError("'abc' no es un valor entero válido"),
                     "Ocurrio un problema al obtener la base de datos.");
    ASSERT_EQ(seam->Cajas.size(), 1);
    EXPECT_EQ(seam->Cajas[0].Texto,
              "Ocurrio un problema al obtener la base de datos.\r\n\r\n"
              "Mensaje de error (sistema): \"'abc' no es un valor entero válido\"\r\n"
              "Clase: EConvertError");
    EXPECT_EQ(seam->Cajas[0].Titulo, "Quil Client");
    EXPECT_EQ(seam->Cajas[0].Flags, mbError);

    // Both an EError and a std::exception report their class as Exception, and an empty message
    // still gets its quotes.
    MensajeExcepcion(EError(""), "x");
    EXPECT_TRUE(seam->Cajas[1].Texto.contains("(sistema): \"\"\r\nClase: Exception"));
    MensajeExcepcion(std::runtime_error("fuera"), "y");
    EXPECT_TRUE(seam->Cajas[2].Texto.endsWith("\"fuera\"\r\nClase: Exception"));
}

TEST(Mensajes, ErrorVacioYFormatoConArgumentos)
{
    TSeamPruebaInstalado seam;
    MensajeError("");
    // The arguments fill %s, %d and %s in order, and negative numbers keep their sign.
    MensajeErrorFmt("! %s ErrorNo.=%d: %s", {"Conectar", -307, "Tiempo agotado"});
    ASSERT_EQ(seam->Cajas.size(), 2);
    EXPECT_EQ(seam->Cajas[0].Texto, "");
    EXPECT_EQ(seam->Cajas[0].Titulo, "Quil Client");
    EXPECT_EQ(seam->Cajas[1].Texto, "! Conectar ErrorNo.=-307: Tiempo agotado");
}

TEST(Mensajes, ConfirmacionPorDefectoEsNo)
{
    EXPECT_EQ(BotonPorDefecto(mbConfirmar), idNo);
    EXPECT_EQ(BotonPorDefecto(mbError), idOk);
    for (int b : {idOk, idYes, idContinue, idAll, idYesToAll})
        EXPECT_TRUE(RespuestaPositiva(b));
    for (int b : {idNo, idCancel, idAbort, idRetry, idIgnore})
        EXPECT_FALSE(RespuestaPositiva(b));
}

TEST(Formato, MarcadoresDeAnchoYPrecision)
{
    EXPECT_EQ(Formatear("%s%d.%d.%d.%d", {"v", 1, 0, 0, 70}), "v1.0.0.70");
    // %.2d zero-pads 5 to 05, %2d pads 7 with a blank, %-3s pads "a" on the right, %% is a literal
    // percent and %x gives 255 as ff.
    EXPECT_EQ(Formatear("%.2d:%2d|%-3s|%%|%x", {5, 7, "a", 255}), "05: 7|a  |%|ff");
    // A missing argument prints as nothing, and a lone % at the end stays as written.
    EXPECT_EQ(Formatear("%s y %s", {"uno"}), "uno y ");
    EXPECT_EQ(Formatear("100%", {}), "100%");
}
