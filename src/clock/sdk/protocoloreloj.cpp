/*
 * Encodes and decodes frames of the clock protocol. CodificarTrama appends a 20-byte little-endian
 * header and then the payload to a caller's buffer. TDecodificadorTramas collects received bytes
 * in one buffer with a read offset and cuts whole frames out of it. A frame it returns points into
 * that buffer, so the caller uses or copies the payload before calling Siguiente again, since that
 * call may compact the buffer.
 */
#include "clock/sdk/protocoloreloj.h"

#include "clock/sdk/binario.h"
#include "clock/sdk/estadoreloj.h"

#include <QtEndian>

qint64 MaxCargaPeticion(TComandoReloj AComando)
{
    switch (AComando) {
    case TComandoReloj::SendFile:
        // A file upload carries the name as a u16 length plus at most four bytes per character,
        // then four more bytes and the file content, so its bound is built from the name and file
        // limits rather than one frame's MaxCarga.
        return 2 + 4 * LimiteReloj::NombreArchivo + 4 + LimiteReloj::Archivo;
    case TComandoReloj::RestoreData:
        return LimiteReloj::Respaldo;
    default:
        return ProtocoloReloj::MaxCarga;
    }
}

void CodificarTrama(QByteArray& ADestino, TComandoReloj AComando, quint32 ASecuencia,
                    qint32 AEstado, bool AMas, const char* ACarga, qsizetype ATamano)
{
    TEscritorBinario e(ADestino);
    e.U32(static_cast<quint32>(ATamano));
    e.U8('Q');
    e.U8('R');
    e.U8(ProtocoloReloj::Version);
    e.U8(AMas ? ProtocoloReloj::BanderaMas : 0);
    e.U16(static_cast<quint16>(AComando));
    // The reserved field is always written as zero, and the decoder refuses any frame where it is
    // not.
    e.U16(0);
    e.U32(ASecuencia);
    e.I32(AEstado);
    e.Bytes(ACarga, ATamano);
}

TDecodificadorTramas::TResultado TDecodificadorTramas::Siguiente(TTramaReloj& ATrama)
{
    // Moves what is left to the front once the consumed part dominates, so the buffer does
    // not grow with the length of the conversation.
    if (FInicio > 0 && FInicio >= FBuffer.size() / 2) {
        // Example: with 1000 bytes buffered and 600 already consumed, 600 >= 500, so those 600 are
        // removed and the remaining 400 start at offset 0.
        FBuffer.remove(0, FInicio);
        FInicio = 0;
    }
    const qsizetype disponibles = FBuffer.size() - FInicio;
    if (disponibles < ProtocoloReloj::TamanoCabecera)
        return FaltanBytes;
    const char* p = FBuffer.constData() + FInicio;
    // The header is checked before its length is used, so a stream that has lost frame alignment
    // is reported as Invalida instead of making the decoder wait for a bogus length.
    if (p[4] != 'Q' || p[5] != 'R' || static_cast<quint8>(p[6]) != ProtocoloReloj::Version
        || (static_cast<quint8>(p[7]) & ~ProtocoloReloj::BanderaMas) != 0
        || qFromLittleEndian<quint16>(p + 10) != 0)
        return Invalida;
    const quint32 longitud = qFromLittleEndian<quint32>(p);
    // A length over MaxCarga is refused before waiting for its bytes, so a bad header cannot make
    // the buffer grow toward a huge announced size.
    if (longitud > ProtocoloReloj::MaxCarga)
        return Excesiva;
    if (disponibles < ProtocoloReloj::TamanoCabecera + static_cast<qsizetype>(longitud))
        return FaltanBytes;
    ATrama.Comando = static_cast<TComandoReloj>(qFromLittleEndian<quint16>(p + 8));
    ATrama.Secuencia = qFromLittleEndian<quint32>(p + 12);
    ATrama.Estado = qFromLittleEndian<qint32>(p + 16);
    ATrama.Mas = (static_cast<quint8>(p[7]) & ProtocoloReloj::BanderaMas) != 0;
    ATrama.Carga = p + ProtocoloReloj::TamanoCabecera;
    ATrama.TamanoCarga = longitud;
    // Consumed bytes stay in the buffer until a later compaction. This is what keeps Carga valid
    // until the next call.
    FInicio += ProtocoloReloj::TamanoCabecera + longitud;
    return Trama;
}

void TDecodificadorTramas::Vaciar()
{
    FBuffer.clear();
    FInicio = 0;
}
