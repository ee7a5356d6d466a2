#pragma once

#include "server/dmbasecliente.h"
#include "server/listasservidor.h"

#include <functional>
#include <memory>

class TReloj;
class TTablaMemoria;

// The client data module: one instance, dmCliente, lives for the whole run and is reachable
// from every window. It holds the tables the windows show and edit, the three server lists
// and the operations that open those tables from the server or from their cache files.
class TdmCliente : public TdmBaseCliente {
    Q_OBJECT
public:
    explicit TdmCliente(QObject* AOwner = nullptr, const QString& archivoConfig = QString());
    ~TdmCliente() override;

    TTablaMemoria& memRelojes() { return *FmemRelojes; }
    TTablaMemoria& memEmpresas() { return *FmemEmpresas; }
    TTablaMemoria& memPersonalReloj() { return *FmemPersonalReloj; }
    TTablaMemoria& memEmpleadosParcial() { return *FmemEmpleadosParcial; }
    TTablaMemoria& memEmpleadosCompleta() { return *FmemEmpleadosCompleta; }
    TTablaMemoria& memAsistencia() { return *FmemAsistencia; }
    TTablaMemoria& memServidor() { return *FmemServidor; }

    TQuilRelojes& Relojes() { return *FRelojes; }
    TEmpresas& Empresas() { return *FEmpresas; }
    TQuilPersonal& Personal() { return *FPersonal; }

    // Open a server table: download it first when asked or when its cache file is missing,
    // then load it from the file. Never raise: every failure ends in a message box.
    void AbrirListaRelojes(bool ADesdeServer);
    void AbrirEmpresas(bool ADesdeServer);
    void AbrirPersonal(TListaPersonal ACual, bool ADesdeServer);

    // The parts of opening a server list that the windows run apart: the download runs as an
    // operation on its own thread (DescargarListaServidor), writing the cache file only; the
    // table is then opened from that file here, on the window thread, or the failure is
    // reported as the opening above reports it.
    TTablaMemoria& TablaLista(TListaServidor ACual);
    QString ArchivoLista(TListaServidor ACual);
    void AbrirListaDescargada(TListaServidor ACual, const std::exception* AFallo);

    // Copies IP and Puerto of memRelojes' current record into the clock.
    void ConfigurarReloj(TReloj& AReloj);

    // The server's answers; errors reach the caller.
    bool ExisteEmpleado(qint32 ACodigo);
    bool ActualizarEmpleado(const TDatosEmpleado& ADatos);

private:
    void AbrirLista(TListaServidor ACual, bool ADesdeServer);
    // Forgets a table's previous structure when the server gives it its fields.
    void PrepararTabla(TListaServidor ACual);
    void CargarCache(TListaServidor ACual);

    std::unique_ptr<TTablaMemoria> FmemRelojes;
    std::unique_ptr<TTablaMemoria> FmemEmpresas;
    std::unique_ptr<TTablaMemoria> FmemPersonalReloj;
    std::unique_ptr<TTablaMemoria> FmemEmpleadosParcial;
    std::unique_ptr<TTablaMemoria> FmemEmpleadosCompleta;
    std::unique_ptr<TTablaMemoria> FmemAsistencia;
    std::unique_ptr<TTablaMemoria> FmemServidor;
    std::unique_ptr<TQuilRelojes> FRelojes;
    std::unique_ptr<TEmpresas> FEmpresas;
    std::unique_ptr<TQuilPersonal> FPersonal;
};

// Set by the program's start-up (and by tests) to the one data module of the run.
extern TdmCliente* dmCliente;
