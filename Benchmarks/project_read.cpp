// Reading and checking a project file as `zentik validate` does:
// - what the command does for one file (read, decode, validate, lay out, build the render commands, check
//   the pages, collect the warnings) on the 10,000-node document's project file, against
//   `nlohmann::json::parse` of the same bytes (not counting the tree's destruction) and a simdjson parse in
//   the same iteration, so that the ratios travel between machines where absolute times do not;
// - the peak resident memory of the built program (ZENTIK_PROGRAM) on a 100,000-node project file, as the
//   kernel reports it for that child alone.

#include "BenchmarkFigure.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Platform/Files.hpp"
#include "ProgramRuns.hpp"
#include "ZentikCLI/ProjectChecks.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace zentik::bench {
namespace {

namespace fs = std::filesystem;

void requirePassingValidation(const fs::path& file) {
    const cli::ValidationResult result = cli::validateFile(file);
    if (!result.passed()) {
        throw std::runtime_error("the generated file fails validation: " + result.errors.front());
    }
}

// The time reported is the validation's; both bare parses run in the same iteration for the ratios.
void BM_ValidateFileRead(benchmark::State& state) {
    const ScratchFolder folder("validate-read");
    const fs::path file = folder.path() / "balanced.zentik";
    writeProjectFile(file, test_support::balanced(10));
    const std::string text = readFileText(file, ZentikProjectCodec::maximumFileBytes);
    const simdjson::padded_string padded(text);
    simdjson::dom::parser simdjsonParser;
    // Its buffers are made once, as a program that parses many files would keep them.
    if (simdjsonParser.allocate(padded.size()) != simdjson::SUCCESS) {
        state.SkipWithError("simdjson could not allocate its buffers");
        return;
    }
    double nlohmannSeconds = 0;
    double simdjsonSeconds = 0;
    double validateSeconds = 0;
    for (auto _ : state) {
        const auto nlohmannStart = Clock::now();
        auto tree = std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
        nlohmannSeconds += secondsSince(nlohmannStart);
        benchmark::DoNotOptimize(tree.get());
        tree.reset();

        const auto simdjsonStart = Clock::now();
        const simdjson::error_code failure = simdjsonParser.parse(padded).error();
        simdjsonSeconds += secondsSince(simdjsonStart);
        if (failure != simdjson::SUCCESS) {
            state.SkipWithError("simdjson refused the project file");
            break;
        }

        const auto validateStart = Clock::now();
        requirePassingValidation(file);
        const double seconds = secondsSince(validateStart);
        validateSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["read_ratio"] = validateSeconds / nlohmannSeconds;
    state.counters["simdjson_ratio"] = validateSeconds / simdjsonSeconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    setFigure(state, "read_ratio", 1.0, "x");
}
BENCHMARK(BM_ValidateFileRead)
    ->Name("BM_ValidateFileRead/balanced")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Writes the file in a child process, so that this one never holds the generated document: a program started
// from here begins with this process's peak as its own.
void writeBalancedProjectInChild(const fs::path& file, std::size_t pageCount) {
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork to generate the project file");
    }
    if (child == 0) {
        try {
            writeProjectFile(file, test_support::balanced(pageCount));
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("generating the project file failed");
    }
}

constexpr double mebibyte = 1024.0 * 1024.0;

void BM_ValidateCommandPeakMemory(benchmark::State& state) {
    const ScratchFolder folder("validate-memory");
    const fs::path file = folder.path() / "large.zentik";
    const auto pageCount = static_cast<std::size_t>(state.range(0));
    writeBalancedProjectInChild(file, pageCount);
    std::size_t peakBytes = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const MeasuredRun run = runMeasured({ZENTIK_PROGRAM, "validate", file.string()});
        state.SetIterationTime(secondsSince(start));
        if (run.status != 0) {
            state.SkipWithError("zentik validate failed on the generated file");
            break;
        }
        peakBytes = std::max(peakBytes, run.peakBytes);
    }
    state.counters["peak_MiB"] = static_cast<double>(peakBytes) / mebibyte;
    state.counters["file_MiB"] = static_cast<double>(fs::file_size(file)) / mebibyte;
    setFigure(state, "peak_MiB", 340, "MiB");
}
// 100 pages of 1,000 nodes. The unoptimised build, whose run only shows that the program works, takes two.
#ifdef NDEBUG
constexpr int peakMemoryPages = 100;
#else
constexpr int peakMemoryPages = 2;
#endif
BENCHMARK(BM_ValidateCommandPeakMemory)
    ->Name("BM_ValidateCommandPeakMemory/pages")
    ->Arg(peakMemoryPages)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench
