#pragma once

#include <QJsonDocument>
#include <QString>
#include <QStringList>

// What quil-cli writes. Results go to stdout, one record a line with the fields separated
// by tabs (or as JSON when asked), so that scripts can read them; messages go to stderr,
// each prefixed with the program's name.

// The fields joined by tabs, as one line of stdout, in the locale's encoding. Inside a field
// a tab, a line feed and a carriage return are written \t, \n and \r, so that a value never
// splits a record or a line.
void EscribirRegistro(const QStringList& ACampos);
// Bytes to stdout, as they are (a CSV that goes to stdout instead of a file).
void EscribirBytes(const QByteArray& ABytes);
// Any text to stdout, as it is (help texts).
void EscribirTexto(const QString& ATexto);
// A JSON document to stdout, indented, in UTF-8 as JSON asks.
void EscribirJson(const QJsonDocument& ADocumento);
// "quil-cli: " and the message to stderr; line breaks of any kind become plain ones, each
// following line indented, so that a message of several lines reads as one in a log.
void AvisarError(const QString& AMensaje);
