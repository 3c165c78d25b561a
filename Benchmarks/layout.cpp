// Layout runs on every change the editor shows; a deep chain of hug columns must not measure each subtree
// once per ancestor.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignLayout/LayoutEngine.hpp"

#include <benchmark/benchmark.h>

namespace zentik::bench {
namespace {

constexpr Size viewport{1440, 900};

void BM_Layout(benchmark::State& state, const DesignDocument& (*document)(), double limitMs) {
    const DesignDocument& laidOut = document();
    const LayoutEngine engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.layout(laidOut, viewport));
    }
    setFigure(state, "time", limitMs, "ms");
}
BENCHMARK_CAPTURE(BM_Layout, balanced, &balancedDocument, 5.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Layout, deep, &deepDocument, 2.0)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zentik::bench
