#include "data/compresion.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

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

}  // namespace
