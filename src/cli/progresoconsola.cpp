/*
 * Keeps one progress line on stderr fresh from a helper thread. The constructor starts the thread
 * only when active, and Paso and Avance swap the step text under FMutex. The destructor raises
 * FTerminar, wakes and joins the thread, then wipes the line if it was ever drawn.
 */
#include "cli/progresoconsola.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
constexpr std::chrono::milliseconds intervalo(250);
// Back to the start of the line and erase it.
constexpr char borrarLinea[] = "\r\033[K";
}  // namespace

bool TProgresoConsola::SalidaErroresEsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

TProgresoConsola::TProgresoConsola(bool AActivo, std::chrono::milliseconds ARetraso)
    : FInicio(std::chrono::steady_clock::now()), FRetraso(ARetraso)
{
    if (AActivo)
        FHilo = std::thread([this] { Mostrar(); });
}

TProgresoConsola::~TProgresoConsola()
{
    if (!FHilo.joinable())
        return;
    {
        std::lock_guard<std::mutex> candado(FMutex);
        FTerminar = true;
    }
    FAviso.notify_all();
    FHilo.join();
    // Read after join without the lock, since the thread that set it has ended.
    if (FMostrado)
        Escribir(borrarLinea);
}

void TProgresoConsola::Avance(const TAvanceOperacion& AAvance)
{
    if (AAvance.Total > 0)
        Paso(QStringLiteral("%1 (%2 de %3)").arg(AAvance.Texto).arg(AAvance.Hechos).arg(AAvance.Total));
    else
        Paso(AAvance.Texto);
}

void TProgresoConsola::Paso(const QString& ATexto)
{
    std::lock_guard<std::mutex> candado(FMutex);
    FPaso = ATexto;
}

void TProgresoConsola::Mostrar()
{
    std::unique_lock<std::mutex> candado(FMutex);
    // True means FTerminar was set before FRetraso ran out, so a short run prints nothing at all.
    if (FAviso.wait_until(candado, FInicio + FRetraso, [this] { return FTerminar; }))
        return;
    do {
        const auto segundos =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - FInicio).count();
        const QByteArray linea = borrarLinea
            + (FPaso + QStringLiteral("... %1 s").arg(segundos)).toLocal8Bit();
        FMostrado = true;
        // The lock is released for the write so that Paso never waits on a slow terminal.
        candado.unlock();
        Escribir(linea);
        candado.lock();
    } while (!FAviso.wait_for(candado, intervalo, [this] { return FTerminar; }));
}

void TProgresoConsola::Escribir(const QByteArray& ABytes)
{
    std::fwrite(ABytes.constData(), 1, static_cast<size_t>(ABytes.size()), stderr);
    std::fflush(stderr);
}
