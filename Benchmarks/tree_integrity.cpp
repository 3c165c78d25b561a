// The integrity check runs before every layout and around every edit, so it must stay linear: no step may
// grow with the square of a sibling list, and a child listed twice must not be walked twice.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <benchmark/benchmark.h>

namespace zentik::bench {
namespace {

void BM_ValidateTreeIntegrity(benchmark::State& state, const DesignDocument& (*document)(), double limitMs) {
    const DesignDocument& checked = document();
    for (auto _ : state) {
        checked.validateTreeIntegrity();
        benchmark::ClobberMemory();
    }
    setFigure(state, "time", limitMs, "ms");
}
BENCHMARK_CAPTURE(BM_ValidateTreeIntegrity, balanced, &balancedDocument, 1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ValidateTreeIntegrity, wide, &wideDocument, 2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ValidateTreeIntegrity, dup, &dupDocument, 1.0)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zentik::bench
