#pragma once

#include "data/listadatasets.h"

class TAlmacenServidor;

// The server's lists as the client receives them: a dataset list with one dataset whose
// fields carry the names the client reads.

// id_reloj (64-bit, auto-increment, read-only, key), Descripcion (50), IP (20), Puerto.
TListaDatasets ListaRelojes(TAlmacenServidor& almacen);
// IDEmpresa (64-bit, key), Empresa (100).
TListaDatasets ListaEmpresas(TAlmacenServidor& almacen);
// CodigoCompleto, NombreCompleto, Tarjeta_Acceso, Empresa; in code order.
TListaDatasets ListaPersonalParcial(TAlmacenServidor& almacen);
// Every TDatosEmpleado field and the company's name; in code order.
TListaDatasets ListaPersonalCompleta(TAlmacenServidor& almacen);
