#pragma once

#include <QByteArray>
#include <QString>
#include <variant>

// One field value in the representation of its field's type: Integer qint32, LargeInt
// qint64, Float and DateTime double, Boolean bool, String QString, Blob QByteArray;
// monostate is null.
using TValor = std::variant<std::monostate, qint32, qint64, double, bool, QString, QByteArray>;

inline bool EsNulo(const TValor& v) { return std::holds_alternative<std::monostate>(v); }
