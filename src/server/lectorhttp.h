#pragma once

#include "server/limitespeticion.h"
#include "server/respuestarest.h"

#include <QByteArray>
#include <QList>
#include <QPair>

// Reads one HTTP/1.1 reply from the bytes as they arrive: status line, headers, and a body
// framed by Content-Length, by chunks, or by the end of the connection. Every size is
// bounded, and anything that is not HTTP raises EErrorConexionRest with a clear message;
// nothing the server sends can make it overrun or grow without limit.
class TLectorRespuestaHTTP {
public:
    static constexpr qsizetype kMaximoCabeceras = 64 * 1024;
    static constexpr qsizetype kMaximoCuerpoPorDefecto = TLimitesPeticion().MaximoRespuesta;

    explicit TLectorRespuestaHTTP(bool peticionHead = false,
                                  qsizetype maximoCuerpo = kMaximoCuerpoPorDefecto);

    // Adds received bytes; returns true once the reply is complete. Bytes past the end of
    // the reply are left in Sobrante().
    bool Alimentar(const QByteArray& datos);
    // The connection ended: completes a body that runs to the end of the connection, and
    // raises when the reply was cut short.
    void FinDeConexion();

    bool Completa() const { return FEtapa == TEtapa::Completa; }
    // True when the connection may carry the next request.
    bool MantenerConexion() const { return FMantener; }
    // A 1xx reply (100 Continue) is skipped: reading goes on with the next reply.

    const TRespuestaHTTP& Respuesta() const { return FRespuesta; }
    QByteArray Cabecera(const QByteArray& nombre) const; // case-insensitive, first occurrence
    const QByteArray& Sobrante() const { return FPendiente; }

private:
    enum class TEtapa { Cabeceras, CuerpoLargo, TamanoTrozo, Trozo, FinTrozo, Remolque, HastaCierre, Completa };

    bool LeerCabeceras();
    void InterpretarCabeceras(const QByteArray& bloque);
    bool Avanzar();
    void AgregarCuerpo(const QByteArray& datos);

    bool FHead;
    qsizetype FMaximoCuerpo;
    TEtapa FEtapa = TEtapa::Cabeceras;
    QByteArray FPendiente;
    qint64 FRestante = 0;
    bool FMantener = true;
    QList<QPair<QByteArray, QByteArray>> FCabeceras;
    TRespuestaHTTP FRespuesta;
};
