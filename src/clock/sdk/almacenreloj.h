#pragma once

#include "clock/sdk/estadoreloj.h"

// Where a simulated clock keeps its state between runs. The engine tells its store about
// every change as it happens, so that a clock stopped at any moment restarts with what it
// had acknowledged. The emulator keeps it in SQLite; tests run without a store.
class TAlmacenReloj {
public:
    virtual ~TAlmacenReloj() = default;

    virtual void ParametroGuardado(int ANumero, int AValor) = 0;
    virtual void DesfaseGuardado(qint64 ASegundos) = 0;
    virtual void VeranoGuardado(const THorarioVerano& AVerano) = 0;
    virtual void UsuarioGuardado(const TUsuarioReloj& AUsuario) = 0;  // new or replaced
    virtual void UsuarioBorrado(const QString& AEnrolamiento) = 0;
    virtual void UsuariosReemplazados(const std::vector<TUsuarioReloj>& AUsuarios) = 0;
    virtual void MarcacionesAgregadas(const std::vector<TMarcacion>& ATodas, size_t ADesde) = 0;
    virtual void MarcacionesBorradas() = 0;
    virtual void OperacionAgregada(const TOperacionReloj& AOperacion) = 0;
    virtual void OperacionesReemplazadas(const std::vector<TOperacionReloj>& ATodas) = 0;
    virtual void ArchivoGuardado(const QString& ANombre, const QByteArray& AContenido) = 0;
    virtual void ArchivoBorrado(const QString& ANombre) = 0;
    // Everything at once (a restored backup).
    virtual void EstadoReemplazado(const TEstadoReloj& AEstado) = 0;
};
