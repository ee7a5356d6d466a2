/*
 * Each record layout is written once, as a Campos function listing the fields in order. Four
 * visitors run it: TEscritura writes, TLectura fills a record, TSalto steps over the bytes
 * checking only bounds, and TMedida adds up the fixed bytes. The public templates each pick one
 * visitor and are instantiated explicitly for the three record types. Reads do not report errors
 * field by field. A failing field marks the reader failed, and Ok() is checked once at the end.
 */
#include "clock/sdk/registrosreloj.h"

#include <concepts>

namespace {
// R is the record T itself, or a const one when the walk only looks at it.
template <class R, class T>
concept DeTipo = std::same_as<std::remove_const_t<R>, T>;

// The layouts: every field in its order, with its binary form. A walk (AVisita) offers one
// call per form: U8, U16 and I32 of a number, Texto with its bound, Bandera (u8 0 or 1).
template <class V, class N>
void Momento(V& AVisita, N& AAnio, N& AMes, N& ADia, N& AHora, N& AMinuto, N& ASegundo)
{
    // The year takes two bytes and every other part one. On write each value is cast to its
    // field's width.
    AVisita.U16(AAnio);
    AVisita.U8(AMes);
    AVisita.U8(ADia);
    AVisita.U8(AHora);
    AVisita.U8(AMinuto);
    AVisita.U8(ASegundo);
}

template <class V, DeTipo<TMarcacion> R>
void Campos(V& AVisita, R& m)
{
    AVisita.Texto(m.Codigo, LimiteReloj::Enrolamiento);
    AVisita.U8(m.Verify);
    AVisita.U8(m.InOut);
    Momento(AVisita, m.Year, m.Mes, m.Dia, m.Hora, m.Minutos, m.Segundos);
    AVisita.I32(m.WorkCode);
}

template <class V, DeTipo<TUsuarioReloj> R>
void Campos(V& AVisita, R& u)
{
    AVisita.Texto(u.Enrolamiento, LimiteReloj::Enrolamiento);
    AVisita.Texto(u.Nombre, LimiteReloj::Nombre);
    AVisita.Texto(u.Password, LimiteReloj::Password);
    AVisita.I32(u.Privilegio);
    AVisita.Bandera(u.Habilitado);
    AVisita.Texto(u.Tarjeta, LimiteReloj::Tarjeta);
}

template <class V, DeTipo<TOperacionReloj> R>
void Campos(V& AVisita, R& o)
{
    // Every operation field is an int, so one pointer list serves all walks. With a const record
    // the pointers are const, which compiles only with visitors that take values; TLectura needs a
    // mutable one.
    for (auto* campo : {&o.Terminal, &o.Enrolamiento, &o.Params4, &o.Params1, &o.Params2,
                        &o.Manipulacion, &o.Params3})
        AVisita.I32(*campo);
    auto& m = o.Momento;
    Momento(AVisita, m.Anio, m.Mes, m.Dia, m.Hora, m.Minuto, m.Segundo);
}

// The walks.
struct TEscritura {
    TEscritorBinario& E;
    void U8(int AValor) { E.U8(static_cast<quint8>(AValor)); }
    void U16(int AValor) { E.U16(static_cast<quint16>(AValor)); }
    void I32(int AValor) { E.I32(AValor); }
    void Texto(const QString& ATexto, int) { E.Texto(ATexto); }
    void Bandera(bool AValor) { E.U8(AValor ? 1 : 0); }
};

struct TLectura {
    TLectorBinario& L;
    // When this is nonzero it replaces the bound of every text in the record.
    int LimiteTexto;  // 0: each text's own
    void U8(int& AValor) { AValor = L.U8(); }
    void U16(int& AValor) { AValor = L.U16(); }
    void I32(int& AValor) { AValor = L.I32(); }
    void Texto(QString& ATexto, int ALimite) { ATexto = L.Texto(LimiteTexto ? LimiteTexto : ALimite); }
    void Bandera(bool& AValor)
    {
        const quint8 valor = L.U8();
        // A flag byte above 1 marks the reader failed instead of being read as true, matching the
        // 0 or 1 the writer emits.
        if (valor > 1)
            L.Fallar();
        AValor = valor == 1;
    }
};

struct TSalto {
    TLectorBinario& L;
    void U8(int) { L.Bytes(1); }
    void U16(int) { L.Bytes(2); }
    void I32(int) { L.Bytes(4); }
    // The byte bound of TLectorBinario::Texto, without decoding the text.
    void Texto(const QString&, int ALimite)
    {
        const quint16 n = L.U16();
        // Example: a bound of 10 characters lets a byte length of up to 40 through, and 41 marks
        // the reader failed. The bytes are skipped without building a QString.
        if (n > static_cast<qint64>(ALimite) * 4)
            L.Fallar();
        L.Bytes(n);
    }
    void Bandera(bool)
    {
        if (L.U8() > 1)
            L.Fallar();
    }
};

struct TMedida {
    qsizetype Bytes = 0;
    void U8(int) { Bytes += 1; }
    void U16(int) { Bytes += 2; }
    void I32(int) { Bytes += 4; }
    // An empty text is only its u16 length. That is why the total is a floor, the size of a record
    // whose texts are all empty.
    void Texto(const QString&, int) { Bytes += 2; }
    void Bandera(bool) { Bytes += 1; }
};
}  // namespace

template <class T>
void EscribirRegistro(TEscritorBinario& AEscritor, const T& ARegistro)
{
    TEscritura escritura{AEscritor};
    Campos(escritura, ARegistro);
}

template <class T>
bool LeerRegistro(TLectorBinario& ALector, T& ARegistro, int ALimiteTexto)
{
    TLectura lectura{ALector, ALimiteTexto};
    Campos(lectura, ARegistro);
    // Any failed field makes the whole record false, even though ARegistro may already be partly
    // overwritten.
    return ALector.Ok();
}

template <class T>
bool SaltarRegistro(TLectorBinario& ALector)
{
    TSalto salto{ALector};
    // The default record only gives Campos something to walk; TSalto ignores its values.
    const T cualquiera{};
    Campos(salto, cualquiera);
    return ALector.Ok();
}

template <class T>
qsizetype BytesMinimos()
{
    TMedida medida;
    const T cualquiera{};
    Campos(medida, cualquiera);
    return medida.Bytes;
}

// Explicit instantiations keep the template bodies in this file. Using any other record type fails
// at link time.
#define QUIL_FORMA_BINARIA(T)                                                        \
    template void EscribirRegistro<T>(TEscritorBinario&, const T&);                  \
    template bool LeerRegistro<T>(TLectorBinario&, T&, int);                         \
    template bool SaltarRegistro<T>(TLectorBinario&);                                \
    template qsizetype BytesMinimos<T>();
QUIL_FORMA_BINARIA(TMarcacion)
QUIL_FORMA_BINARIA(TUsuarioReloj)
QUIL_FORMA_BINARIA(TOperacionReloj)
#undef QUIL_FORMA_BINARIA

void EscribirPartes(TEscritorBinario& AEscritor, const TMomentoReloj& AMomento)
{
    // Six full i32 values are used, not the compact moment, so parts outside the usual ranges,
    // such as a month of 13, travel unchanged.
    for (int parte : {AMomento.Anio, AMomento.Mes, AMomento.Dia, AMomento.Hora, AMomento.Minuto,
                      AMomento.Segundo})
        AEscritor.I32(parte);
}

TMomentoReloj LeerPartes(TLectorBinario& ALector)
{
    TMomentoReloj m;
    for (int* parte : {&m.Anio, &m.Mes, &m.Dia, &m.Hora, &m.Minuto, &m.Segundo})
        *parte = ALector.I32();
    return m;
}

void TLoteRegistros::Vaciar()
{
    FDatos = QByteArray();  // gives the memory back: a download may have held many megabytes
    // Resetting the position makes the next Siguiente start at the first record of whatever is
    // loaded next.
    FPosicion = 0;
}
