#pragma once

#include <stdexcept>
#include <string>

// A request the emulator refuses: the HTTP status it answers with and the text that goes
// into the reply's {"error": ...}.
class EErrorPeticion : public std::runtime_error {
public:
    EErrorPeticion(int estado, const std::string& mensaje)
        : std::runtime_error(mensaje), FEstado(estado)
    {
    }
    int Estado() const { return FEstado; }

private:
    int FEstado;
};

// A request whose address, parameters or body cannot be understood (400).
class EPeticionInvalida : public EErrorPeticion {
public:
    explicit EPeticionInvalida(const std::string& mensaje) : EErrorPeticion(400, mensaje) {}
};

// A class, method or cached item that does not exist (404).
class ENoEncontrado : public EErrorPeticion {
public:
    explicit ENoEncontrado(const std::string& mensaje) : EErrorPeticion(404, mensaje) {}
};
