// The terminal keeps up with a program that floods it: the screen's own parsing sets the pace, and reading
// it through a real pseudo-terminal, with the time-budgeted reads of the view's event loop, keeps at least
// 0.6 of that pace on the same bytes. A full scrollback of wide lines stays small.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignUI/Panels/Terminal/TerminalEmulator.hpp"
#include "DesignUI/Panels/Terminal/TerminalScrollback.hpp"
#include "ProgramRuns.hpp"
#include "ResidentMemory.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <poll.h>
#include <random>
#include <string>
#include <sys/stat.h>

namespace zentik::bench {
namespace {

enum class Flood { base64Text, numberLines };

// `head -c 64M` of base64 text: 76 characters and a line break per line.
std::string base64Text(std::size_t size) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::mt19937 random(7);
    std::string text;
    text.reserve(size);
    while (text.size() < size) {
        text += text.size() % 77 == 76 ? '\n' : alphabet[random() % 64];
    }
    return text;
}

// `seq 1 2000000`.
std::string numberLines(std::size_t count) {
    std::string text;
    for (std::size_t number = 1; number <= count; ++number) {
        text += std::to_string(number);
        text += '\n';
    }
    return text;
}

const std::string& floodBytes(Flood flood) {
    static const std::string base64 = base64Text(scaled(64u << 20));
    static const std::string numbers = numberLines(scaled(2'000'000));
    return flood == Flood::base64Text ? base64 : numbers;
}

// The bytes as the terminal receives them: the pseudo-terminal turns each line feed into CR LF.
std::string asReceived(const std::string& bytes) {
    std::string received;
    received.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        if (byte == '\n') {
            received += '\r';
        }
        received += byte;
    }
    return received;
}

// The screen alone, fed in the pseudo-terminal's 4 KiB chunks.
double rawSeconds(const std::string& received, TerminalSize size) {
    TerminalEngine engine(size);
    const auto start = Clock::now();
    for (std::size_t offset = 0; offset < received.size(); offset += 4096) {
        engine.feed(std::string_view(received).substr(offset, 4096));
    }
    return secondsSince(start);
}

// A shell that prints the file and ends, read as the view's event loop reads it.
double endToEndSeconds(const std::filesystem::path& script, TerminalSize size) {
    TerminalEmulator terminal(size);
    TerminalChildEnvironment environment{script.native(), "-flood", {"TERM=xterm-256color"}};
    const auto start = Clock::now();
    terminal.start(environment, script.parent_path());
    for (;;) {
        pollfd watched{terminal.child()->master().get(), POLLIN, 0};
        ::poll(&watched, 1, 100);
        if (terminal.readOutput() == PtyReadOutcome::childSideClosed) {
            break;
        }
    }
    return secondsSince(start);
}

void BM_TerminalFlood(benchmark::State& state, Flood flood, TerminalSize size) {
    const std::string& bytes = floodBytes(flood);
    const std::string received = asReceived(bytes);
    ScratchFolder folder("terminal");
    const std::filesystem::path dataPath = folder.path() / "flood.txt";
    std::ofstream(dataPath, std::ios::binary) << bytes;
    const std::filesystem::path script = folder.path() / "flood";
    std::ofstream(script) << "#!/bin/sh\nexec /bin/cat '" << dataPath.native() << "'\n";
    ::chmod(script.c_str(), 0755);

    double raw = 0;
    double endToEnd = 0;
    for (auto _ : state) {
        raw = rawSeconds(received, size);
        endToEnd = endToEndSeconds(script, size);
        state.SetIterationTime(endToEnd);
    }
    const double megabytes = static_cast<double>(bytes.size()) / 1e6;
    state.counters["raw_MB_per_s"] = megabytes / raw;
    state.counters["end_to_end_MB_per_s"] = megabytes / endToEnd;
    // End to end at least 0.6 of the raw rate.
    state.counters["raw_over_end_to_end"] = raw > 0 ? endToEnd / raw : 0;
    setFigure(state, "raw_over_end_to_end", 1.666, "x");
}
BENCHMARK_CAPTURE(BM_TerminalFlood, base64_80x24, Flood::base64Text, TerminalSize{80, 24})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TerminalFlood, base64_200x50, Flood::base64Text, TerminalSize{200, 50})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TerminalFlood, seq_80x24, Flood::numberLines, TerminalSize{80, 24})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TerminalFlood, seq_200x50, Flood::numberLines, TerminalSize{200, 50})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 10,000 lines of 200 columns, with colour changes along each, pushed into the scrollback.
void BM_TerminalScrollbackMemory(benchmark::State& state) {
    std::string line;
    for (int column = 0; column < 200; column += 20) {
        line += "\x1b[3" + std::to_string(column / 20 % 8) + "m" + std::string(20, 'a' + column / 20);
    }
    line += "\x1b[0m\r\n";
    const std::size_t lines = TerminalScrollback::defaultCapacity + 50;
    double megabytes = 0;
    for (auto _ : state) {
        const std::size_t before = residentBytesAfterTrim();
        auto engine = std::make_unique<TerminalEngine>(TerminalSize{200, 50});
        for (std::size_t index = 0; index < lines; ++index) {
            engine->feed(line);
        }
        if (engine->scrollbackLineCount() != TerminalScrollback::defaultCapacity) {
            state.SkipWithError("the scrollback is not full");
            return;
        }
        const std::size_t after = residentBytesAfterTrim();
        megabytes = static_cast<double>(after - std::min(before, after)) / 1e6;
    }
    state.counters["scrollback_MB"] = megabytes;
    setFigure(state, "scrollback_MB", 30, "MB");
}
BENCHMARK(BM_TerminalScrollbackMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench
