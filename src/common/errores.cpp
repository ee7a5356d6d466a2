/*
 * Builds the exception base and reads a class name and message from any std::exception.
 */
#include "common/errores.h"

// The UTF-8 copy is kept so that what() returns a pointer that lives as long as the error.
EError::EError(const QString& mensaje, const QString& clase)
    : FMessage(mensaje), FClassName(clase), FUtf8(mensaje.toUtf8())
{
}

QString NombreClaseError(const std::exception& e)
{
    if (auto* propio = dynamic_cast<const EError*>(&e))
        return propio->ClassName();
    return QStringLiteral("Exception");
}

QString MensajeDeError(const std::exception& e)
{
    if (auto* propio = dynamic_cast<const EError*>(&e))
        return propio->Message();
    return QString::fromLocal8Bit(e.what());
}
