#pragma once

// Device codes our clocks and SDK report through GetLastError. The Spanish texts of every
// code live with the clock model; these are the ones the device layer itself produces.
namespace CodigoReloj {
constexpr int Ok = 0;
constexpr int NoInicializado = -1;          // no connection: connect first
constexpr int ErrorArchivo = -2;            // a local file could not be read or written
constexpr int EspacioInsuficiente = -4;     // the clock is full
constexpr int ErrorRespuesta = -7;
constexpr int NoExiste = -100;              // missing user, photo, parameter or record kind
constexpr int Ocupado = -201;               // another client holds the clock
constexpr int ConexionFallida = -307;       // connection refused or unreachable
constexpr int ErrorEscrituraArchivo = -4984;
constexpr int ErrorLecturaArchivo = -4985;  // a file that is not what it claims to be
constexpr int ArchivoNoExiste = -4986;
constexpr int ParametroDatos = -4996;       // a request the clock cannot make sense of
constexpr int LongitudDatos = -4997;        // a text or file longer than the clock takes

// Socket level.
constexpr int TiempoConexion = -12001;      // no answer to the connection within its time-out
constexpr int TiempoEnvio = -12006;         // the request could not be sent in time
constexpr int TiempoLectura = -12007;       // no reply within the reply time-out
constexpr int ErrorSocket = -12008;         // the socket failed while reading

// Reply level: the clock answered something we cannot use.
constexpr int RespuestaIncorrecta = -13011; // a reply to another request (sequence, command)
constexpr int ErrorSumaComprobacion = -13012;  // content whose CRC does not match
constexpr int LongitudIncorrecta = -13016;  // a frame length beyond the bounds
constexpr int TramaInvalida = -13017;       // a frame header that is not ours
constexpr int ContenidoInvalido = -13018;   // a payload that does not decode
constexpr int DatosPerdidos = -13020;       // the connection ended in the middle of a reply
}  // namespace CodigoReloj
