// The photo step of the employee editor for a 4000 x 3000 camera picture: read at 1/8,
// encoded again, written to the images folder and sent to quil-reloj-sim on loopback,
// beside a plain full-size decode of the same picture. Target: the whole scaled path at
// least 10 times faster than the full decode alone.
#include "clock/conexionreloj.h"
#include "clock/personal.h"
#include "clock/reloj.h"
#include "imagen/fotojpeg.h"
#include "relojsimproceso.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <turbojpeg.h>
#include <vector>

namespace {
constexpr int ancho = 4000, alto = 3000;

// Something like a photograph: broad shading with fine texture of ATextura levels on it.
// The decoder must read every coefficient even at 1/8, so the texture, which is what makes
// the file heavy, is what the scaled path cannot skip: 0 is a smooth picture, 24 a grainy
// camera picture of about 4 MB.
QByteArray FotoDeCamara(int ATextura)
{
    std::vector<uchar> p(static_cast<size_t>(ancho) * alto * 3);
    quint32 ruido = 12345;
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) {
            ruido = ruido * 1103515245u + 12345u;
            const int textura = ATextura ? static_cast<int>((ruido >> 16) % ATextura) - ATextura / 2 : 0;
            const double onda = 40.0 * std::sin(x / 97.0) * std::cos(y / 61.0);
            uchar* px = &p[(static_cast<size_t>(y) * ancho + x) * 3];
            px[0] = static_cast<uchar>(std::clamp(60 + x * 120 / ancho + static_cast<int>(onda) + textura, 0, 255));
            px[1] = static_cast<uchar>(std::clamp(90 + y * 100 / alto + textura, 0, 255));
            px[2] = static_cast<uchar>(std::clamp(140 - static_cast<int>(onda) + textura, 0, 255));
        }
    // As a camera writes it: 4:2:0 at quality 90.
    tjhandle h = tjInitCompress();
    uchar* salida = nullptr;
    unsigned long tamanio = 0;
    tjCompress2(h, p.data(), ancho, 0, alto, TJPF_RGB, &salida, &tamanio, TJSAMP_420, 90, 0);
    QByteArray jpeg(reinterpret_cast<const char*>(salida), static_cast<qsizetype>(tamanio));
    tjFree(salida);
    tjDestroy(h);
    return jpeg;
}

struct TEntorno {
    explicit TEntorno(int ATextura) : Reloj(), Sim(Carpeta.filePath("reloj"))
    {
        Jpeg = FotoDeCamara(ATextura);
        Origen = Carpeta.filePath("camara.jpg");
        QFile f(Origen);
        f.open(QIODevice::WriteOnly);
        f.write(Jpeg);
        f.close();
        Reloj.SetIP(QStringLiteral("127.0.0.1"));
        Reloj.SetPuerto(Sim.Puerto());
    }
    QTemporaryDir Carpeta;
    QByteArray Jpeg;
    QString Origen;
    TReloj Reloj;
    TRelojSimProceso Sim;
};

TEntorno& Entorno(int ATextura)
{
    static std::map<int, std::unique_ptr<TEntorno>> entornos;
    auto& e = entornos[ATextura];
    if (!e)
        e = std::make_unique<TEntorno>(ATextura);
    return *e;
}

void BM_SubirImagenEscalada(benchmark::State& state)
{
    TEntorno& e = Entorno(static_cast<int>(state.range(0)));
    const QString destino = e.Carpeta.filePath("15.jpg");
    for (auto _ : state) {
        GuardarFotoEscalada(e.Origen, destino);
        TConexionReloj conexion(e.Reloj);
        if (!e.Reloj.Personal().SubirFoto(destino))
            state.SkipWithError("the clock refused the photo");
    }
    state.counters["bytes_jpeg"] = static_cast<double>(e.Jpeg.size());
    state.counters["bytes_copia"] = static_cast<double>(QFile(destino).size());
}

// The in-memory part of the scaled path alone: read at its scale and encode again.
void BM_CopiaEscalada(benchmark::State& state)
{
    TEntorno& e = Entorno(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CopiaFotoEscalada(e.Jpeg));
}

void BM_DecodificacionCompleta(benchmark::State& state)
{
    TEntorno& e = Entorno(static_cast<int>(state.range(0)));
    std::vector<uchar> pixeles(static_cast<size_t>(ancho) * alto * 3);
    tjhandle h = tjInitDecompress();
    for (auto _ : state) {
        if (tjDecompress2(h, reinterpret_cast<const uchar*>(e.Jpeg.data()), static_cast<unsigned long>(e.Jpeg.size()),
                          pixeles.data(), ancho, 0, alto, TJPF_RGB, 0)
            != 0)
            state.SkipWithError("full decode failed");
        benchmark::DoNotOptimize(pixeles.data());
    }
    tjDestroy(h);
}
}  // namespace

BENCHMARK(BM_SubirImagenEscalada)->Arg(0)->Arg(6)->Arg(24)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_CopiaEscalada)->Arg(0)->Arg(6)->Arg(24)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DecodificacionCompleta)->Arg(0)->Arg(6)->Arg(24)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_MAIN();
