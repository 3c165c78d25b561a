// Reading and writing the document JSON of the 10,000-node document, each against a bare nlohmann parse or
// dump of the same bytes in the same iteration. The ratios travel between machines where absolute times do
// not.
//
// The project writer is measured the way the editor saves: with its document held alive and the memory freed
// since the last save handed back to the kernel, as glibc does when it trims. A tight loop would keep the
// megabytes of the last text mapped and hide the cost of faulting in fresh pages for the next one, a cost a
// text grown by doubling pays for every size it passes through.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Platform/Json.hpp"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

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

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The seconds and page faults of one call of `write`, after the free memory went back to the kernel.
template <class Write> std::pair<double, long> afterTrim(Write&& write) {
    malloc_trim(0);
    const long faultsBefore = minorFaults();
    const auto start = Clock::now();
    benchmark::DoNotOptimize(write());
    const double seconds = secondsSince(start);
    return {seconds, minorFaults() - faultsBefore};
}

// The project file's text against nlohmann's dump(2) of the same value, each after a trim. The time reported
// is the project writer's alone.
void BM_ProjectWriteWithLiveHeap(benchmark::State& state) {
    ZentikProject project;
    project.schemaVersion = DesignPersistenceModule::currentZentikSchemaVersion;
    project.metadata.title = "Balanced";
    project.document = balancedDocument();
    const ZentikProjectCodec codec;
    const nlohmann::json parsed = nlohmann::json::parse(codec.encode(project));
    if (parsed.dump(2) != codec.encode(project)) {
        state.SkipWithError("the bare dump does not write the project's bytes");
    }
    double bareSeconds = 0;
    double writeSeconds = 0;
    long bareFaults = 0;
    long writeFaults = 0;
    for (auto _ : state) {
        const auto [bare, bareFaulted] = afterTrim([&] { return parsed.dump(2); });
        bareSeconds += bare;
        bareFaults += bareFaulted;
        const auto [written, writeFaulted] = afterTrim([&] { return codec.encode(project); });
        writeSeconds += written;
        writeFaults += writeFaulted;
        state.SetIterationTime(written);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["faults"] = static_cast<double>(writeFaults) / iterations;
    state.counters["dump_faults"] = static_cast<double>(bareFaults) / iterations;
    state.counters["dump_ratio"] = writeSeconds / bareSeconds;
    setFigure(state, "dump_ratio", 1.1, "x");
}
BENCHMARK(BM_ProjectWriteWithLiveHeap)
    ->Name("BM_ProjectWrite/balanced_live_heap")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench
