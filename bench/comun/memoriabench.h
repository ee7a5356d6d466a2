#pragma once

#include <QByteArray>
#include <QFile>
#include <benchmark/benchmark.h>

// The process's memory from /proc/self/status ("VmRSS:", "VmHWM:") in MiB, for the counters
// of the attendance benchmarks; 0 where the file does not exist.
inline double MemoriaProcesoMiB(const char* ACampo)
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith(ACampo))
            return linea.mid(qstrlen(ACampo)).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

inline void ContarMemoriaProceso(benchmark::State& AEstado)
{
    AEstado.counters["RSS_MiB"] = MemoriaProcesoMiB("VmRSS:");
    AEstado.counters["pico_MiB"] = MemoriaProcesoMiB("VmHWM:");
}
