// The integrity check runs before every layout and around every edit, so it must stay linear: no step may
// grow with the square of a sibling list, and a child listed twice must not be walked twice. After an edit of
// a proven document it must cost what the edit changed.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <benchmark/benchmark.h>

namespace zentik::bench {
namespace {

// The whole walk, as for a document just read from a file: the proof an earlier iteration left is dropped.
void BM_ValidateTreeIntegrity(benchmark::State& state, const DesignDocument& (*document)(), double limitMs) {
    const DesignDocument& checked = document();
    for (auto _ : state) {
        checked.integrityProof.clear();
        checked.validateTreeIntegrity();
        benchmark::ClobberMemory();
    }
    setFigure(state, "time", limitMs, "ms");
}

// The check after one edit of a proven document looks only at what the edit changed.
void BM_ValidateTreeIntegrityAfterEdit(benchmark::State& state, const DesignDocument& (*document)(),
                                       double limitMs) {
    DesignDocument proven = document();
    proven.validateTreeIntegrity();
    const NodeID edited = proven.nodesById.begin()->key;
    for (auto _ : state) {
        state.PauseTiming();
        DesignDocument working = proven;
        working.nodesById.update(edited, [](DesignNode& node) { node.name += "!"; });
        state.ResumeTiming();
        working.validateTreeIntegrity();
        benchmark::ClobberMemory();
    }
    setFigure(state, "time", limitMs, "ms");
}
BENCHMARK_CAPTURE(BM_ValidateTreeIntegrity, balanced, &balancedDocument, 1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ValidateTreeIntegrity, wide, &wideDocument, 2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ValidateTreeIntegrity, dup, &dupDocument, 1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ValidateTreeIntegrityAfterEdit, balanced, &balancedDocument, 0.05)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ValidateTreeIntegrityAfterEdit, wide, &wideDocument, 0.05)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zentik::bench
