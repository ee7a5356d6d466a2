#pragma once

#include "server/listasservidor.h"

#include <QString>

class TConexionRest;
class TControlOperacion;

// Downloads one of the server's lists into its cache file, through a connection of its own
// made from AModelo's settings. The file is replaced only when the whole list came and was
// written; the tables the windows show are not touched (they are opened from the file
// afterwards).
void DescargarListaServidor(const TConexionRest& AModelo, TListaServidor ACual, const QString& AArchivo,
                            TControlOperacion& AControl);
