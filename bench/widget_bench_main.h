#pragma once

// The main of a benchmark that drives widgets: Qt without a display, then every benchmark.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

#include "bench/run_benchmarks.h"

namespace velor::bench {

// `prepare` runs once the application exists (a theme, fonts) and before the first benchmark.
inline int runWidgetBenchmarks(int argc, char** argv,
                               const std::function<void(QApplication&)>& prepare = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (prepare) {
        prepare(app);
    }
    return runBenchmarks(argc, argv);
}

}  // namespace velor::bench
