#pragma once

// The main of a benchmark program over widgets.

#include <QApplication>

#include <benchmark/benchmark.h>

namespace zentik::bench {

// Widgets need an application object; offscreen unless a platform is set, as scripts/bench runs without a
// display.
inline int runBenchmarksInApplication(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace zentik::bench
