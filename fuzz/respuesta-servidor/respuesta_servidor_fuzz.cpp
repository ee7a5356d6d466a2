// Fuzz target for everything that reads a server's reply: the HTTP framing, the status and
// error members, the "result" array rules, the typed result readers, and the object form of
// TDatosEmpleado and TOpciones. Every input must end in a value or in one of our errors.
#include "common/errores.h"
#include "server/lectorhttp.h"
#include "server/respuestarest.h"
#include "server/ugral.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

namespace {

void LeerValores(const QByteArray& cuerpo, int cuantos)
{
    const QList<QJsonValue> valores = ValoresResultado(cuerpo, cuantos);
    if (valores.size() != cuantos)
        __builtin_trap();
    for (const QJsonValue& v : valores) {
        try { LeerTexto(v, QStringLiteral("M")); } catch (const EError&) {}
        try { LeerBooleano(v, QStringLiteral("M")); } catch (const EError&) {}
        try {
            if (const auto objeto = LeerObjeto(v, QStringLiteral("M"))) {
                try { TDatosEmpleado::DesdeJSON(*objeto); } catch (const EError&) {}
                try { TOpciones::DesdeJSON(*objeto); } catch (const EError&) {}
            }
        } catch (const EError&) {}
    }
}

void LeerHTTP(const QByteArray& bytes, qsizetype trozo)
{
    TLectorRespuestaHTTP lector(false, 1 << 20);
    for (qsizetype i = 0; i < bytes.size() && !lector.Completa(); i += trozo)
        lector.Alimentar(bytes.mid(i, trozo));
    if (!lector.Completa())
        lector.FinDeConexion();
    VerificarEstado(lector.Respuesta());
    SesionDePragma(lector.Respuesta().Pragma);
    LeerValores(lector.Respuesta().Cuerpo, 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The whole input as a body, then as a complete HTTP reply fed in pieces.
    for (int cuantos : {0, 1, 3}) {
        try { LeerValores(bytes, cuantos); } catch (const EError&) {}
    }
    TRespuestaHTTP respuesta;
    respuesta.Estado = 500;
    respuesta.Cuerpo = bytes;
    try { VerificarEstado(respuesta); } catch (const EError&) {}
    try { LeerHTTP(bytes, 7); } catch (const EError&) {}
    try { LeerHTTP(bytes, 1 << 16); } catch (const EError&) {}
    return 0;
}
