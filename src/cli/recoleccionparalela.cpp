#include "cli/recoleccionparalela.h"

#include "cli/nombresrecoleccion.h"
#include "cli/presupuestomemoria.h"
#include "common/formato.h"

#include <QHash>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <optional>

namespace {
// The clocks of the list grouped by the address they reach, each group in list order; the
// groups in the order of their first clock.
std::vector<std::vector<size_t>> AgruparPorDireccion(const std::vector<TRelojPedido>& APedidos)
{
    std::vector<std::vector<size_t>> grupos;
    QHash<QString, size_t> grupoDe;
    for (size_t i = 0; i < APedidos.size(); ++i) {
        const TDatosReloj& d = APedidos[i].Datos;
        // A name that named no clock is a group of its own: it has nothing to share.
        const QString clave = APedidos[i].Error.isEmpty()
                                  ? d.IP.trimmed().toLower() + QLatin1Char(':') + QString::number(d.Puerto)
                                  : QStringLiteral("#%1").arg(i);
        const auto existente = grupoDe.constFind(clave);
        if (existente != grupoDe.cend()) {
            grupos[*existente].push_back(i);
            continue;
        }
        grupoDe.insert(clave, grupos.size());
        grupos.push_back({i});
    }
    return grupos;
}

TResultadoRecoleccion Fallido(const TRelojPedido& APedido, const QString& AError)
{
    TResultadoRecoleccion resultado;
    resultado.Reloj = APedido.Datos.Descripcion;
    resultado.Error = AError;
    return resultado;
}

// Whatever escapes a clock's collection (memory that ran out while its failure was being
// told, a fault nobody foresaw) is that clock's failure: on a thread of its own it would
// end the whole run, and one at a time it would leave the clocks after it uncollected.
TResultadoRecoleccion Recolectar(const TRelojPedido& APedido, const TOpcionesRecoleccion& AOpciones,
                                 const TEntornoRecoleccion& AEntorno)
{
    if (!APedido.Error.isEmpty())
        return Fallido(APedido, APedido.Error);
    try {
        return RecolectarReloj(APedido.Datos, AOpciones, AEntorno);
    } catch (const std::bad_alloc&) {
        return Fallido(APedido, FalloSinMemoria(APedido.Datos.Nombre()));
    } catch (...) {
        return Fallido(APedido, Formatear(QStringLiteral("La recolección del reloj %s falló por un error inesperado"),
                                          {APedido.Datos.Nombre()}));
    }
}

// The results as the workers leave them, handed to the caller in list order.
class TResultados {
public:
    explicit TResultados(size_t ATotal) : FResultados(ATotal) {}

    void Dejar(size_t AIndice, TResultadoRecoleccion AResultado)
    {
        const std::lock_guard<std::mutex> guarda(FMutex);
        FResultados[AIndice] = std::move(AResultado);
        ++FHechos;
        FAviso.notify_one();
    }

    // Waits for each in turn; a result leaves memory once handed.
    void Entregar(const TAlRecolectar& AAlRecolectar, const TControlOperacion::TAlAvanzar& AAlAvanzar)
    {
        for (size_t siguiente = 0; siguiente < FResultados.size(); ++siguiente) {
            TResultadoRecoleccion resultado;
            size_t hechos = 0;
            {
                std::unique_lock<std::mutex> guarda(FMutex);
                FAviso.wait(guarda, [&] { return FResultados[siguiente].has_value(); });
                resultado = std::move(*FResultados[siguiente]);
                FResultados[siguiente].reset();
                hechos = FHechos;
            }
            if (AAlAvanzar)
                AAlAvanzar(TAvanceOperacion{QStringLiteral("Recolectando los relojes"), static_cast<qint64>(hechos),
                                            static_cast<qint64>(FResultados.size())});
            AAlRecolectar(resultado);
        }
    }

private:
    std::mutex FMutex;
    std::condition_variable FAviso;
    std::vector<std::optional<TResultadoRecoleccion>> FResultados;
    size_t FHechos = 0;
};

// Waits for the threads on every way out: they use what the caller's frame holds.
class THilos {
public:
    THilos() = default;
    THilos(const THilos&) = delete;
    THilos& operator=(const THilos&) = delete;
    ~THilos()
    {
        for (const auto& hilo : FHilos)
            hilo->wait();
    }

    template <typename F>
    void Iniciar(F&& ATrabajo)
    {
        // QThreads rather than bare threads: the sockets made on them are cleaned up as Qt's own.
        FHilos.emplace_back(QThread::create(std::forward<F>(ATrabajo)));
        FHilos.back()->start();
    }

private:
    std::vector<std::unique_ptr<QThread>> FHilos;
};
}  // namespace

void RecolectarRelojes(const std::vector<TRelojPedido>& APedidos, const TOpcionesRecoleccion& AOpciones,
                       const TEntornoRecoleccion& AEntorno, int AParalelo, const TAlRecolectar& AAlRecolectar)
{
    if (AParalelo <= 1) {
        for (const TRelojPedido& pedido : APedidos)
            AAlRecolectar(Recolectar(pedido, AOpciones, AEntorno));
        return;
    }
    const std::vector<std::vector<size_t>> grupos = AgruparPorDireccion(APedidos);
    // Each thread reports only its result: steps of many clocks at once would say nothing.
    TEntornoRecoleccion entornoHilo = AEntorno;
    entornoHilo.AlAvanzar = nullptr;
    TPresupuestoMemoria presupuesto(presupuestoMemoriaRecoleccion);
    entornoHilo.Presupuesto = &presupuesto;
    TResultados resultados(APedidos.size());
    std::atomic<size_t> siguienteGrupo{0};
    const auto trabajar = [&] {
        for (size_t g = siguienteGrupo++; g < grupos.size(); g = siguienteGrupo++) {
            for (const size_t i : grupos[g])
                resultados.Dejar(i, Recolectar(APedidos[i], AOpciones, entornoHilo));
        }
    };
    THilos hilos;
    const size_t cuantos = std::min(static_cast<size_t>(AParalelo), grupos.size());
    for (size_t i = 0; i < cuantos; ++i)
        hilos.Iniciar(trabajar);
    resultados.Entregar(AAlRecolectar, AEntorno.AlAvanzar);
}
