#pragma once

#include "server/dmbasecliente.h"

// The client data module: one instance, dmCliente, lives for the whole run and is reachable
// from every window.
class TdmCliente : public TdmBaseCliente {
    Q_OBJECT
public:
    explicit TdmCliente(QObject* AOwner = nullptr, const QString& archivoConfig = QString());
    ~TdmCliente() override;
};

// Set by the program's start-up (and by tests) to the one data module of the run.
extern TdmCliente* dmCliente;
