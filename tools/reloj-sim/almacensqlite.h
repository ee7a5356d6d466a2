#pragma once

#include "clock/sdk/almacenreloj.h"
#include "comun/sqlite.h"

#include <QString>

// The clock's state in one SQLite file (reloj.sqlite3 in the data folder). Every change the
// engine reports is written at once; IniciarLote/TerminarLote group the changes of one
// request or import into one transaction, so a stop in between keeps all or nothing. A
// failure raises ESQLiteError, and the emulator reports it and stops rather than go on with
// state it could not keep.
class TAlmacenSqlite : public TAlmacenReloj {
public:
    // Opens or creates the store. Raises ESQLiteError.
    explicit TAlmacenSqlite(const QString& ARuta);
    ~TAlmacenSqlite() override;
    TAlmacenSqlite(const TAlmacenSqlite&) = delete;
    TAlmacenSqlite& operator=(const TAlmacenSqlite&) = delete;

    // True when the file held no clock yet (Cargar then gives a new clock).
    bool Nuevo() const { return FNuevo; }
    // The stored state, or a new clock with machine number ADevID and a serial number of
    // its own when there is none (which is then stored).
    TEstadoReloj Cargar(int ADevID);
    void SerieGuardada(const QString& ASerie);

    void IniciarLote();
    void TerminarLote();
    void DeshacerLote();

    void ParametroGuardado(int ANumero, int AValor) override;
    void DesfaseGuardado(qint64 ASegundos) override;
    void VeranoGuardado(const THorarioVerano& AVerano) override;
    void UsuarioGuardado(const TUsuarioReloj& AUsuario) override;
    void UsuarioBorrado(const QString& AEnrolamiento) override;
    void UsuariosReemplazados(const std::vector<TUsuarioReloj>& AUsuarios) override;
    void MarcacionesAgregadas(const std::vector<TMarcacion>& ATodas, size_t ADesde) override;
    void MarcacionesBorradas() override;
    void OperacionAgregada(const TOperacionReloj& AOperacion) override;
    void OperacionesReemplazadas(const std::vector<TOperacionReloj>& ATodas) override;
    void ArchivoGuardado(const QString& ANombre, const QByteArray& AContenido) override;
    void ArchivoBorrado(const QString& ANombre) override;
    void EstadoReemplazado(const TEstadoReloj& AEstado) override;

private:
    void Ejecutar(const char* ASql);
    void GuardarAjuste(const char* AClave, const QString& AValor);
    void GuardarAjustes(const TEstadoReloj& AEstado);
    void InsertarUsuario(const TUsuarioReloj& AUsuario);
    void InsertarMarcaciones(const std::vector<TMarcacion>& AMarcaciones, size_t ADesde);
    void InsertarOperacion(const TOperacionReloj& AOperacion);
    void InsertarArchivo(const QString& ANombre, const QByteArray& AContenido);

    TBaseSQLite FBase;
    bool FNuevo = false;
    int FProfundidad = 0;
};
