/*
 * Carries values across QVariant in both directions. VariantDeValor gives each stored alternative
 * the QVariant of the same C++ type. ValorDeVariant maps a QVariant's metatype to a value and
 * reports the field type through its out-parameter. The pair is not symmetric for date-times: a
 * DateTime value leaves as a plain double, while QDateTime and QDate arrive encoded by
 * CodificarFechaHora.
 */
#include "data/valorvariant.h"

#include <QDateTime>

QVariant VariantDeValor(const TValor& valor)
{
    struct TVisitante {
        QVariant operator()(std::monostate) const { return QVariant(); }
        QVariant operator()(qint32 v) const { return QVariant(v); }
        QVariant operator()(qint64 v) const { return QVariant(static_cast<qlonglong>(v)); }
        QVariant operator()(double v) const { return QVariant(v); }
        QVariant operator()(bool v) const { return QVariant(v); }
        QVariant operator()(const QString& v) const { return QVariant(v); }
        QVariant operator()(const QByteArray& v) const { return QVariant(v); }
    };
    return std::visit(TVisitante{}, valor);
}

TValor ValorDeVariant(const QVariant& variant, TTipoCampo& tipo)
{
    // Set first, so null, oversized unsigned and unrecognised types all report String.
    tipo = TTipoCampo::String;
    if (!variant.isValid() || variant.isNull())
        return std::monostate{};
    switch (variant.typeId()) {
    case QMetaType::Bool:
        tipo = TTipoCampo::Boolean;
        return variant.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        tipo = TTipoCampo::Integer;
        return static_cast<qint32>(variant.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
        tipo = TTipoCampo::LargeInt;
        return static_cast<qint64>(variant.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // An unsigned value beyond qint64, such as 18446744073709551615, is kept as its decimal
        // text with type String rather than wrapping to a negative number.
        if (variant.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return variant.toString();
        tipo = TTipoCampo::LargeInt;
        return static_cast<qint64>(variant.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        tipo = TTipoCampo::Float;
        return variant.toDouble();
    case QMetaType::QByteArray:
        tipo = TTipoCampo::Blob;
        return variant.toByteArray();
    case QMetaType::QDateTime: {
        const QDateTime dt = variant.toDateTime();
        tipo = TTipoCampo::DateTime;
        // date() and time() are taken in the QDateTime's own time spec, with no shift to local
        // time.
        return CodificarFechaHora(dt.date(), dt.time());
    }
    case QMetaType::QDate:
        tipo = TTipoCampo::DateTime;
        return CodificarFechaHora(variant.toDate(), QTime(0, 0));
    default:
        return variant.toString();
    }
}
