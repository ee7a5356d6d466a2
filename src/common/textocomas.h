#pragma once

#include <QString>
#include <QStringList>

// Comma text: the line form of every comma-separated line the program writes and reads
// (punch lines, operation-log lines, the users backup file).
//
// Writing joins the values with commas; a value holding a double quote, a comma or any
// character from U+0001 to U+0020 is put in double quotes with its inner quotes doubled.
// One single empty value is written as "" so that the line is not lost as blank.
QString EscribirTextoComas(const QStringList& valores);

// Reading skips blanks around values, honours quoted values ("" inside is one quote),
// ends an unquoted value at a comma or a blank, and a comma at the very end adds an
// empty value. Never fails: any text reads as some list of values.
QStringList LeerTextoComas(const QString& linea);
