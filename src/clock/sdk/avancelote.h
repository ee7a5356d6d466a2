#pragma once

#include <QtGlobal>

#include <functional>

// While one lives, every bulk read of the calling thread (punches, users, operation log)
// tells it how many records have arrived, after each batch: a million punches over a slow
// link take minutes, and the operator must see them come. The listener must not raise; it
// runs in the middle of the transfer. One per thread; a nested one hides the outer one.
class TAvanceLote {
public:
    using TAlRecibir = std::function<void(qint64 ARecibidos)>;

    explicit TAvanceLote(TAlRecibir AAlRecibir);
    ~TAvanceLote();
    TAvanceLote(const TAvanceLote&) = delete;
    TAvanceLote& operator=(const TAvanceLote&) = delete;

    // Called by the bulk reads; nothing happens when no listener lives on this thread.
    static void Avisar(qint64 ARecibidos);

private:
    TAlRecibir FAlRecibir;
    TAvanceLote* FAnterior;
};
