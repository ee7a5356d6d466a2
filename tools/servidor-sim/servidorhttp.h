#pragma once

#include "metodos.h"
#include "sesiones.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class TAlmacenServidor;
namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

struct TConfiguracionServidor {
    std::string Host = "127.0.0.1";
    int Puerto = 8080;              // 0: any free port
    QString Usuario;                // with a user, basic authentication is required
    std::chrono::seconds DuracionSesion{1200};
    // A client that does not bring its whole request within this is let go.
    std::chrono::seconds PlazoPeticion{30};
};

// The HTTP front of the emulated server: /datasnap/rest/TQuilServerMethods/<method>/<params>/
// and /datasnap/cache/<reference>/. Every reply is JSON: {"result":[...]} on success,
// {"error":"..."} with an error status, {"SessionExpired":"..."} with 403 for a session that
// is unknown or expired, and 401 with a Basic challenge when a user is required and the
// request brings neither a live session nor that user's credentials.
class TServidorSim {
public:
    TServidorSim(TAlmacenServidor& almacen, TConfiguracionServidor configuracion);
    ~TServidorSim();

    // Binds the listening socket; returns the port (the chosen one for port 0). Raises
    // std::runtime_error when the address cannot be bound.
    int Enlazar();
    // Serves until Detener; false when the server could not run.
    bool Escuchar();
    // Safe from any thread.
    void Detener();

private:
    void Atender(const httplib::Request& req, httplib::Response& res);
    void Responder(const httplib::Request& req, httplib::Response& res);
    // The live session of the request, or a new one; raises for an expired session or
    // missing credentials.
    std::string Sesion(const httplib::Request& req);
    bool CredencialesValidas(const httplib::Request& req) const;

    TConfiguracionServidor FConfiguracion;
    std::unique_ptr<httplib::Server> FServidor;
    std::atomic<bool> FTerminado{false};
    std::mutex FMutex; // one request at a time touches the store and the sessions
    TSesiones FSesiones;
    TQuilServerMethods FMetodos;
};
