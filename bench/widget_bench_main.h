#pragma once

// The main of a benchmark that drives widgets: Qt without a display, then every benchmark.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace velor::bench
