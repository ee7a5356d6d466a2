#pragma once

#include "common/errores.h"

// The HTTP layer could not complete a call: address unreachable, connection refused or
// dropped, or no answer within the time-out. The message says which and where.
QUIL_DECLARAR_ERROR(EErrorConexionRest)

// The server answered with a status outside 200..202. The message is the reply's status
// text, followed by ":", a line break and the server's own "error" (or "SessionExpired")
// text when its JSON body carries one.
class EErrorProtocoloRest : public EError {
public:
    EErrorProtocoloRest(int estado, const QString& mensaje, bool sesionExpirada = false)
        : EError(mensaje, QStringLiteral("EErrorProtocoloRest")), FEstado(estado),
          FSesionExpirada(sesionExpirada)
    {
    }
    int Estado() const { return FEstado; }
    bool SesionExpirada() const { return FSesionExpirada; }

private:
    int FEstado;
    bool FSesionExpirada;
};

// A reply, or an object inside it, does not have the shape the call expects: not JSON, no
// "result" array, a value of another type, an object of another class.
QUIL_DECLARAR_ERROR(EErrorRespuestaRest)
