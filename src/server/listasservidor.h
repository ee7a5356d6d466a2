#pragma once

#include "clock/relojes.h"

#include <QString>
#include <memory>

class TdmBaseCliente;
class TListaDatasets;
class TTablaMemoria;

// Which employee list: the partial one (code, name, card, company) or the complete one.
enum TListaPersonal { lpParcial = 0, lpCompleta = 1 };

// The four lists the server gives.
enum class TListaServidor { Relojes, Empresas, PersonalParcial, PersonalCompleto };

// The three lists that come from the HR server, each downloaded into a table and cached in
// a file of the data folder so that the client also works when the server cannot be
// reached. The file names are recomputed at every read (which also recreates the data
// folder when it is missing).

// The installation's clocks. Being a clock registry it serves as the owner of the clock
// objects the windows create; the downloaded list never becomes registry entries.
class TQuilRelojes : public TRelojes {
public:
    explicit TQuilRelojes(TdmBaseCliente* AOwner);
    // A registry without its data module cannot download anything: always raises.
    TQuilRelojes();

    QString Archivo() const;  // "%srelojes.dat"
    void Descargar(TTablaMemoria& AMemTable);

private:
    TdmBaseCliente* FOwner = nullptr;
};

class TEmpresas {
public:
    explicit TEmpresas(TdmBaseCliente* AOwner) : FOwner(AOwner) {}

    QString Archivo() const;  // "%sempresas.dat"
    void Descargar(TTablaMemoria& AMemTable);

private:
    TdmBaseCliente* FOwner;
};

// The server's employees. It works on no clock, so unlike the clock-side users part it
// needs no clock object.
class TQuilPersonal {
public:
    explicit TQuilPersonal(TdmBaseCliente* AOwner) : FOwner(AOwner) {}

    QString ArchivoParcial() const;   // "%sempleados parcial.dat"
    QString ArchivoCompleto() const;  // "%sempleados completo.dat"
    void Descargar(TTablaMemoria& AMemTable, TListaPersonal ACual);

private:
    TdmBaseCliente* FOwner;
};

// The common steps of every download: close the table, load dataset 0 of the server's list
// into it and save it to the cache file. The cache file is replaced only when all of that
// succeeded, so a failed download keeps the previous file; the table is left closed.
void DescargarLista(TTablaMemoria& ATabla, std::unique_ptr<TListaDatasets> ALista, const QString& AArchivo);

class TQuilServerMethodsClient;
// Asks the server for one of its lists.
std::unique_ptr<TListaDatasets> ListaDelServidor(TQuilServerMethodsClient& ACliente, TListaServidor ACual);
// The clock list's own fields: unlike the other lists it keeps them whatever the server sends.
void DefinirCamposRelojes(TTablaMemoria& tabla);
// The fields a fresh table for a list starts with: the clock list's own, none for the others.
void DefinirCamposLista(TTablaMemoria& ATabla, TListaServidor ACual);
