#pragma once

#include <QtGlobal>

// The bounds of one request to the server, kept together: how long it may take in all and
// how large its answer may be. Silence while waiting has its own limit (the read time-out).
//
// Time: a minute for any request, plus what its body and its answer need at a floor rate
// of 16 KiB/s (a slow ADSL line). The body's time is known when the request starts: 1 MiB
// gets 124 s, 64 MiB (the most the emulated server takes) about 69 minutes. The answer earns
// its time as its bytes arrive, so a large employee list over a slow but moving link
// completes, while a server that trickles its answer holds the caller about a minute.
//
// Size: 256 MiB of answer, the complete employee list of a large company many times over.
// An answer is held several times while its JSON and Base64 are decoded, so a server that
// sends more must not be believed.
struct TLimitesPeticion {
    qint64 PlazoBase = 60000;                       // ms for any request
    qint64 BytesPorSegundo = 16 * 1024;             // floor rate of a body going up
    qint64 MaximoRespuesta = 256LL * 1024 * 1024;   // bytes of an answer's body
};

// Milliseconds that ABytes take at the floor rate, rounded up.
qint64 PlazoBytes(const TLimitesPeticion& ALimites, qint64 ABytes);

// Milliseconds that a request whose body has ABytesCuerpo bytes may take, from connecting
// to the last byte of its answer, before its answer earns more.
qint64 PlazoPeticion(const TLimitesPeticion& ALimites, qint64 ABytesCuerpo);
