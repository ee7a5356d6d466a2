#pragma once

#include "clock/sdk/protocoloreloj.h"

#include <QByteArray>
#include <functional>
#include <optional>

class TMotorReloj;
class TLectorBinario;

// The clock's side of one connection: takes the client's bytes, runs the requests on the
// engine and hands back the reply bytes. It knows nothing of sockets, so the emulator's TCP
// front, the in-process SDK and the fuzz target all drive the same code.
//
// A session that finds the clock busy (or refused by fault injection) queues that refusal
// and ends; one that meets bytes it cannot trust replies with a protocol error and ends.
// Bulk replies are produced a frame at a time as TomarSalida asks for them, so a download of
// a million punches never sits whole in memory.
class TSesionReloj {
public:
    explicit TSesionReloj(TMotorReloj& AMotor);
    ~TSesionReloj();
    TSesionReloj(const TSesionReloj&) = delete;
    TSesionReloj& operator=(const TSesionReloj&) = delete;

    void Recibir(const char* ADatos, qsizetype ATamano);
    void Recibir(const QByteArray& ADatos) { Recibir(ADatos.constData(), ADatos.size()); }
    bool HaySalida() const { return !FSalida.isEmpty() || FLote.has_value(); }
    // False while replies wait to be taken (a bulk reply, or more than MaxSalidaPendiente
    // bytes): a client that sends requests without reading the replies must not make the
    // clock pile them up, so the front stops reading until TomarSalida drains them.
    bool AdmiteEntrada() const
    {
        return !FTerminada && !FLote && FSalida.size() < MaxSalidaPendiente;
    }
    static constexpr qsizetype MaxSalidaPendiente = 1024 * 1024;
    // Up to about AMaxBytes of reply bytes (whole frames; at least one when there is one).
    // Taking them lets the requests already received run, so it may reach the engine (and
    // its store) as Recibir does.
    QByteArray TomarSalida(qsizetype AMaxBytes = 256 * 1024);
    // Nothing more will be read or answered: close once the output is written.
    bool Terminada() const { return FTerminada; }

    // Told of every request once it is answered (or its bulk reply begun), with the status
    // of the answer: the emulator's request log.
    std::function<void(TComandoReloj, int)> AlAtender;

private:
    enum class TTipoLote { Marcaciones, Operaciones, Usuarios, Bytes };
    struct TLoteSaliente {
        TComandoReloj Comando{};
        quint32 Secuencia = 0;
        TTipoLote Tipo{};
        size_t Siguiente = 0;
        size_t Total = 0;
        QByteArray Bytes;  // the backup being sent
    };
    struct TSubida {
        TComandoReloj Comando{};
        quint32 Secuencia = 0;
        QByteArray Datos;
    };

    void ProcesarEntrada();
    void ProcesarTrama(const TTramaReloj& ATrama);
    // Answers one request; returns the status it answered with.
    int Atender(TComandoReloj AComando, quint32 ASecuencia, TLectorBinario& ACarga);
    void Avisar(TComandoReloj AComando, int AEstado) const;
    // Runs a request whose reply is one frame; returns the status and fills the payload.
    int Ejecutar(TComandoReloj AComando, TLectorBinario& ACarga, QByteArray& ARespuesta);
    int IniciarLote(TComandoReloj AComando, quint32 ASecuencia);
    void ProducirLote();
    void Responder(TComandoReloj AComando, quint32 ASecuencia, int AEstado,
                   const QByteArray& ACarga = {});
    // Replies with AEstado and ends the session.
    void Terminar(TComandoReloj AComando, quint32 ASecuencia, int AEstado);
    // Ends the session: no more input is read, the engine is free for the next client.
    void Cerrar();

    TMotorReloj& FMotor;
    TDecodificadorTramas FEntrada;
    QByteArray FSalida;
    std::optional<TLoteSaliente> FLote;
    std::optional<TSubida> FSubida;
    bool FSesionMotor = false;
    bool FSaludada = false;
    bool FTerminada = false;
};
