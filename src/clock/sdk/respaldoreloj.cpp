/*
 * Writes and reads the whole-clock backup. It holds a signature, a format version, the parameters,
 * device texts, time offset and daylight rule. Then come users, each followed by a u16 fingerprint
 * field and a face byte, then punches, operations and stored files, and finally a CRC-32 over
 * everything before it. Decoding works in layers: size and signature, CRC, version, then
 * LeerCuerpo into a fresh state with each count checked. SonValoresValidos then rejects values a
 * clock would refuse. The caller's state is replaced only after every layer passes.
 */
#include "clock/sdk/respaldoreloj.h"

#include "clock/sdk/binario.h"
#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/motorreloj.h"
#include "clock/sdk/registrosreloj.h"

#include <QSet>
#include <zlib.h>

namespace {
constexpr char firma[8] = {'Q', 'U', 'I', 'L', 'R', 'E', 'S', 'P'};
constexpr quint32 versionRespaldo = 1;
// The cap on stored files that LeerCuenta enforces, in place of a device capacity.
constexpr int maxArchivos = 100000;

quint32 Crc32(const char* ADatos, qsizetype ATamano)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (ATamano > 0) {
        // crc32 takes a uInt length, so large buffers are fed in pieces of at most 2^30 bytes.
        // Passing the running value on gives the same CRC as a single call.
        const uInt trozo = static_cast<uInt>(qMin<qsizetype>(ATamano, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(ADatos), trozo);
        ADatos += trozo;
        ATamano -= trozo;
    }
    return static_cast<quint32>(crc);
}

void EscribirUsuario(TEscritorBinario& e, const TUsuarioReloj& u)
{
    EscribirRegistro(e, u);
    // These two fields are only in the backup; the wire form of a user written by EscribirRegistro
    // does not have them.
    e.U16(u.Dedos);
    e.U8(u.Cara ? 1 : 0);
}

template <class T>
void EscribirLista(TEscritorBinario& e, const std::vector<T>& ALista)
{
    e.U32(static_cast<quint32>(ALista.size()));
    for (const auto& r : ALista)
        EscribirRegistro(e, r);
}

// Reads a count and checks it against a bound and against what is left (each record takes at
// least AMinBytes), so that a damaged count never makes us reserve gigabytes.
bool LeerCuenta(TLectorBinario& l, quint32 AMax, qsizetype AMinBytes, quint32& ACuenta,
                int& ACodigo)
{
    ACuenta = l.U32();
    if (!l.Ok())
        return false;
    if (ACuenta > AMax) {
        ACodigo = CodigoReloj::EspacioInsuficiente;
        return false;
    }
    // The least sizes follow from the layouts: 16 bytes per backup user (13 plus 3), 15 per punch,
    // 35 per operation. Example: 1,000 users need at least 16,000 bytes left, or the reader fails
    // before resize reserves anything.
    if (static_cast<qint64>(ACuenta) * AMinBytes > l.Restante()) {
        l.Fallar();
        return false;
    }
    return true;
}

int LeerCuerpo(TLectorBinario& l, TEstadoReloj& e)
{
    int codigo = CodigoReloj::ErrorLecturaArchivo;
    // The stored parameter count must equal UltimoParametro. A backup with a different count is
    // refused, not mapped.
    if (l.U32() != static_cast<quint32>(UltimoParametro))
        return codigo;
    for (int i = PrimerParametro; i <= UltimoParametro; ++i)
        e.Parametros[static_cast<size_t>(i)] = l.I32();
    e.Firmware = l.Texto(LimiteReloj::TextoEquipo);
    e.NumeroSerie = l.Texto(LimiteReloj::TextoEquipo);
    e.CodigoProducto = l.Texto(LimiteReloj::TextoEquipo);
    e.DesfaseSegundos = l.I64();
    e.Verano.Soporte = l.I32();
    e.Verano.Inicio = l.Texto(LimiteReloj::TextoEquipo);
    e.Verano.Fin = l.Texto(LimiteReloj::TextoEquipo);

    quint32 n = 0;
    // A user of the backup carries its fingerprints (u16) and face (u8) after its record.
    if (!LeerCuenta(l, LimiteReloj::CapacidadUsuarios, BytesMinimos<TUsuarioReloj>() + 3, n, codigo))
        return codigo;
    e.Usuarios.resize(n);
    for (auto& u : e.Usuarios) {
        // The result is not checked here. A failed read leaves the reader not Ok, so the next
        // LeerCuenta returns false and decoding ends with the read-error code.
        LeerRegistro(l, u);
        u.Dedos = l.U16();
        u.Cara = l.U8() != 0;
    }
    if (!LeerCuenta(l, LimiteReloj::CapacidadMarcaciones, BytesMinimos<TMarcacion>(), n, codigo))
        return codigo;
    e.Marcaciones.resize(n);
    for (auto& m : e.Marcaciones)
        LeerRegistro(l, m);
    if (!LeerCuenta(l, LimiteReloj::CapacidadOperaciones, BytesMinimos<TOperacionReloj>(), n, codigo))
        return codigo;
    e.Operaciones.resize(n);
    for (auto& op : e.Operaciones)
        LeerRegistro(l, op);
    // Six bytes are taken as the least one file entry occupies.
    if (!LeerCuenta(l, maxArchivos, 6, n, codigo))
        return codigo;
    for (quint32 i = 0; i < n && l.Ok(); ++i) {
        const QString nombre = l.Texto(LimiteReloj::NombreArchivo);
        // A name that appears twice keeps the content of its last entry.
        e.Archivos[nombre] = l.Blob(LimiteReloj::Archivo);
    }
    // Success requires the reader to report Completo(). Anything else, including a read failure in
    // the file entries, returns the read-error code.
    return l.Completo() ? CodigoReloj::Ok : codigo;
}

// The values a clock would have refused: a backup holding them was not made by a clock.
bool SonValoresValidos(const TEstadoReloj& e)
{
    // Device IDs outside 1..254 are refused.
    if (e.Parametros[ParametroDevID] < 1 || e.Parametros[ParametroDevID] > 254)
        return false;
    if (e.Verano.Soporte < 0 || e.Verano.Soporte > 1 || !EsFechaVeranoValida(e.Verano.Inicio)
        || !EsFechaVeranoValida(e.Verano.Fin))
        return false;
    QSet<QString> enrolamientos;
    for (const auto& u : e.Usuarios) {
        if (TMotorReloj::ValidarUsuario(u) != CodigoReloj::Ok)
            return false;
        // Each enrolment must be unique, since the engine keeps one index entry per enrolment.
        if (enrolamientos.contains(u.Enrolamiento))
            return false;
        enrolamientos.insert(u.Enrolamiento);
    }
    for (const auto& m : e.Marcaciones) {
        if (TMotorReloj::ValidarMarcacion(m) != CodigoReloj::Ok)
            return false;
    }
    for (const auto& op : e.Operaciones) {
        if (!op.Momento.EsValido())
            return false;
    }
    for (const auto& [nombre, contenido] : e.Archivos) {
        if (!EsNombreArchivoValido(nombre))
            return false;
    }
    return true;
}
}  // namespace

QByteArray CodificarRespaldo(const TEstadoReloj& AEstado)
{
    QByteArray salida;
    // A rough reservation of 20 bytes per punch plus the fixed part. The buffer still grows if
    // more is written.
    salida.reserve(64 + static_cast<qsizetype>(AEstado.Marcaciones.size()) * 20);
    TEscritorBinario e(salida);
    e.Bytes(firma, sizeof firma);
    e.U32(versionRespaldo);
    e.U32(UltimoParametro);
    for (int i = PrimerParametro; i <= UltimoParametro; ++i)
        e.I32(AEstado.Parametros[static_cast<size_t>(i)]);
    e.Texto(AEstado.Firmware);
    e.Texto(AEstado.NumeroSerie);
    e.Texto(AEstado.CodigoProducto);
    e.I64(AEstado.DesfaseSegundos);
    e.I32(AEstado.Verano.Soporte);
    e.Texto(AEstado.Verano.Inicio);
    e.Texto(AEstado.Verano.Fin);
    e.U32(static_cast<quint32>(AEstado.Usuarios.size()));
    for (const auto& u : AEstado.Usuarios)
        EscribirUsuario(e, u);
    EscribirLista(e, AEstado.Marcaciones);
    EscribirLista(e, AEstado.Operaciones);
    e.U32(static_cast<quint32>(AEstado.Archivos.size()));
    for (const auto& [nombre, contenido] : AEstado.Archivos) {
        e.Texto(nombre);
        e.Blob(contenido);
    }
    // The CRC covers the signature and everything after it, the same span that decoding recomputes
    // over.
    e.U32(Crc32(salida.constData(), salida.size()));
    return salida;
}

int DecodificarRespaldo(const QByteArray& AContenido, TEstadoReloj& AEstado)
{
    constexpr qsizetype cabecera = sizeof firma + 4;
    // At least 16 bytes are needed: the 8-byte signature, the 4-byte version and the 4-byte CRC.
    if (AContenido.size() < cabecera + 4 || !AContenido.startsWith(QByteArray(firma, sizeof firma)))
        return CodigoReloj::ErrorLecturaArchivo;
    const qsizetype cuerpo = AContenido.size() - 4;
    TLectorBinario crc(AContenido.constData() + cuerpo, 4);
    if (crc.U32() != Crc32(AContenido.constData(), cuerpo))
        return CodigoReloj::ErrorSumaComprobacion;
    // The body reader starts after the signature and stops before the CRC, so the checksum bytes
    // are never parsed as data.
    TLectorBinario l(AContenido.constData() + sizeof firma, cuerpo - static_cast<qsizetype>(sizeof firma));
    if (l.U32() != versionRespaldo)
        return CodigoReloj::ErrorLecturaArchivo;
    TEstadoReloj leido;
    // Parsing goes into a local state, so AEstado stays untouched on every refusal.
    if (int c = LeerCuerpo(l, leido))
        return c;
    if (!SonValoresValidos(leido))
        return CodigoReloj::ParametroDatos;
    AEstado = std::move(leido);
    return CodigoReloj::Ok;
}
