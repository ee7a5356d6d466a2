#pragma once

#include <QJsonValue>
#include <QString>

// How a call's address is written. The server decodes each path segment on its own, so every
// character that could end or split a segment, or be read as a query, is percent-encoded.

// A text for the address: UTF-8, every byte outside "!".."~" and each of
// space # % . / : ? \ ^ ` { | } written as "%" and two upper-case hexadecimal digits.
QString CodificarTextoURL(const QString& texto);

// The host is encoded the same way, but its full stops stay (192.168.0.5).
QString CodificarHostURL(const QString& host);

// A parameter value as it stands in the address: numbers in decimal, true/false, null as
// "null", texts encoded as above. Objects and arrays do not stand in an address.
QString CodificarValorURL(const QJsonValue& valor);

// True when the value may stand in an address (texts, numbers, Booleans, null).
bool PuedeIrEnDireccion(const QJsonValue& valor);

// "http://host[:port]/datasnap/rest/" for the given settings; the port only when above 0
// and "localhost" when the host is empty. `contexto` is "rest/" or "cache/".
QString RaizDireccion(const QString& protocolo, const QString& host, int puerto,
                      const QString& contexto);

// The method text as a path: full stops become "/", double quotes "%22", then a final "/".
// "TQuilServerMethods.\"SubirAsistencia\"" gives TQuilServerMethods/%22SubirAsistencia%22/.
QString RutaMetodo(const QString& textoMetodo);

// Appends the request filter as a query: a "/" when the address does not end in one, then
// the filter, preceded by "?" unless it already begins with one. Nothing for an empty filter.
QString AgregarFiltro(const QString& direccion, const QString& filtro);
