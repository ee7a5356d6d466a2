#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

// The fixed tables of a clock's parameters and status counters: labels, the value lists
// some parameters are edited with, and the network speeds.

// Parameters 1..35; the labels end in "=" so that a line of DeviceInfo reads label=value.
constexpr int TotalParametros = 35;
const QStringList& DeviceInfoLabels();

// The value lists, by parameter number (3 and 9 to 17). The number stored on the clock is
// the position of the name in its list, from 0.
const QMap<int, QStringList>& DeviceInfoPickLists();

// The labels of the status counters 1 to 12, 21 and 22.
const QMap<int, QString>& DeviceStatusNames();

// Parameter 29: the clock's numbers and their names, in corresponding order.
inline constexpr std::array<int, 5> NetSpeedValues{0, 1, 4, 5, 8};
const std::array<QString, 5>& NetSpeedNames();

// A whole number as the clock's texts write it: optional leading blanks, an optional sign
// and decimal digits, nothing after them. False for anything else or out of range.
bool LeerEntero(const QString& ATexto, int& AValor);
// LeerEntero, raising EConvertError "'%s' no es un valor entero válido" on a bad text.
int TextoAEntero(const QString& ATexto);
