/*
 * Compresses small inputs with one compress2 call and larger ones with the piecewise compressor.
 * Inflating uses a buffer that grows in steps and is checked against the caller's bound after
 * every step, so no allocation goes more than one byte past that bound.
 */
#include "data/compresion.h"

#include "common/errores.h"
#include "data/compresionpiezas.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

QByteArray ComprimirDeUnaVez(QByteArrayView datos)
{
    // compressBound is the worst case, so one call always has room. tamanio goes in as the buffer
    // size and comes back as the number of bytes written.
    uLongf tamanio = compressBound(static_cast<uLong>(datos.size()));
    QByteArray salida(static_cast<qsizetype>(tamanio), Qt::Uninitialized);
    const int resultado = compress2(reinterpret_cast<Bytef*>(salida.data()), &tamanio,
                                    reinterpret_cast<const Bytef*>(datos.data()), static_cast<uLong>(datos.size()),
                                    Z_DEFAULT_COMPRESSION);
    if (resultado != Z_OK)
        FalloCompresion(resultado);
    salida.truncate(static_cast<qsizetype>(tamanio));
    return salida;
}

}  // namespace

QByteArray ComprimirZlib(QByteArrayView datos)
{
    // Below a few pieces, starting threads costs more than it saves.
    if (datos.size() <= 2 * TamanioPiezaCompresion)
        return ComprimirDeUnaVez(datos);
    return ComprimirEnPiezas(datos);
}

namespace {
// inflateEnd runs on every exit, including each throw in the loop.
struct TInflador {
    z_stream Flujo{};
    TInflador()
    {
        if (inflateInit(&Flujo) != Z_OK)
            throw EInOutError(QStringLiteral("No se puede iniciar zlib"));
    }
    ~TInflador() { inflateEnd(&Flujo); }
};
}  // namespace

QByteArray DescomprimirZlib(QByteArrayView datos, qint64 tamanioMaximo)
{
    TInflador inflador;
    z_stream& flujo = inflador.Flujo;
    flujo.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.data()));
    flujo.avail_in = static_cast<uInt>(datos.size());
    // Checked before inflate runs, because avail_in is an unsigned int and a larger size was cut
    // short when it was assigned.
    if (datos.size() > qsizetype(std::numeric_limits<uInt>::max()))
        throw EReadError(QStringLiteral("Los datos comprimidos son demasiado grandes"));
    QByteArray salida;
    int resultado = Z_OK;
    while (resultado != Z_STREAM_END) {
        const qint64 hecho = salida.size();
        if (hecho >= tamanioMaximo + 1)
            throw EDescompresionExcesiva(QStringLiteral("Los datos descomprimidos pasan de %1 bytes").arg(tamanioMaximo));
        // The buffer roughly doubles, by at least 64 KiB and at most 64 MiB a step, and never
        // grows past one byte beyond the bound. With a bound of 102400 and 65536 bytes done, the
        // step is 36865. That one extra byte lets an overflow show without a larger allocation.
        const qint64 trozo = std::min<qint64>({std::max<qint64>(hecho, 64 * 1024), tamanioMaximo + 1 - hecho, 64LL * 1024 * 1024});
        salida.resize(hecho + trozo);
        flujo.next_out = reinterpret_cast<Bytef*>(salida.data() + hecho);
        flujo.avail_out = static_cast<uInt>(trozo);
        resultado = inflate(&flujo, Z_NO_FLUSH);
        salida.resize(hecho + trozo - flujo.avail_out);
        if (resultado == Z_NEED_DICT || resultado == Z_DATA_ERROR || resultado == Z_MEM_ERROR)
            throw EReadError(QStringLiteral("Los datos no son datos zlib válidos (%1)").arg(QString::fromLatin1(flujo.msg ? flujo.msg : "error")));
        // Running out of input before the stream's end means the data stops early. Z_BUF_ERROR
        // with input still left only means more output room is needed in the next round.
        if (resultado == Z_BUF_ERROR && flujo.avail_in == 0)
            throw EReadError(QStringLiteral("Los datos zlib están incompletos"));
        if (salida.size() > tamanioMaximo)
            throw EDescompresionExcesiva(QStringLiteral("Los datos descomprimidos pasan de %1 bytes").arg(tamanioMaximo));
    }
    // The stream has ended, so any input still unread lies after it.
    if (flujo.avail_in != 0)
        throw EReadError(QStringLiteral("Sobran %1 bytes tras el final de los datos zlib").arg(flujo.avail_in));
    return salida;
}
