#include "server/limitespeticion.h"

qint64 PlazoPeticion(const TLimitesPeticion& ALimites, qint64 ABytesCuerpo)
{
    if (ABytesCuerpo <= 0 || ALimites.BytesPorSegundo <= 0)
        return ALimites.PlazoBase;
    // Rounded up: a body never gets less than the floor rate allows.
    const qint64 envio = (ABytesCuerpo * 1000 + ALimites.BytesPorSegundo - 1) / ALimites.BytesPorSegundo;
    return ALimites.PlazoBase + envio;
}
