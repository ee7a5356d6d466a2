#include "data/compresion.h"
#include "data/compresionpiezas.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <functional>
#include <new>
#include <thread>

namespace {

// Text-like data with long repeats, as dataset streams are, and a stretch of noise.
QByteArray Datos(qsizetype tamanio)
{
    QByteArray datos(tamanio, Qt::Uninitialized);
    QRandomGenerator azar(42);
    for (qsizetype i = 0; i < tamanio; ++i)
        datos[i] = (i / 4096) % 5 == 0 ? char(azar.generate()) : char('a' + (i * 7 / 3) % 23);
    return datos;
}

// Sizes around the point where data is compressed in pieces, and around piece edges.
TEST(Compresion, CualquierTamanioEsUnSoloFlujoZlibQueCualquierLectorInfla)
{
    constexpr qsizetype mega = 1 << 20;
    for (qsizetype tamanio : {qsizetype(0), qsizetype(1), 2 * mega, 2 * mega + 1, 3 * mega, 5 * mega + 17}) {
        SCOPED_TRACE(tamanio);
        const QByteArray datos = Datos(tamanio);
        const QByteArray comprimidos = ComprimirZlib(datos);
        EXPECT_EQ(DescomprimirZlib(comprimidos, tamanio), datos);

        // zlib's own one-call reader, which wants exactly one stream with its checksum.
        QByteArray inflados(std::max<qsizetype>(tamanio, 1), Qt::Uninitialized);
        uLongf largo = uLongf(inflados.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflados.data()), &largo,
                             reinterpret_cast<const Bytef*>(comprimidos.constData()), uLong(comprimidos.size())),
                  Z_OK);
        EXPECT_EQ(inflados.left(qsizetype(largo)), datos);

        // Compressing in pieces costs next to nothing in size.
        uLongf deUnaVez = compressBound(uLong(tamanio));
        QByteArray referencia(qsizetype(deUnaVez), Qt::Uninitialized);
        compress2(reinterpret_cast<Bytef*>(referencia.data()), &deUnaVez,
                  reinterpret_cast<const Bytef*>(datos.constData()), uLong(tamanio), Z_DEFAULT_COMPRESSION);
        EXPECT_LE(double(comprimidos.size()), double(deUnaVez) * 1.01 + 64);
    }
}

TEST(Compresion, UnFlujoConLaSumaMalSeRechaza)
{
    QByteArray comprimidos = ComprimirZlib(Datos(3 << 20));
    comprimidos[comprimidos.size() - 1] = char(comprimidos.back() ^ 1);
    EXPECT_THROW(DescomprimirZlib(comprimidos, 3 << 20), EReadError);
}

// A piece that fails, on a helper thread or on the caller's own, ends in an error the caller
// can report; before, it ended the program. Both threads hold back until each has taken a
// piece, so both are surely at work when the one piece fails.
TEST(Compresion, UnaPiezaQueFallaEsUnErrorDelLlamadorYNoTerminaElPrograma)
{
    struct TCaso {
        const char* Nombre;
        bool FallaElLlamador;
        std::function<void()> Fallar;
        QString Mensaje;
    };
    const TCaso casos[] = {
        {"sin memoria en un ayudante", false, [] { throw std::bad_alloc(); },
         "No hay memoria suficiente para comprimir los datos"},
        {"error propio en un ayudante", false, [] { throw EInOutError(QStringLiteral("disco lleno")); }, "disco lleno"},
        {"algo que no es una excepción estándar", false, [] { throw 7; }, "No se pueden comprimir los datos"},
        {"sin memoria en el hilo del llamador", true, [] { throw std::bad_alloc(); },
         "No hay memoria suficiente para comprimir los datos"},
    };
    const QByteArray datos = Datos(1 << 20);
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.Nombre);
        const std::thread::id llamador = std::this_thread::get_id();
        std::atomic<bool> otroEmpezo{false};
        std::atomic<bool> fallaEmpezo{false};
        TPiezasCompresion piezas;
        piezas.Tamanio = 64 * 1024;
        piezas.Hilos = 2;
        // Each thread waits for the other on its first piece: on a busy machine one thread
        // could otherwise take every piece before the other starts.
        piezas.AntesDePieza = [&](size_t) {
            if ((std::this_thread::get_id() == llamador) != c.FallaElLlamador) {
                otroEmpezo = true;
                while (!fallaEmpezo)
                    std::this_thread::yield();
                return;
            }
            fallaEmpezo = true;
            while (!otroEmpezo)
                std::this_thread::yield();
            c.Fallar();
        };
        try {
            ComprimirEnPiezas(datos, piezas);
            ADD_FAILURE() << "sin error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), c.Mensaje);
        }
    }
}

TEST(Compresion, PiezasDeCualquierTamanioDanElMismoFlujo)
{
    for (qsizetype tamanio : {qsizetype(0), qsizetype(1), qsizetype(100000)}) {
        SCOPED_TRACE(tamanio);
        const QByteArray datos = Datos(tamanio);
        TPiezasCompresion piezas;
        piezas.Tamanio = 4096;
        piezas.Hilos = 3;
        EXPECT_EQ(DescomprimirZlib(ComprimirEnPiezas(datos, piezas), tamanio), datos);
    }
}

}  // namespace
