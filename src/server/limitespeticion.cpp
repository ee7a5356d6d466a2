#include "server/limitespeticion.h"

qint64 PlazoBytes(const TLimitesPeticion& ALimites, qint64 ABytes)
{
    if (ABytes <= 0 || ALimites.BytesPorSegundo <= 0)
        return 0;
    // Rounded up: bytes never get less time than the floor rate allows.
    return (ABytes * 1000 + ALimites.BytesPorSegundo - 1) / ALimites.BytesPorSegundo;
}

qint64 PlazoPeticion(const TLimitesPeticion& ALimites, qint64 ABytesCuerpo)
{
    return ALimites.PlazoBase + PlazoBytes(ALimites, ABytesCuerpo);
}
