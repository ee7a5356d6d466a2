/*
 * Hand-built protocol bytes for tests: Trama encodes one frame through CodificarTrama, U32 writes
 * a single value with the binary writer, and Saludo builds the Hola frame with sequence 0 and the
 * protocol version as its payload.
 */
#pragma once

#include "clock/sdk/binario.h"
#include "clock/sdk/protocoloreloj.h"

// Frames and payloads written out by hand for the protocol tests.
inline QByteArray Trama(TComandoReloj AComando, quint32 ASecuencia, qint32 AEstado = 0,
                        const QByteArray& ACarga = {}, bool AMas = false)
{
    QByteArray t;
    CodificarTrama(t, AComando, ASecuencia, AEstado, AMas, ACarga);
    return t;
}

inline QByteArray U32(quint32 AValor)
{
    QByteArray b;
    TEscritorBinario(b).U32(AValor);
    return b;
}

inline QByteArray Saludo()
{
    return Trama(TComandoReloj::Hola, 0, 0, U32(ProtocoloReloj::Version));
}
