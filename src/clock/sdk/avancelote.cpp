/*
 * Keeps a per-thread chain of progress listeners. Construction makes this object current,
 * destruction restores the previous one, and Avisar forwards counts only to the current one.
 */
#include "clock/sdk/avancelote.h"

namespace {
thread_local TAvanceLote* avanceDelHilo = nullptr;
}  // namespace

TAvanceLote::TAvanceLote(TAlRecibir AAlRecibir) : FAlRecibir(std::move(AAlRecibir)), FAnterior(avanceDelHilo)
{
    avanceDelHilo = this;
}

TAvanceLote::~TAvanceLote()
{
    avanceDelHilo = FAnterior;
}

void TAvanceLote::Avisar(qint64 ARecibidos)
{
    if (avanceDelHilo && avanceDelHilo->FAlRecibir)
        avanceDelHilo->FAlRecibir(ARecibidos);
}
