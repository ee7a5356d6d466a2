#pragma once

#include "app/aplicacionquil.h"
#include "app/seamqt.h"
#include "common/seam.h"

#include <benchmark/benchmark.h>

#include <memory>

// The entry of a benchmark that drives real windows: the client's application object and seam
// on the platform the environment names (offscreen by default), the benchmarks, then
// AAlTerminar while the application still exists (a scenario's windows and emulators end
// there, not after the application is gone).
template <typename FAlTerminar>
int EjecutarBenchmarksConVentanas(int& argc, char** argv, FAlTerminar AAlTerminar)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplicacionQuil app(argc, argv);
    InstalarSeam(std::make_unique<TSeamQt>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AAlTerminar();
    return 0;
}
