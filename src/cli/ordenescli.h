#pragma once

#include "cli/argumentoscli.h"

#include <QList>

// The commands of quil-cli, in the order the general help lists them. Each is defined in
// its own file.
const QList<TOrdenCli>& OrdenesCli();

TOrdenCli OrdenRelojes();
TOrdenCli OrdenDescargar();
TOrdenCli OrdenSubir();
TOrdenCli OrdenExportar();
TOrdenCli OrdenJornadas();
QList<TOrdenCli> OrdenesUsuarios();
TOrdenCli OrdenEstado();
TOrdenCli OrdenHora();
TOrdenCli OrdenRecolectar();
