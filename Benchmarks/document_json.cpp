// Reading and writing the document JSON of the 10,000-node document, each against a bare nlohmann parse or
// dump of the same bytes in the same iteration. The ratios travel between machines where absolute times do
// not.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "Platform/Json.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace zentik::bench {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const std::string& balancedJSON() {
    static const std::string text = writeJSON(toJSON(balancedDocument()));
    return text;
}

DesignDocument readDocument(const std::string& text) {
    const JsonDocument parsed = JsonDocument::parse(text);
    return fromJSON<DesignDocument>(JsonReader(parsed));
}

// The time reported is the document read's alone; the bare parse runs in the same iteration for the ratio.
void BM_DocumentJSONRead(benchmark::State& state) {
    const std::string& text = balancedJSON();
    double bareSeconds = 0;
    double readSeconds = 0;
    for (auto _ : state) {
        const auto bareStart = Clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        bareSeconds += secondsSince(bareStart);

        const auto readStart = Clock::now();
        benchmark::DoNotOptimize(readDocument(text));
        const double seconds = secondsSince(readStart);
        readSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["read_ratio"] = readSeconds / bareSeconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    setFigure(state, "read_ratio", 2.5, "x");
}
BENCHMARK(BM_DocumentJSONRead)
    ->Name("BM_DocumentJSONRead/balanced")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Both write the same pretty form (two-space indentation, sorted keys); the bare dump starts from a parsed
// value.
void BM_DocumentJSONWrite(benchmark::State& state) {
    const DesignDocument& document = balancedDocument();
    const nlohmann::json parsed = nlohmann::json::parse(balancedJSON());
    if (parsed.dump(2) != balancedJSON()) {
        state.SkipWithError("the bare dump does not write the document's bytes");
    }
    double bareSeconds = 0;
    double writeSeconds = 0;
    for (auto _ : state) {
        const auto bareStart = Clock::now();
        benchmark::DoNotOptimize(parsed.dump(2));
        bareSeconds += secondsSince(bareStart);

        const auto writeStart = Clock::now();
        benchmark::DoNotOptimize(writeJSON(toJSON(document)));
        const double seconds = secondsSince(writeStart);
        writeSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["write_ratio"] = writeSeconds / bareSeconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * balancedJSON().size()));
    setFigure(state, "write_ratio", 2, "x");
}
BENCHMARK(BM_DocumentJSONWrite)
    ->Name("BM_DocumentJSONWrite/balanced")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench
