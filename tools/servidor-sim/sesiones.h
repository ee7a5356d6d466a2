#pragma once

#include <QByteArray>

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>

// The emulated server's sessions: created at a client's first request, named in the reply's
// "Pragma: dssession=..." header, kept alive by every request that presents them, and dropped
// after a period without use. Each session holds the results of the cached-result calls.
// Not thread-safe: the server serialises requests.
class TSesiones {
public:
    using TReloj = std::chrono::steady_clock;

    // A session unused for `duracion` expires; zero keeps sessions for the whole run.
    explicit TSesiones(std::chrono::seconds duracion);

    std::chrono::seconds Duracion() const { return FDuracion; }

    // A new session; returns its identifier.
    std::string Crear();
    // True when the session exists and has not expired; marks it used. An expired session
    // is forgotten here.
    bool Usar(const std::string& id);

    // Keeps a result in the session's cache and returns the reference the client gets. The
    // oldest results are dropped beyond a small number per session.
    std::string GuardarEnCache(const std::string& id, const QByteArray& valorJSON);
    // The cached result under that reference, if the session still has it.
    std::optional<QByteArray> LeerCache(const std::string& id, const std::string& referencia);

    static constexpr size_t kMaximoEnCache = 16;

private:
    struct TSesion {
        TReloj::time_point UltimoUso;
        std::deque<std::pair<std::string, QByteArray>> Cache;
        int SiguienteReferencia = 1;
    };

    void PurgarExpiradas();

    std::chrono::seconds FDuracion;
    std::map<std::string, TSesion> FSesiones;
    std::mt19937_64 FAzar;
};
