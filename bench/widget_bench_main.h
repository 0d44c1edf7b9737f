#pragma once

// The main of a benchmark that drives widgets: Qt without a display, then every benchmark.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

#include "bench/run_benchmarks.h"

namespace velor::bench {

inline QtMessageHandler& earlierMessageHandler()
{
    static QtMessageHandler earlier = nullptr;
    return earlier;
}

// The offscreen platform says on every window that it cannot raise it, grab the keyboard or
// resize to hints; hundreds of such lines would bury the figures and any real warning.
inline void dropOffscreenNotes(QtMsgType type, const QMessageLogContext& context,
                               const QString& message)
{
    if (message.startsWith(QStringLiteral("This plugin does not support"))) {
        return;
    }
    if (earlierMessageHandler() != nullptr) {
        earlierMessageHandler()(type, context, message);
    }
}

// `prepare` runs once the application exists (a theme, fonts) and before the first benchmark.
inline int runWidgetBenchmarks(int argc, char** argv,
                               const std::function<void(QApplication&)>& prepare = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    earlierMessageHandler() = qInstallMessageHandler(dropOffscreenNotes);
    QApplication app(argc, argv);
    if (prepare) {
        prepare(app);
    }
    return runBenchmarks(argc, argv);
}

}  // namespace velor::bench
