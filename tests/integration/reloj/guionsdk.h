#pragma once

#include "clock/sdk/estadoreloj.h"

#include <QString>
#include <QStringList>

class TDeviceSDK;

// A walk through every device operation, successes and refusals, written down as one line
// per call (result, code, out-values). Run against the in-process engine and against the
// emulator over TCP, the two transcripts must be the same line for line.
QStringList RecorrerOperaciones(TDeviceSDK& ASDK, const QString& ACarpeta);

// The punches the walk expects on the clock, and their import-file form.
std::vector<TMarcacion> MarcacionesDelGuion();
QStringList LineasImportacion(const std::vector<TMarcacion>& AMarcaciones);
