// Layout runs on every change the editor shows; a deep chain of hug columns must not measure each subtree
// once per ancestor, and one row of 10,000 fixed 20x20 children (no wrap) must cost little more than placing
// them.
//
// A tight loop of layouts flatters them: the memory each call frees is taken again by the next one while it
// is still mapped. In the editor other data lives and changes between two layouts, and glibc hands a large
// freed block back to the kernel (unmapped, or trimmed off the top of the heap) once it no longer borders
// memory in use; the next layout then faults every page of it in again, a few microseconds each. So the row
// is also laid out with such a heap alive between the calls, the way the editor lays out, and compared with
// the tight loop's figure measured in the same run.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignLayout/LayoutEngine.hpp"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zentik::bench {
namespace {

constexpr Size viewport{1440, 900};

// A page holding one row that holds `count` fixed 20x20 rectangles.
const DesignDocument& fixedRowDocument() {
    static const DesignDocument document = [] {
        constexpr std::size_t count = 10'000;
        DesignDocument result = DesignDocument::empty("0.1");
        test_support::addRootPage(result, test_support::makePage("page-1", 300'000, 100));
        DesignNode row = test_support::makeNode("row", NodeType::row);
        row.authored.layout.direction = LayoutDirection::row;
        row.parentId = NodeID("page-1");
        std::vector<std::pair<NodeID, NodeTable::ValuePointer>> entries;
        for (std::size_t index = 0; index < count; ++index) {
            DesignNode cell = test_support::makeNode("cell-" + std::to_string(index), NodeType::rect);
            cell.authored.layout.width = Dimension::fixed(20);
            cell.authored.layout.height = Dimension::fixed(20);
            cell.parentId = row.id;
            row.children.push_back(cell.id);
            const NodeID cellId = cell.id;
            entries.emplace_back(cellId, std::make_shared<const DesignNode>(std::move(cell)));
        }
        result.nodesById.update(NodeID("page-1"),
                                [](DesignNode& page) { page.children.push_back(NodeID("row")); });
        const NodeID rowId = row.id;
        entries.emplace_back(rowId, std::make_shared<const DesignNode>(std::move(row)));
        entries.emplace_back(NodeID("page-1"), result.nodesById.findShared(NodeID("page-1")));
        result.nodesById = NodeTable::fromEntries(std::move(entries));
        return result;
    }();
    return document;
}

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
BENCHMARK_CAPTURE(BM_Layout, fixedRow, &fixedRowDocument, 5.0)->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// What lives beside the canvas's layout in the editor: the document and a second laid-out tree, held alive.
// Between two layouts the editor's other work frees and allocates memory, and glibc returns what is free to
// the kernel when it trims; malloc_trim(0) stands for that, every time, which is the case to be proof
// against.
struct LiveHeap {
    const DesignDocument& document = balancedDocument();
    const ResolvedLayout laidOut = LayoutEngine().layout(document, viewport);

    void betweenLayouts() const { malloc_trim(0); }
};

// The seconds of one layout of the row in a tight loop, the figure the live heap is judged against.
double warmSeconds(const LayoutEngine& engine, const DesignDocument& row) {
    const auto runs = static_cast<int>(scaled(20));
    benchmark::DoNotOptimize(engine.layout(row, viewport));
    const auto start = Clock::now();
    for (int run = 0; run < runs; ++run) {
        benchmark::DoNotOptimize(engine.layout(row, viewport));
    }
    return secondsSince(start) / runs;
}

// The editor's road: the laid-out table and the scratch kept from one layout to the next, other memory
// changing in between. The time reported is the layout's alone.
void BM_LayoutWithLiveHeap(benchmark::State& state) {
    const DesignDocument& row = fixedRowDocument();
    const LayoutEngine engine;
    const double warm = warmSeconds(engine, row);
    const LiveHeap heap;
    ResolvedLayout resolved;
    LayoutScratch scratch;
    double liveSeconds = 0;
    long faults = 0;
    for (auto _ : state) {
        heap.betweenLayouts();
        const long faultsBefore = minorFaults();
        const auto start = Clock::now();
        engine.layout(row, viewport, resolved, scratch);
        benchmark::DoNotOptimize(resolved);
        const double seconds = secondsSince(start);
        faults += minorFaults() - faultsBefore;
        liveSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["faults"] = static_cast<double>(faults) / static_cast<double>(state.iterations());
    state.counters["warm_ratio"] = liveSeconds / static_cast<double>(state.iterations()) / warm;
    setFigure(state, "warm_ratio", 1.2, "x");
}
BENCHMARK(BM_LayoutWithLiveHeap)
    ->Name("BM_Layout/fixedRow_live_heap")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zentik::bench
