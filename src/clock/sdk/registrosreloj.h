#pragma once

#include "clock/sdk/binario.h"
#include "clock/sdk/estadoreloj.h"

// The binary form of the clock's records, the same on the wire and in the backup file:
//   punch:     text enrolment, u8 verify, u8 in/out, moment, i32 work code
//   user:      text enrolment, text name, text password, i32 privilege, u8 enabled, text card
//   operation: i32 terminal, enrolment, params4, params1, params2, manipulation, params3; moment
//   moment:    u16 year, u8 month, day, hour, minute, second
// Each layout is written down once (registrosreloj.cpp), and that one list of fields drives
// writing, reading, skipping and measuring. T is TMarcacion, TUsuarioReloj or
// TOperacionReloj.
template <class T>
void EscribirRegistro(TEscritorBinario& AEscritor, const T& ARegistro);
// Checks the bounds of every text (see LimiteReloj, or ALimiteTexto for all of them when it
// is not 0) but takes any number: what a clock hands back is passed on as it is.
template <class T>
bool LeerRegistro(TLectorBinario& ALector, T& ARegistro, int ALimiteTexto = 0);
// Walks over one record without building it: the cheap check of a batch as it arrives.
template <class T>
bool SaltarRegistro(TLectorBinario& ALector);
// The fewest bytes one record takes (all its texts empty).
template <class T>
qsizetype BytesMinimos();

// A moment as six i32 (the time requests and replies, where any number may travel).
void EscribirPartes(TEscritorBinario& AEscritor, const TMomentoReloj& AMomento);
TMomentoReloj LeerPartes(TLectorBinario& ALector);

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
    // Appends records already checked with SaltarRegistro.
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
