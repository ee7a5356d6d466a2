#include "data/compresionpiezas.h"

#include "common/errores.h"

#include <QtEndian>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <thread>
#include <vector>

void FalloCompresion(int ACodigo)
{
    throw EInOutError(QStringLiteral("No se pueden comprimir los datos (error de zlib %1)").arg(ACodigo));
}

namespace {

// Each piece is primed with the 32 KiB before it, as one deflate pass would have them in its
// window, and all but the last end on a byte boundary, so the pieces one after another make
// a single zlib stream that any reader inflates at once.
constexpr qsizetype Ventana = qsizetype(1) << 15;

struct TPieza {
    QByteArrayView Datos;
    QByteArrayView Diccionario;
    bool Ultima = false;
    QByteArray Comprimida;
    uLong Adler = 0;
    std::exception_ptr Fallo;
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

void DesinflarPieza(TPieza& APieza)
{
    APieza.Adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(APieza.Datos.data()), uInt(APieza.Datos.size()));
    TDeflador deflador;
    z_stream& flujo = deflador.Flujo;
    if (deflador.Inicio != Z_OK)
        FalloCompresion(deflador.Inicio);
    if (!APieza.Diccionario.isEmpty()) {
        const int resultado = deflateSetDictionary(&flujo, reinterpret_cast<const Bytef*>(APieza.Diccionario.data()),
                                                   uInt(APieza.Diccionario.size()));
        if (resultado != Z_OK)
            FalloCompresion(resultado);
    }
    // The bound covers a whole stream; the flush marker of a middle piece adds a few bytes.
    APieza.Comprimida.resize(qsizetype(deflateBound(&flujo, uLong(APieza.Datos.size()))) + 16);
    flujo.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(APieza.Datos.data()));
    flujo.avail_in = uInt(APieza.Datos.size());
    flujo.next_out = reinterpret_cast<Bytef*>(APieza.Comprimida.data());
    flujo.avail_out = uInt(APieza.Comprimida.size());
    const int resultado = deflate(&flujo, APieza.Ultima ? Z_FINISH : Z_SYNC_FLUSH);
    const bool completa = APieza.Ultima ? resultado == Z_STREAM_END : resultado == Z_OK && flujo.avail_in == 0 && flujo.avail_out > 0;
    if (!completa)
        FalloCompresion(resultado == Z_OK || resultado == Z_STREAM_END ? Z_BUF_ERROR : resultado);
    APieza.Comprimida.truncate(qsizetype(flujo.total_out));
}

// No data at all is still one (last) piece: a stream needs its final block.
std::vector<TPieza> CortarEnPiezas(QByteArrayView ADatos, qsizetype ATamanio)
{
    std::vector<TPieza> piezas;
    for (qsizetype inicio = 0; inicio < ADatos.size() || piezas.empty(); inicio += ATamanio) {
        TPieza pieza;
        pieza.Datos = ADatos.sliced(inicio, std::min(ATamanio, ADatos.size() - inicio));
        pieza.Diccionario = ADatos.sliced(std::max<qsizetype>(0, inicio - Ventana), std::min(inicio, Ventana));
        pieza.Ultima = inicio + ATamanio >= ADatos.size();
        piezas.push_back(pieza);
    }
    return piezas;
}

// The threads take the next piece in turn. What a piece raises stays with that piece, since
// an exception that leaves a thread ends the program; once one has failed, the pieces still
// waiting are not worth deflating.
class TReparto {
public:
    TReparto(std::vector<TPieza>& APiezas, const std::function<void(size_t)>& AAntesDePieza)
        : FPiezas(APiezas), FAntesDePieza(AAntesDePieza)
    {
    }

    void Trabajar() noexcept
    {
        for (size_t i = FSiguiente++; i < FPiezas.size() && !FFallo; i = FSiguiente++) {
            try {
                if (FAntesDePieza)
                    FAntesDePieza(i);
                DesinflarPieza(FPiezas[i]);
            } catch (...) {
                FPiezas[i].Fallo = std::current_exception();
                FFallo = true;
            }
        }
    }

private:
    std::vector<TPieza>& FPiezas;
    const std::function<void(size_t)>& FAntesDePieza;
    std::atomic<size_t> FSiguiente{0};
    std::atomic<bool> FFallo{false};
};

// The caller's thread works too, so the pieces get done with however many helpers could be
// started; every helper is joined when this returns, whatever happened.
void TrabajarEnHilos(TReparto& AReparto, size_t AHilos)
{
    std::vector<std::jthread> ayudantes;
    try {
        ayudantes.reserve(AHilos - 1);
        for (size_t h = 1; h < AHilos; ++h)
            ayudantes.emplace_back([&AReparto] { AReparto.Trabajar(); });
    } catch (const std::exception&) {
        // the threads there are, this one included, do every piece
    }
    AReparto.Trabajar();
}

// A piece's failure as the error this program reports.
[[noreturn]] void InformarFallo(const std::exception_ptr& AFallo)
{
    try {
        std::rethrow_exception(AFallo);
    } catch (const EError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw EInOutError(QStringLiteral("No hay memoria suficiente para comprimir los datos"));
    } catch (const std::exception& e) {
        throw EInOutError(QStringLiteral("No se pueden comprimir los datos: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        throw EInOutError(QStringLiteral("No se pueden comprimir los datos"));
    }
}

QByteArray UnirPiezas(const std::vector<TPieza>& APiezas)
{
    QByteArray salida;
    qsizetype total = 2 + 4;
    for (const TPieza& p : APiezas)
        total += p.Comprimida.size();
    salida.reserve(total);
    salida.append("\x78\x9C", 2);  // deflate, 32 KiB window, default level, no dictionary
    uLong adler = adler32(0, nullptr, 0);
    for (const TPieza& p : APiezas) {
        salida.append(p.Comprimida);
        adler = adler32_combine(adler, p.Adler, z_off_t(p.Datos.size()));
    }
    const quint32 suma = qToBigEndian(quint32(adler));
    salida.append(reinterpret_cast<const char*>(&suma), 4);
    return salida;
}

}  // namespace

QByteArray ComprimirEnPiezas(QByteArrayView ADatos, const TPiezasCompresion& APiezas)
{
    std::vector<TPieza> piezas = CortarEnPiezas(ADatos, std::max<qsizetype>(1, APiezas.Tamanio));
    TReparto reparto(piezas, APiezas.AntesDePieza);
    TrabajarEnHilos(reparto, std::min(piezas.size(), size_t(std::max(1, APiezas.Hilos))));
    for (const TPieza& p : piezas)
        if (p.Fallo)
            InformarFallo(p.Fallo);
    return UnirPiezas(piezas);
}
