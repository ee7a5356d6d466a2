#pragma once

#include <QByteArray>

class TDeviceSDK;

// A short conversation that reaches every kind of reply the client decodes: greeting, plain
// values, texts, a user, bulk punches, users and operation log, a captured image, a backup.
void ConversarConReloj(TDeviceSDK& ASDK);

// Records one conversation with a simulated clock: what the client sent and what the clock
// answered. The starting points of the fuzz corpora.
struct TConversacion {
    QByteArray Peticiones;
    QByteArray Respuestas;
};
TConversacion GrabarConversacion();

// Writes ABytes as a seed file when QUIL_FUZZ_SEMILLAS names a folder; true when it did (the
// program then ends instead of fuzzing).
bool EscribirSemilla(const char* ANombre, const QByteArray& ABytes);
