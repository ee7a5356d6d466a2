/*
 * Gives each test its own data folder and a TdmCliente over config.ini there, reachable through
 * the global dmCliente. CrearModulo swaps in a module over another path, and TearDown empties
 * dmCliente before the fixture's members are destroyed.
 */
#pragma once

#include "carpetaprueba.h"
#include "config/rutas.h"
#include "seamprueba.h"
#include "server/dmcliente.h"

#include <gtest/gtest.h>
#include <memory>

// A data module over a config.ini in a fresh folder, with the scripted seam installed.
class ConModulo : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstablecerRutaDatos(FDir.Ruta("datos"));
        CrearModulo(Ini());
    }
    void TearDown() override
    {
        dmCliente = nullptr;
        EstablecerRutaDatos(QString());
    }
    void CrearModulo(const QString& ini)
    {
        // Cleared before the old module is released, so dmCliente never points at a destroyed
        // module.
        dmCliente = nullptr;
        FModulo = std::make_unique<TdmCliente>(nullptr, ini);
        dmCliente = FModulo.get();
    }
    QString Ini() const { return FDir.Ruta("config.ini"); }

    TCarpetaPrueba FDir;
    TSeamPruebaInstalado FSeam;
    std::unique_ptr<TdmCliente> FModulo;
};
