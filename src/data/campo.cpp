/*
 * Field handles read and write through their table. Each reader fetches the stored value with
 * LeerCampo, converts it from the field's type to the requested one with ConvertirValor, and takes
 * that type out of the result. Each setter converts the other way and stores the value with
 * EscribirCampo. AsString and AsVariant skip the conversion and work on the stored value directly.
 */
#include "data/campo.h"

#include "data/tablamemoria.h"
#include "data/valor.h"
#include "data/valorvariant.h"

const TDefinicionCampo& TCampo::Definicion() const { return FTabla->FieldDefs()[FIndice]; }

bool TCampo::IsNull() const { return EsNulo(FTabla->LeerCampo(FIndice)); }

namespace {
// Gives the value when the converted result holds T, and otherwise T's default (0, false, 0.0 or
// an empty array), which is how a null reads.
template <typename T>
T Extraer(const TValor& v)
{
    if (const T* x = std::get_if<T>(&v))
        return *x;
    return T{};
}
}  // namespace

TValor TCampo::Como(TTipoCampo tipo) const
{
    return ConvertirValor(FTabla->LeerCampo(FIndice), DataType(), tipo);
}

qint32 TCampo::AsInteger() const { return Extraer<qint32>(Como(TTipoCampo::Integer)); }
qint64 TCampo::AsLargeInt() const { return Extraer<qint64>(Como(TTipoCampo::LargeInt)); }
double TCampo::AsFloat() const { return Extraer<double>(Como(TTipoCampo::Float)); }
bool TCampo::AsBoolean() const { return Extraer<bool>(Como(TTipoCampo::Boolean)); }
QString TCampo::AsString() const { return TextoDeValor(FTabla->LeerCampo(FIndice), DataType()); }
// DateTime values travel as doubles, so the double is taken out and turned into TFechaHora.
TFechaHora TCampo::AsDateTime() const { return Extraer<double>(Como(TTipoCampo::DateTime)); }
QByteArray TCampo::AsBytes() const { return Extraer<QByteArray>(Como(TTipoCampo::Blob)); }
QVariant TCampo::AsVariant() const { return VariantDeValor(FTabla->LeerCampo(FIndice)); }
QString TCampo::DisplayText() const { return AsString(); }

void TCampo::Asignar(const TValor& valor, TTipoCampo tipo)
{
    FTabla->EscribirCampo(FIndice, ConvertirValor(valor, tipo, DataType()));
}

void TCampo::Clear() { FTabla->EscribirCampo(FIndice, std::monostate{}); }
void TCampo::SetAsInteger(qint32 valor) { Asignar(valor, TTipoCampo::Integer); }
void TCampo::SetAsLargeInt(qint64 valor) { Asignar(valor, TTipoCampo::LargeInt); }
void TCampo::SetAsFloat(double valor) { Asignar(valor, TTipoCampo::Float); }
void TCampo::SetAsBoolean(bool valor) { Asignar(valor, TTipoCampo::Boolean); }
void TCampo::SetAsString(const QString& valor) { Asignar(valor, TTipoCampo::String); }
void TCampo::SetAsDateTime(TFechaHora valor) { Asignar(valor, TTipoCampo::DateTime); }
void TCampo::SetAsBytes(const QByteArray& valor) { Asignar(valor, TTipoCampo::Blob); }

void TCampo::SetAsVariant(const QVariant& valor)
{
    TTipoCampo tipo;
    // ValorDeVariant fills tipo with the type it read the variant as, and Asignar converts from
    // that type to the field's.
    const TValor v = ValorDeVariant(valor, tipo);
    Asignar(v, tipo);
}
