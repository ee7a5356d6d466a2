// A company's collection cycle: many clocks, each behind a branch office's slow, distant link
// (1 Mbit/s each way, every reply 20 ms late), all served by one emulator process. quil-cli
// recolectar runs as the scheduled job runs it, one clock at a time beside 32 at a time, then
// again over all of them with nothing new. Targets: 32 at a time at least 16 times faster
// than one at a time, the peak memory of quil-cli under 500 MiB, and the run with nothing new
// under 15 seconds for 200 clocks of 5,000 punches.
//
//   quil-bench-recoleccion-paralela [--relojes N] [--marcaciones M] [--secuencial K]
//
// --secuencial K times the one-at-a-time run over the first K clocks only and scales it to
// all of them (the clocks are alike, so its time grows with their number); it says so.
#include "relojsimproceso.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <vector>

extern char** environ;

namespace {
struct TMedida {
    bool Bien = false;
    double Segundos = 0;
    double PicoMiB = 0;  // the peak resident memory of quil-cli
};

// Runs quil-cli to the end, its output thrown away, and takes its own resource usage.
TMedida EjecutarCli(const QStringList& AArgumentos)
{
    std::vector<QByteArray> textos{QByteArray(QUIL_CLI)};
    for (const QString& a : AArgumentos)
        textos.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    TMedida medida;
    QElapsedTimer reloj;
    reloj.start();
    pid_t pid = 0;
    const int error = posix_spawn(&pid, QUIL_CLI, &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (error != 0)
        return medida;
    int estado = 0;
    rusage uso{};
    if (wait4(pid, &estado, 0, &uso) != pid)
        return medida;
    medida.Segundos = reloj.nsecsElapsed() / 1e9;
    medida.PicoMiB = uso.ru_maxrss / 1024.0;  // kilobytes on Linux
    medida.Bien = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return medida;
}

int Opcion(const QStringList& AArgumentos, const QString& ANombre, int APorDefecto)
{
    const qsizetype i = AArgumentos.indexOf(ANombre);
    return i >= 0 ? AArgumentos.value(i + 1).toInt() : APorDefecto;
}

void Informar(const char* ANombre, const TMedida& AMedida)
{
    std::printf("%-44s %9.1f s   pico %7.1f MiB%s\n", ANombre, AMedida.Segundos, AMedida.PicoMiB,
                AMedida.Bien ? "" : "   (quil-cli falló)");
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    const QStringList argumentos = aplicacion.arguments();
    const int relojes = Opcion(argumentos, QStringLiteral("--relojes"), 200);
    const int marcaciones = Opcion(argumentos, QStringLiteral("--marcaciones"), 5000);
    const int secuencial = qBound(1, Opcion(argumentos, QStringLiteral("--secuencial"), relojes), relojes);

    QTemporaryDir carpeta;
    TRelojSimProceso emulador(carpeta.filePath(QStringLiteral("relojes")),
                              {QStringLiteral("--relojes"), QString::number(relojes), QStringLiteral("--enlace"),
                               QStringLiteral("1000"), QStringLiteral("--latencia"), QStringLiteral("20"),
                               QStringLiteral("--seed-punches"), QString::number(marcaciones)});
    if (!emulador.Iniciado()) {
        std::fprintf(stderr, "quil-reloj-sim no arrancó: %s\n", qPrintable(emulador.Salida()));
        return 1;
    }
    QStringList direcciones;
    for (const quint16 puerto : emulador.Puertos())
        direcciones << QStringLiteral("127.0.0.1:%1").arg(puerto);
    const auto recolectar = [&](const QString& ADatos, int AParalelo, const QStringList& ARelojes) {
        return EjecutarCli(QStringList{QStringLiteral("--datos"), carpeta.filePath(ADatos), QStringLiteral("recolectar"),
                                       QStringLiteral("--paralelo"), QString::number(AParalelo)}
                           + ARelojes);
    };

    std::printf("%d relojes de %d marcaciones, enlace de 1 Mbit/s, cada respuesta 20 ms tarde\n", relojes, marcaciones);
    TMedida deAUno = recolectar(QStringLiteral("uno"), 1, direcciones.mid(0, secuencial));
    if (secuencial < relojes) {
        Informar(qPrintable(QStringLiteral("--paralelo 1, %1 relojes (medido)").arg(secuencial)), deAUno);
        deAUno.Segundos *= double(relojes) / secuencial;
        Informar(qPrintable(QStringLiteral("--paralelo 1, %1 relojes (extrapolado)").arg(relojes)), deAUno);
    } else {
        Informar("--paralelo 1", deAUno);
    }
    const TMedida aLaVez = recolectar(QStringLiteral("paralelo"), 32, direcciones);
    Informar("--paralelo 32", aLaVez);
    const TMedida otraVez = recolectar(QStringLiteral("paralelo"), 32, direcciones);
    Informar("--paralelo 32, otra vez (nada nuevo)", otraVez);
    std::printf("aceleración: %.1f veces (objetivo: al menos 16)\n", deAUno.Segundos / aLaVez.Segundos);
    std::printf("pico de memoria: %.1f MiB (objetivo: menos de 500)\n", std::max(aLaVez.PicoMiB, otraVez.PicoMiB));
    std::printf("sin nada nuevo: %.1f s (objetivo: menos de 15 s)\n", otraVez.Segundos);
    return deAUno.Bien && aLaVez.Bien && otraVez.Bien ? 0 : 1;
}
