#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class TAlmacenServidor;

// The remote methods of TQuilServerMethods over the store. A call names the method as the
// address has it (quoted or not), the verb, the decoded address parameters and the body;
// the answer is the JSON text of the method's result. Refusals raise EErrorPeticion
// (unknown method: 404; missing, extra or malformed parameters or body: 400).
class TQuilServerMethods {
public:
    explicit TQuilServerMethods(TAlmacenServidor& almacen,
                                std::function<QDateTime()> ahora = &QDateTime::currentDateTimeUtc);

    struct TLlamada {
        QString Metodo;        // "EchoString", "\"SubirAsistencia\"" as decoded from the path
        QString Verbo;         // "GET", "POST", ...
        QStringList Parametros;
        QByteArray Cuerpo;
    };

    QByteArray Ejecutar(const TLlamada& llamada);
    // True when the method's result may be kept in the session cache (Accept: application/rest).
    static bool AdmiteCache(const QString& metodo);
    // The method's name after the verb rules: a quoted name is taken as it stands; otherwise
    // POST, PUT and DELETE add the prefixes "update", "accept" and "cancel".
    static QString NombreEfectivo(const QString& metodo, const QString& verbo);
    // A server that refuses attendance: SubirAsistencia answers false and stores nothing.
    void SetRechazarSubidas(bool rechazar) { FRechazarSubidas = rechazar; }

private:
    TAlmacenServidor& FAlmacen;
    std::function<QDateTime()> FAhora;
    bool FRechazarSubidas = false;
};
