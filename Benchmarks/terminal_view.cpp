// The terminal view stays responsive while its shell floods it: the event loop's longest gap under a 1 ms
// timer stays within a frame or so. A full repaint of a large screen of coloured text is cheap, and a
// one-line update costs a small part of it, because only damaged lines are painted.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignUI/Panels/Terminal/TerminalView.hpp"
#include "OffscreenApplication.hpp"
#include "ProgramRuns.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace zentik::bench {
namespace {

std::filesystem::path writeScript(const std::filesystem::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    ::chmod(path.c_str(), 0755);
    return path;
}

TerminalChildEnvironment scriptEnvironment(const std::filesystem::path& script) {
    return {script.native(), "-bench", {"TERM=xterm-256color", "LANG=C.UTF-8"}};
}

// A shown view of `columns` x `rows` cells.
void showView(TerminalView& view, int columns, int rows) {
    view.resize(view.cellSize().width() * columns, view.cellSize().height() * rows);
    view.show();
    // The first paint loads the fonts, which is no part of what is measured.
    view.repaint();
    QApplication::processEvents();
}

void BM_TerminalViewFloodResponsiveness(benchmark::State& state) {
    ScratchFolder folder("terminal-view");
    const std::filesystem::path dataPath = folder.path() / "flood.txt";
    {
        std::ofstream data(dataPath, std::ios::binary);
        const std::string line = std::string(76, 'x') + "\n";
        for (std::size_t written = 0; written < scaled(64u << 20); written += line.size()) {
            data << line;
        }
    }
    const std::filesystem::path script =
        writeScript(folder.path() / "flood", "exec /bin/cat '" + dataPath.native() + "'\n");
    double longestGapMs = 0;
    for (auto _ : state) {
        TerminalView view;
        showView(view, 120, 40);
        QEventLoop loop;
        QObject::connect(&view, &TerminalView::terminated, &loop, &QEventLoop::quit);
        QTimer probe;
        QElapsedTimer sinceLast;
        qint64 longestNs = 0;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            longestNs = std::max(longestNs, sinceLast.nsecsElapsed());
            sinceLast.restart();
        });
        probe.setTimerType(Qt::PreciseTimer);
        view.startChild(scriptEnvironment(script), folder.path());
        // Starting the child forks the program, after which the first write to each page of its memory
        // faults: a paint before the measuring starts takes those of the window's pixels, a cost of starting
        // a child rather than of showing its output.
        view.repaint();
        sinceLast.start();
        probe.start(1);
        loop.exec();
        longestGapMs = static_cast<double>(longestNs) / 1e6;
    }
    state.counters["longest_gap_ms"] = longestGapMs;
    setFigure(state, "longest_gap_ms", 20, "ms");
}
BENCHMARK(BM_TerminalViewFloodResponsiveness)->Iterations(1)->Unit(benchmark::kMillisecond);

// A 200 x 50 screen where every cell has its own colours.
std::string colouredScreen() {
    std::string text;
    for (int row = 0; row < 50; ++row) {
        for (int column = 0; column < 200; ++column) {
            text += "\x1b[38;5;" + std::to_string((row + column) % 256) + ";48;5;" +
                    std::to_string((row * 7 + column) % 256) + "m" + static_cast<char>('a' + column % 26);
        }
        text += row < 49 ? "\x1b[0m\r\n" : "\x1b[0m";
    }
    return text;
}

// Full-screen and one-line repaints, timed in the same run so that their ratio is fair; the iteration time
// is the full repaint's.
void measureRepaints(benchmark::State& state) {
    ScratchFolder folder("terminal-view-paint");
    const std::filesystem::path dataPath = folder.path() / "screen.txt";
    std::ofstream(dataPath, std::ios::binary) << colouredScreen();
    const std::filesystem::path script =
        writeScript(folder.path() / "screen", "/bin/cat '" + dataPath.native() + "'\nexec sleep 60\n");
    TerminalView view;
    showView(view, 200, 50);
    view.startChild(scriptEnvironment(script), folder.path());
    QElapsedTimer waited;
    waited.start();
    while (view.engine().lineText(49).size() < 200 && waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    if (view.engine().lineText(49).size() < 200) {
        state.SkipWithError("the screen was not drawn");
        return;
    }
    const QRect line(0, view.cellSize().height() * 10, view.width(), view.cellSize().height());
    double fullSeconds = 0;
    double lineSeconds = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        view.repaint();
        const double full = secondsSince(start);
        start = Clock::now();
        view.repaint(line);
        lineSeconds += secondsSince(start);
        fullSeconds += full;
        ++rounds;
        state.SetIterationTime(full);
    }
    view.terminate();
    state.counters["full_ms"] = fullSeconds / static_cast<double>(rounds) * 1e3;
    state.counters["line_over_full"] = fullSeconds > 0 ? lineSeconds / fullSeconds : 0;
}

void BM_TerminalViewRepaint(benchmark::State& state) {
    measureRepaints(state);
    setFigure(state, "time", 4, "ms");
}
BENCHMARK(BM_TerminalViewRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// A line's repaint at most a twentieth of the screen's.
void BM_TerminalViewLineRepaintShare(benchmark::State& state) {
    measureRepaints(state);
    setFigure(state, "line_over_full", 0.05, "x");
}
BENCHMARK(BM_TerminalViewLineRepaintShare)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

int main(int argc, char** argv) {
    return zentik::bench::runBenchmarksInApplication(argc, argv);
}
