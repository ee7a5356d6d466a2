#include "server/dmcliente.h"

TdmCliente* dmCliente = nullptr;

TdmCliente::TdmCliente(QObject* AOwner, const QString& archivoConfig)
    : TdmBaseCliente(AOwner, archivoConfig)
{
}

TdmCliente::~TdmCliente() = default;
