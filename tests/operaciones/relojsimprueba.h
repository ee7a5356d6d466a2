#pragma once

#include "carpetaprueba.h"
#include "clock/datosreloj.h"
#include "common/archivotexto.h"
#include "common/textocomas.h"
#include "relojsimproceso.h"

#include <gtest/gtest.h>

#include <memory>

// The operations' tests against quil-reloj-sim over TCP: a clock with machine number 3 and
// four punches, one at midnight and one at 02:30 on the night Madrid skips from 02:00 to
// 03:00 (any trip through a time zone would move it).
class ConRelojSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QStringList marcaciones = {
            EscribirTextoComas({"1", "1", "0", "2023-07-31 08:00:00", "0"}),
            EscribirTextoComas({"12", "1", "1", "2024-03-31 02:30:00", "0"}),
            EscribirTextoComas({"2", "4", "0", "2023-08-01 00:00:00", "0"}),
            EscribirTextoComas({"15", "1", "0", "2023-08-01 08:01:00", "7"}),
        };
        GuardarLineas(FDir.Ruta(QStringLiteral("marcaciones.csv")), marcaciones);
        ASSERT_EQ(TRelojSimProceso::Ejecutar({"--data", Carpeta(), "--devid", "3", "--import-punches",
                                              FDir.Ruta(QStringLiteral("marcaciones.csv"))}),
                  0);
    }

    QString Carpeta() const { return FDir.Ruta(QStringLiteral("reloj")); }

    std::unique_ptr<TRelojSimProceso> IniciarReloj(const QStringList& AArgumentos = {})
    {
        auto reloj = std::make_unique<TRelojSimProceso>(Carpeta(), AArgumentos);
        EXPECT_TRUE(reloj->Iniciado());
        return reloj;
    }

    static TDatosReloj Datos(quint16 APuerto)
    {
        return TDatosReloj{QStringLiteral("Planta norte"), QStringLiteral("127.0.0.1"), APuerto};
    }

    // What the emulator holds, for comparing before and after.
    QString Estado() const
    {
        QString salida;
        EXPECT_EQ(TRelojSimProceso::Ejecutar({"--data", Carpeta(), "--dump"}, &salida), 0);
        return salida;
    }

    TCarpetaPrueba FDir;
};
