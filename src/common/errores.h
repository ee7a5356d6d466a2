#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Errors that travel as exceptions (server, file and conversion failures). Each one carries
// the name of its kind, shown to the operator as "Clase: %s" in the exception report, and
// a message. Device refusals never throw: they return false and write a status line.
class EError : public std::exception {
public:
    explicit EError(const QString& mensaje, const QString& clase = QStringLiteral("Exception"));

    const QString& Message() const { return FMessage; }
    const QString& ClassName() const { return FClassName; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QString FClassName;
    QByteArray FUtf8;
};

// Declares an error kind whose class name is its own C++ name.
#define QUIL_DECLARAR_ERROR(Nombre)                                                            \
    class Nombre : public EError {                                                              \
    public:                                                                                     \
        explicit Nombre(const QString& mensaje) : EError(mensaje, QStringLiteral(#Nombre)) {}   \
    };

QUIL_DECLARAR_ERROR(EConvertError)
QUIL_DECLARAR_ERROR(EInOutError)
QUIL_DECLARAR_ERROR(EFOpenError)
QUIL_DECLARAR_ERROR(EFCreateError)
QUIL_DECLARAR_ERROR(EReadError)
QUIL_DECLARAR_ERROR(EOSError)
QUIL_DECLARAR_ERROR(EIniFileException)

// The class name of any exception for the report: ours carry it, others are "Exception".
QString NombreClaseError(const std::exception& e);
// The message of any exception; non-Quil exceptions give their what() text.
QString MensajeDeError(const std::exception& e);
