#pragma once

#include "clock/sdk/binario.h"
#include "clock/sdk/estadoreloj.h"

// The binary form of the clock's records, the same on the wire and in the backup file:
//   punch:     text enrolment, u8 verify, u8 in/out, moment, i32 work code
//   user:      text enrolment, text name, text password, i32 privilege, u8 enabled, text card
//   operation: i32 terminal, enrolment, params4, params1, params2, manipulation, params3; moment
//   moment:    u16 year, u8 month, day, hour, minute, second
// Leer* checks the bounds of every text (see LimiteReloj) but takes any number: what a
// clock hands back is passed on as it is.
void EscribirRegistro(TEscritorBinario& AEscritor, const TMarcacion& AMarcacion);
void EscribirRegistro(TEscritorBinario& AEscritor, const TUsuarioReloj& AUsuario);
void EscribirRegistro(TEscritorBinario& AEscritor, const TOperacionReloj& AOperacion);
bool LeerRegistro(TLectorBinario& ALector, TMarcacion& AMarcacion);
bool LeerRegistro(TLectorBinario& ALector, TUsuarioReloj& AUsuario);
bool LeerRegistro(TLectorBinario& ALector, TOperacionReloj& AOperacion);

void EscribirMomento(TEscritorBinario& AEscritor, const TMomentoReloj& AMomento);
TMomentoReloj LeerMomento(TLectorBinario& ALector);
// A moment as six i32 (the time requests and replies, where any number may travel).
void EscribirPartes(TEscritorBinario& AEscritor, const TMomentoReloj& AMomento);
TMomentoReloj LeerPartes(TLectorBinario& ALector);
// A moment handed back as the six out-values of the SDK calls.
void RepartirMomento(const TMomentoReloj& AMomento, int& AYear, int& AMonth, int& ADay,
                     int& AHour, int& AMinute, int& ASecond);

// Walks over one record without building it: the cheap check of a batch as it arrives.
bool SaltarMarcacion(TLectorBinario& ALector);
bool SaltarUsuario(TLectorBinario& ALector);
bool SaltarOperacion(TLectorBinario& ALector);

// Encodes records [ADesde, AHasta) of a list, appending to ADestino.
template <class T>
void CodificarRegistros(const std::vector<T>& ARegistros, size_t ADesde, size_t AHasta,
                        QByteArray& ADestino)
{
    TEscritorBinario escritor(ADestino);
    for (size_t i = ADesde; i < AHasta; ++i)
        EscribirRegistro(escritor, ARegistros[i]);
}

// The records an SDK fetched with a Read* call, kept in their binary form (a third of the
// memory of decoded records) and decoded one at a time by the Next* calls.
class TLoteRegistros {
public:
    void Vaciar();
    void Reservar(qsizetype ABytes) { FDatos.reserve(ABytes); }
    // Appends records already checked with Saltar*.
    void Agregar(const char* ADatos, qsizetype ATamano) { FDatos.append(ADatos, ATamano); }
    void Agregar(const QByteArray& ADatos) { FDatos.append(ADatos); }
    // Gives back the room the buffer grew by but does not use (once a download is whole).
    void Ajustar() { FDatos.squeeze(); }
    // Replaces the buffer with the binary form of the given records.
    template <class T>
    void Cargar(const std::vector<T>& ARegistros)
    {
        Vaciar();
        CodificarRegistros(ARegistros, 0, ARegistros.size(), FDatos);
    }

    // The next record, or false at the end (and for good after a damaged one).
    template <class T>
    bool Siguiente(T& ARegistro)
    {
        if (FPosicion >= FDatos.size())
            return false;
        TLectorBinario lector(FDatos.constData() + FPosicion, FDatos.size() - FPosicion);
        if (!LeerRegistro(lector, ARegistro)) {
            FPosicion = FDatos.size();
            return false;
        }
        FPosicion += lector.Posicion();
        return true;
    }

    qsizetype Bytes() const { return FDatos.size(); }
    qsizetype Capacidad() const { return FDatos.capacity(); }

private:
    QByteArray FDatos;
    qsizetype FPosicion = 0;
};
