#pragma once

#include "carpetaprueba.h"
#include "procesosim.h"
#include "server/conexionrest.h"
#include "server/quilservermethodsclient.h"

#include <gtest/gtest.h>
#include <memory>

// A test against quil-servidor-sim on a free port with its own database in a scratch
// folder, and the client's proxy pointed at it.
class TConServidorSim : public ::testing::Test {
protected:
    // Starts the emulator with `extra` arguments; replies slower than `esperaLecturaMs` fail.
    void IniciarServidor(const QStringList& extra, int esperaLecturaMs)
    {
        sim = std::make_unique<TServidorSimPrueba>(Base(), extra);
        conexion.SetHost(QStringLiteral("127.0.0.1"));
        conexion.SetPort(sim->Puerto());
        conexion.SetConnectTimeout(5000);
        conexion.SetReadTimeout(esperaLecturaMs);
    }

    QString Base() const { return carpeta.Ruta(QStringLiteral("servidor.db")); }

    TCarpetaPrueba carpeta;
    std::unique_ptr<TServidorSimPrueba> sim;
    TConexionRest conexion;
    TQuilServerMethodsClient client{conexion, true};
};
