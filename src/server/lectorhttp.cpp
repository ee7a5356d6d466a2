/*
 * Implements an incremental HTTP reply parser, a state machine driven by FEtapa. Alimentar appends
 * bytes to FPendiente and calls Avanzar until a step needs more bytes or the reply is complete.
 * The headers are parsed once their blank line has arrived, and InterpretarCabeceras then chooses
 * the body framing from the status, the HEAD flag, Transfer-Encoding and Content-Length. Every
 * body byte goes through AgregarCuerpo, which enforces the size limit, and FinDeConexion completes
 * a body that runs to the end of the connection. Malformed input raises through Invalida and
 * oversized input through Excesiva.
 */
#include "server/lectorhttp.h"

#include "common/formato.h"
#include "server/erroresrest.h"

namespace {

[[noreturn]] void Invalida(const char* motivo)
{
    throw EErrorConexionRest(Formatear("Respuesta HTTP no válida del servidor: %s",
                                       {QString::fromUtf8(motivo)}));
}

// "256 MiB", "64 KiB", "900 bytes".
QString TextoTamanio(qint64 bytes)
{
    // The larger unit is tried first, and a unit is used only for exact multiples: 268435456 gives
    // "256 MiB", 2048 gives "2 KiB", and 1536 gives "1536 bytes".
    for (const auto& [unidad, nombre] : {std::pair{1024LL * 1024, "MiB"}, std::pair{1024LL, "KiB"}})
        if (bytes >= unidad && bytes % unidad == 0)
            return QStringLiteral("%1 %2").arg(bytes / unidad).arg(QLatin1String(nombre));
    return QStringLiteral("%1 bytes").arg(bytes);
}

[[noreturn]] void Excesiva(qint64 maximo)
{
    throw EErrorConexionRest(Formatear("La respuesta del servidor es demasiado grande: pasa de %s",
                                       {TextoTamanio(maximo)}));
}

// A non-negative decimal (Content-Length) or hexadecimal (chunk size) number, strictly.
qint64 Numero(const QByteArray& texto, int base, const char* motivo)
{
    // Empty text is rejected, and at most 15 digits keep even a hexadecimal value below 2^60, so
    // it never overflows qint64.
    if (texto.isEmpty() || texto.size() > 15)
        Invalida(motivo);
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok, base);
    // toLongLong accepts a leading sign, so texts starting with '+' or '-' are rejected
    // explicitly; "-0" would otherwise pass as 0.
    if (!ok || n < 0 || texto.startsWith('-') || texto.startsWith('+'))
        Invalida(motivo);
    return n;
}

} // namespace

TLectorRespuestaHTTP::TLectorRespuestaHTTP(bool peticionHead, qsizetype maximoCuerpo)
    : FHead(peticionHead), FMaximoCuerpo(maximoCuerpo)
{
}

QByteArray TLectorRespuestaHTTP::Cabecera(const QByteArray& nombre) const
{
    for (const auto& [n, v] : FCabeceras)
        if (n.compare(nombre, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool TLectorRespuestaHTTP::Alimentar(const QByteArray& datos)
{
    if (FEtapa == TEtapa::Completa) {
        // Bytes that arrive after a complete reply are only stored, and stay in Sobrante for
        // whatever follows on the connection.
        FPendiente += datos;
        return true;
    }
    FPendiente += datos;
    // Each Avanzar step consumes what it can, and the loop stops as soon as a step reports it
    // needs more bytes.
    while (FEtapa != TEtapa::Completa && Avanzar()) {
    }
    return FEtapa == TEtapa::Completa;
}

void TLectorRespuestaHTTP::FinDeConexion()
{
    FMantener = false;
    // Only a body without a length ends with the connection. Any other unfinished stage, including
    // the headers, raises below.
    if (FEtapa == TEtapa::HastaCierre) {
        AgregarCuerpo(FPendiente);
        FPendiente.clear();
        FEtapa = TEtapa::Completa;
    }
    if (FEtapa != TEtapa::Completa)
        throw EErrorConexionRest(QStringLiteral("El servidor cerró la conexión antes de terminar su respuesta"));
}

void TLectorRespuestaHTTP::AgregarCuerpo(const QByteArray& datos)
{
    // The limit is checked before appending, so Cuerpo never grows past FMaximoCuerpo.
    if (FRespuesta.Cuerpo.size() + datos.size() > FMaximoCuerpo)
        Excesiva(FMaximoCuerpo);
    FRespuesta.Cuerpo += datos;
}

bool TLectorRespuestaHTTP::LeerCabeceras()
{
    const qsizetype fin = FPendiente.indexOf("\r\n\r\n");
    if (fin < 0) {
        // If the blank line has not arrived yet and more than kMaximoCabeceras bytes are already
        // buffered, the headers can never fit, so reading stops here.
        if (FPendiente.size() > kMaximoCabeceras)
            Invalida("cabeceras demasiado largas");
        return false;
    }
    if (fin > kMaximoCabeceras)
        Invalida("cabeceras demasiado largas");
    const QByteArray bloque = FPendiente.left(fin);
    // The four bytes of the blank line are dropped, and what remains is body or the start of the
    // next reply.
    FPendiente.remove(0, fin + 4);
    InterpretarCabeceras(bloque);
    return true;
}

void TLectorRespuestaHTTP::InterpretarCabeceras(const QByteArray& bloque)
{
    // Splitting on LF alone and trimming each line accepts both CRLF and bare LF line ends inside
    // the block.
    const QList<QByteArray> lineas = bloque.split('\n');
    const QByteArray estado = lineas.first().trimmed();
    // "HTTP/1.1 200 OK": version, a three-digit code, the optional reason text.
    if (!estado.startsWith("HTTP/1.") || estado.size() < 12 || estado.at(8) != ' ')
        Invalida("línea de estado");
    const QByteArray codigo = estado.mid(9, 3);
    for (const char c : codigo)
        if (c < '0' || c > '9')
            Invalida("código de estado");
    if (estado.size() > 12 && estado.at(12) != ' ')
        Invalida("código de estado");
    FRespuesta.Estado = codigo.toInt();
    FRespuesta.TextoEstado = QString::fromLatin1(estado.mid(13).trimmed());
    FCabeceras.clear();
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QByteArray linea = lineas.at(i).trimmed();
        const qsizetype dos = linea.indexOf(':');
        // A line without a colon, or one that starts with a colon, is not a header.
        if (dos <= 0)
            Invalida("cabecera");
        FCabeceras.append({linea.left(dos).trimmed(), linea.mid(dos + 1).trimmed()});
    }
    FRespuesta.Pragma = Cabecera("Pragma");
    FRespuesta.DesafioBasico = FRespuesta.Estado == 401
                               && Cabecera("WWW-Authenticate").toLower().contains("basic");
    const bool http10 = estado.startsWith("HTTP/1.0");
    const QByteArray conexion = Cabecera("Connection").toLower();
    // An HTTP/1.0 reply keeps the connection only when it asks for keep-alive; an HTTP/1.1 reply
    // keeps it unless it says close.
    FMantener = http10 ? conexion.contains("keep-alive") : !conexion.contains("close");

    if (FRespuesta.Estado >= 100 && FRespuesta.Estado < 200) {
        FEtapa = TEtapa::Cabeceras; // an interim reply: the real one follows
        return;
    }
    // A reply to HEAD, a 204 and a 304 carry no body, whatever their headers say.
    const bool sinCuerpo = FHead || FRespuesta.Estado == 204 || FRespuesta.Estado == 304;
    if (sinCuerpo) {
        FEtapa = TEtapa::Completa;
    } else if (Cabecera("Transfer-Encoding").toLower().contains("chunked")) {
        FEtapa = TEtapa::TamanoTrozo;
    } else if (!Cabecera("Content-Length").isNull()) {
        FRestante = Numero(Cabecera("Content-Length"), 10, "Content-Length");
        // A declared length above the limit fails before any body byte is read.
        if (FRestante > FMaximoCuerpo)
            Excesiva(FMaximoCuerpo);
        FEtapa = FRestante == 0 ? TEtapa::Completa : TEtapa::CuerpoLargo;
    } else {
        FEtapa = TEtapa::HastaCierre;
        // A body that ends with the connection leaves nothing to reuse.
        FMantener = false;
    }
}

// One step of the body; false when more bytes are needed.
bool TLectorRespuestaHTTP::Avanzar()
{
    switch (FEtapa) {
    case TEtapa::Cabeceras:
        return LeerCabeceras();
    case TEtapa::CuerpoLargo:
    case TEtapa::Trozo: {
        if (FPendiente.isEmpty())
            return false;
        // At most FRestante bytes are taken, so the next chunk's size line or the next reply stays
        // in FPendiente. Example: with 10 bytes remaining and 25 buffered, 10 are taken and 15
        // stay.
        const qsizetype tomar = qsizetype(std::min<qint64>(FRestante, FPendiente.size()));
        AgregarCuerpo(FPendiente.left(tomar));
        FPendiente.remove(0, tomar);
        FRestante -= tomar;
        if (FRestante == 0)
            FEtapa = FEtapa == TEtapa::Trozo ? TEtapa::FinTrozo : TEtapa::Completa;
        return true;
    }
    case TEtapa::TamanoTrozo: {
        const qsizetype fin = FPendiente.indexOf("\r\n");
        if (fin < 0) {
            // A size line still without its CRLF after 1024 bytes is rejected.
            if (FPendiente.size() > 1024)
                Invalida("tamaño de trozo");
            return false;
        }
        QByteArray linea = FPendiente.left(fin);
        FPendiente.remove(0, fin + 2);
        // Chunk extensions after ';' are dropped: "1a;n=v" gives a 26-byte chunk.
        const qsizetype extension = linea.indexOf(';');
        if (extension >= 0)
            linea.truncate(extension);
        FRestante = Numero(linea.trimmed(), 16, "tamaño de trozo");
        // The total so far plus the announced chunk is checked against the limit before the
        // chunk's data arrives.
        if (FRespuesta.Cuerpo.size() + FRestante > FMaximoCuerpo)
            Excesiva(FMaximoCuerpo);
        // A chunk of size zero ends the data, and trailer lines follow.
        FEtapa = FRestante == 0 ? TEtapa::Remolque : TEtapa::Trozo;
        return true;
    }
    case TEtapa::FinTrozo:
        if (FPendiente.size() < 2)
            return false;
        if (!FPendiente.startsWith("\r\n"))
            Invalida("fin de trozo");
        FPendiente.remove(0, 2);
        FEtapa = TEtapa::TamanoTrozo;
        return true;
    case TEtapa::Remolque: {
        // Trailer lines after the last chunk, up to an empty line.
        const qsizetype fin = FPendiente.indexOf("\r\n");
        if (fin < 0) {
            if (FPendiente.size() > kMaximoCabeceras)
                Invalida("cabeceras finales demasiado largas");
            return false;
        }
        // Each trailer line is discarded and never added to FCabeceras.
        FPendiente.remove(0, fin + 2);
        if (fin == 0)
            FEtapa = TEtapa::Completa;
        return true;
    }
    case TEtapa::HastaCierre:
        // Everything buffered belongs to the body until FinDeConexion. Returning false makes
        // Alimentar wait for more bytes.
        AgregarCuerpo(FPendiente);
        FPendiente.clear();
        return false;
    case TEtapa::Completa:
        return false;
    }
    return false;
}
