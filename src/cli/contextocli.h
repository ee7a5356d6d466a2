#pragma once

#include <QString>
#include <memory>

class TdmCliente;
struct TInvocacionCli;

// What every command works with: the client data module over the chosen config.ini and
// data folder, set as the run's dmCliente, as the client's start-up does. Made after the
// command line was read and undone when the command ends.
class TContextoCli {
public:
    // Raises EUsoCli when --config names a file that does not exist: a mistyped path must
    // not silently fall back to the defaults and talk to another server.
    explicit TContextoCli(const TInvocacionCli& AInvocacion);
    ~TContextoCli();
    TContextoCli(const TContextoCli&) = delete;
    TContextoCli& operator=(const TContextoCli&) = delete;

    TdmCliente& Modulo() { return *FModulo; }

private:
    std::unique_ptr<TdmCliente> FModulo;
};
