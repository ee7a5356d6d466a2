#include "data/compresion.h"

#include "common/errores.h"

#include <QThread>
#include <QtEndian>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace {

[[noreturn]] void FalloCompresion(int codigo)
{
    throw EInOutError(QStringLiteral("No se pueden comprimir los datos (error de zlib %1)").arg(codigo));
}

QByteArray ComprimirDeUnaVez(QByteArrayView datos)
{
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

// Large data is cut into pieces deflated at the same time. Each piece is primed with the 32 KiB
// before it, as one deflate pass would have them in its window, and all but the last end on a
// byte boundary, so the pieces one after another make a single zlib stream that any reader
// inflates at once.
constexpr qsizetype TamanioPieza = qsizetype(1) << 20;
constexpr qsizetype Ventana = qsizetype(1) << 15;

struct TPieza {
    QByteArrayView Datos;
    QByteArrayView Diccionario;
    bool Ultima = false;
    QByteArray Comprimida;
    uLong Adler = 0;
    int Error = Z_OK;
};

struct TDeflador {
    z_stream Flujo{};
    int Inicio;
    TDeflador() { Inicio = deflateInit2(&Flujo, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY); }
    ~TDeflador()
    {
        if (Inicio == Z_OK)
            deflateEnd(&Flujo);
    }
};

void DesinflarPieza(TPieza& pieza)
{
    pieza.Adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(pieza.Datos.data()), uInt(pieza.Datos.size()));
    TDeflador deflador;
    z_stream& flujo = deflador.Flujo;
    if ((pieza.Error = deflador.Inicio) != Z_OK)
        return;
    if (!pieza.Diccionario.isEmpty()
        && (pieza.Error = deflateSetDictionary(&flujo, reinterpret_cast<const Bytef*>(pieza.Diccionario.data()),
                                               uInt(pieza.Diccionario.size()))) != Z_OK)
        return;
    // The bound covers a whole stream; the flush marker of a middle piece adds a few bytes.
    pieza.Comprimida.resize(qsizetype(deflateBound(&flujo, uLong(pieza.Datos.size()))) + 16);
    flujo.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pieza.Datos.data()));
    flujo.avail_in = uInt(pieza.Datos.size());
    flujo.next_out = reinterpret_cast<Bytef*>(pieza.Comprimida.data());
    flujo.avail_out = uInt(pieza.Comprimida.size());
    const int resultado = deflate(&flujo, pieza.Ultima ? Z_FINISH : Z_SYNC_FLUSH);
    const bool completa = pieza.Ultima ? resultado == Z_STREAM_END : resultado == Z_OK && flujo.avail_in == 0 && flujo.avail_out > 0;
    if (!completa) {
        pieza.Error = resultado == Z_OK || resultado == Z_STREAM_END ? Z_BUF_ERROR : resultado;
        return;
    }
    pieza.Comprimida.truncate(qsizetype(flujo.total_out));
}

QByteArray ComprimirEnPiezas(QByteArrayView datos)
{
    std::vector<TPieza> piezas;
    for (qsizetype inicio = 0; inicio < datos.size(); inicio += TamanioPieza) {
        TPieza pieza;
        pieza.Datos = datos.sliced(inicio, std::min(TamanioPieza, datos.size() - inicio));
        pieza.Diccionario = datos.sliced(std::max<qsizetype>(0, inicio - Ventana), std::min(inicio, Ventana));
        pieza.Ultima = inicio + TamanioPieza >= datos.size();
        piezas.push_back(pieza);
    }
    std::atomic<size_t> siguiente{0};
    const auto trabajar = [&] {
        for (size_t i = siguiente++; i < piezas.size(); i = siguiente++)
            DesinflarPieza(piezas[i]);
    };
    const size_t hilos = std::min(piezas.size(), size_t(std::max(1, QThread::idealThreadCount())));
    std::vector<std::thread> ayudantes;
    for (size_t h = 1; h < hilos; ++h) {
        try {
            ayudantes.emplace_back(trabajar);
        } catch (const std::system_error&) {
            break;  // the threads there are, this one included, do every piece
        }
    }
    trabajar();
    for (std::thread& t : ayudantes)
        t.join();

    QByteArray salida;
    qsizetype total = 2 + 4;
    for (const TPieza& p : piezas)
        total += p.Comprimida.size();
    salida.reserve(total);
    salida.append("\x78\x9C", 2);  // deflate, 32 KiB window, default level, no dictionary
    uLong adler = adler32(0, nullptr, 0);
    for (const TPieza& p : piezas) {
        if (p.Error != Z_OK)
            FalloCompresion(p.Error);
        salida.append(p.Comprimida);
        adler = adler32_combine(adler, p.Adler, z_off_t(p.Datos.size()));
    }
    const quint32 suma = qToBigEndian(quint32(adler));
    salida.append(reinterpret_cast<const char*>(&suma), 4);
    return salida;
}

}  // namespace

QByteArray ComprimirZlib(QByteArrayView datos)
{
    if (datos.size() <= 2 * TamanioPieza)
        return ComprimirDeUnaVez(datos);
    return ComprimirEnPiezas(datos);
}

namespace {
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
    if (datos.size() > qsizetype(std::numeric_limits<uInt>::max()))
        throw EReadError(QStringLiteral("Los datos comprimidos son demasiado grandes"));
    QByteArray salida;
    int resultado = Z_OK;
    while (resultado != Z_STREAM_END) {
        const qint64 hecho = salida.size();
        if (hecho >= tamanioMaximo + 1)
            throw EDescompresionExcesiva(QStringLiteral("Los datos descomprimidos pasan de %1 bytes").arg(tamanioMaximo));
        const qint64 trozo = std::min<qint64>({std::max<qint64>(hecho, 64 * 1024), tamanioMaximo + 1 - hecho, 64LL * 1024 * 1024});
        salida.resize(hecho + trozo);
        flujo.next_out = reinterpret_cast<Bytef*>(salida.data() + hecho);
        flujo.avail_out = static_cast<uInt>(trozo);
        resultado = inflate(&flujo, Z_NO_FLUSH);
        salida.resize(hecho + trozo - flujo.avail_out);
        if (resultado == Z_NEED_DICT || resultado == Z_DATA_ERROR || resultado == Z_MEM_ERROR)
            throw EReadError(QStringLiteral("Los datos no son datos zlib válidos (%1)").arg(QString::fromLatin1(flujo.msg ? flujo.msg : "error")));
        if (resultado == Z_BUF_ERROR && flujo.avail_in == 0)
            throw EReadError(QStringLiteral("Los datos zlib están incompletos"));
        if (salida.size() > tamanioMaximo)
            throw EDescompresionExcesiva(QStringLiteral("Los datos descomprimidos pasan de %1 bytes").arg(tamanioMaximo));
    }
    if (flujo.avail_in != 0)
        throw EReadError(QStringLiteral("Sobran %1 bytes tras el final de los datos zlib").arg(flujo.avail_in));
    return salida;
}
