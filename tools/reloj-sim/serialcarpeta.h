#pragma once

#include <QString>

// The serial number a clock born in ACarpeta gets: the same folder always gives the same
// one, and two folders practically never share one (ten digits of a hash of the folder's
// absolute path), so that emulated clocks side by side tell themselves apart as real ones
// do. Only a clock's birth takes it: the serial is kept in its store from then on, and a
// folder moved elsewhere keeps its clock's serial.
QString SerialDeCarpeta(const QString& ACarpeta);
