#pragma once

#include "common/fechahora.h"
#include "data/tvalor.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class TTablaMemoria;

// The kinds of value a table column holds. The numbers are also the type codes of the
// dataset format (docs/formats.md): never renumber them.
enum class TTipoCampo : quint8 {
    Integer = 1,   // 32-bit signed integer
    LargeInt = 2,  // 64-bit signed integer
    Float = 3,     // double
    Boolean = 4,
    String = 5,    // text of at most Tamanio characters (0: no limit)
    DateTime = 6,  // TFechaHora: days since 1899-12-30, naive wall-clock value
    Blob = 7,      // bytes
};

// The name a conversion error and the dataset documentation use for each type.
QString NombreTipoCampo(TTipoCampo tipo);

// One column of a table as declared (or as read from a file).
struct TDefinicionCampo {
    TDefinicionCampo() = default;
    TDefinicionCampo(const QString& nombre, TTipoCampo tipo, int tamanio = 0)
        : Nombre(nombre), Tipo(tipo), Tamanio(tamanio)
    {
    }

    QString Nombre;
    TTipoCampo Tipo = TTipoCampo::Integer;
    int Tamanio = 0;              // String: maximum characters, 0 = unlimited; else 0
    bool AutoIncremento = false;  // numbered 1, 2, ... at Post when left empty
    bool SoloLectura = false;     // field setters refuse it (loads and copies fill it)
    bool Llave = false;           // part of the record's key: information for readers only
    QString Etiqueta;             // header text for views; empty means the name

    QString TextoEtiqueta() const { return Etiqueta.isEmpty() ? Nombre : Etiqueta; }
    bool operator==(const TDefinicionCampo&) const = default;
};

using TDefinicionesCampos = QList<TDefinicionCampo>;

// A handle on one field of a table, like a field object: it reads and writes the value of
// that field in the table's current record (or in the record being edited or appended).
// Cheap to copy; valid while the table lives and its structure is unchanged.
//
// Reading converts from the field's type and raises EConvertError naming the value when
// it cannot ("'abc' no es un valor entero válido"); a null reads as 0, false, an empty
// text or FechaHoraNula. Writing needs the table in edit or insert mode (EDatabaseError
// otherwise), converts to the field's type the same way, and an empty text written to a
// field that is not text makes it null.
class TCampo {
public:
    TCampo() = default;

    bool Valido() const { return FTabla != nullptr; }
    int Index() const { return FIndice; }
    const TDefinicionCampo& Definicion() const;
    const QString& FieldName() const { return Definicion().Nombre; }
    TTipoCampo DataType() const { return Definicion().Tipo; }
    int Size() const { return Definicion().Tamanio; }
    QString DisplayLabel() const { return Definicion().TextoEtiqueta(); }

    bool IsNull() const;
    qint32 AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QString AsString() const;        // date-times in the regional form, floats in the locale's
    TFechaHora AsDateTime() const;
    QByteArray AsBytes() const;
    QVariant AsVariant() const;      // null: an invalid QVariant; DateTime: a double
    QString DisplayText() const;     // the text a grid shows

    void Clear();                    // makes it null
    void SetAsInteger(qint32 valor);
    void SetAsLargeInt(qint64 valor);
    void SetAsFloat(double valor);
    void SetAsBoolean(bool valor);
    void SetAsString(const QString& valor);
    void SetAsDateTime(TFechaHora valor);
    void SetAsBytes(const QByteArray& valor);
    void SetAsVariant(const QVariant& valor);  // invalid or null QVariant: Clear()

private:
    friend class TTablaMemoria;
    TCampo(TTablaMemoria* tabla, int indice) : FTabla(tabla), FIndice(indice) {}
    TValor Como(TTipoCampo tipo) const;
    void Asignar(const TValor& valor, TTipoCampo tipo);

    TTablaMemoria* FTabla = nullptr;
    int FIndice = -1;
};
