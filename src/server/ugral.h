#pragma once

#include "server/objetojson.h"

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

// The records the server and the client exchange, and their object-marshalling JSON form
// ({"type":"uGral.<class>","id":n,"fields":{...}}, fields in declaration order).

// Server-side options. IDStatusDefault is 0 until the server's options are loaded.
class TOpciones {
public:
    static QString NombreTipo() { return QStringLiteral("uGral.TOpciones"); }

    qint32 IDStatusDefault = 0;

    TObjetoJSON ObjetoJSON(int id = 1) const;
    // Raises EErrorRespuestaRest when `objeto` is not a uGral.TOpciones with well-typed fields.
    static TOpciones DesdeJSON(const QJsonObject& objeto);

    friend bool operator==(const TOpciones&, const TOpciones&) = default;
};

// One employee as the server knows it; Codigo is also the user's enrolment number on clocks.
class TDatosEmpleado {
public:
    static QString NombreTipo() { return QStringLiteral("uGral.TDatosEmpleado"); }

    qint64 IDEmpleado = 0;
    qint64 IDEmpresa = 0;
    qint64 IDStatus = 0;
    qint32 Codigo = 0;
    QString Nombre;
    QString Paterno;
    QString Materno;
    QString NombreCompleto;
    QString Tarjeta;
    QString Status;

    // The form the client sends: id 1, all ten fields in declaration order.
    TObjetoJSON ObjetoJSON(int id = 1) const;
    // Raises EErrorRespuestaRest when `objeto` is not a uGral.TDatosEmpleado with all ten
    // fields of the right types.
    static TDatosEmpleado DesdeJSON(const QJsonObject& objeto);

    friend bool operator==(const TDatosEmpleado&, const TDatosEmpleado&) = default;
};
