#pragma once

#include "data/campo.h"
#include "data/tvalor.h"

// Converts a value held as type `origen` into the representation of type `destino`.
// Raises EConvertError naming the value when it cannot ("'abc' is not a valid integer
// value"). A null stays null; an empty text becomes null for every type but String.
TValor ConvertirValor(const TValor& valor, TTipoCampo origen, TTipoCampo destino);

// The text of a value of the given type: integers in decimal, floats in the locale's
// shortest exact form, date-times in the regional form, Booleans "True"/"False", blobs
// as UTF-8. Null gives an empty text.
QString TextoDeValor(const TValor& valor, TTipoCampo tipo);

// Parses texts as the field types read them; each raises EConvertError naming the text.
qint64 TextoAEntero(const QString& texto, qint64 minimo, qint64 maximo);
double TextoAFlotante(const QString& texto);
bool TextoABooleano(const QString& texto);
TFechaHora TextoAFechaHoraCampo(const QString& texto);  // regional form or ISO 8601

// Date-times must be finite and fall within the years 1 to 9999; raises EConvertError.
TFechaHora ValidarFechaHora(double valor);
bool FechaHoraEnRango(double valor);  // the same test, without raising
