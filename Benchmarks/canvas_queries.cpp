// Pointer queries of the canvas over the 10,000-node documents: hit testing runs on every idle pointer move
// and must stay close to the integrity check it starts with; marquee selection and comment anchors run once
// per gesture. Layouts are computed once, before timing.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignInteraction/CommentAnchorResolver.hpp"
#include "DesignInteraction/HitTestEngine.hpp"
#include "DesignInteraction/MultiSelection.hpp"
#include "DesignLayout/LayoutEngine.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace zentik::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Size viewport{1440, 900};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const ResolvedLayout& balancedLayout() {
    static const ResolvedLayout layout = LayoutEngine().layout(balancedDocument(), viewport);
    return layout;
}
const ResolvedLayout& wideLayout() {
    static const ResolvedLayout layout = LayoutEngine().layout(wideDocument(), viewport);
    return layout;
}

// The first page's frame and its middle.
Rect firstPageFrame(const DesignDocument& document, const ResolvedLayout& layout) {
    return layout[document.pages.front()]->globalFrame;
}
Point middle(const Rect& frame) {
    return {frame.x + frame.width / 2, frame.y + frame.height / 2};
}

// Left of and above every page: nothing lies there.
constexpr Point overNothing{-10'000, -10'000};

// A point on the first page that no node but the page covers. The canvas does not pick pages, so the walk
// tries every node of every page, the last page first, and finds nothing.
Point overFirstPageBackground() {
    const ResolvedLayout& layout = balancedLayout();
    const Rect page = firstPageFrame(balancedDocument(), layout);
    for (double y = page.y + 1; y < page.maxY(); y += 9) {
        for (double x = page.x + 1; x < page.maxX(); x += 9) {
            const auto holds = [point = Point{x, y}](const auto& entry) {
                return entry.second.globalFrame.contains(point);
            };
            if (std::count_if(layout.nodesById.begin(), layout.nodesById.end(), holds) == 1) {
                return {x, y};
            }
        }
    }
    return overNothing;
}

enum class HitFigure { time, integrityRatio };

// The time reported is the hit test's alone; the integrity check runs in the same iteration for the ratio.
void BM_HitTest(benchmark::State& state, Point (*point)(), HitFigure figure, double limit) {
    const DesignDocument& document = balancedDocument();
    const ResolvedLayout& layout = balancedLayout();
    const Point tested = point();
    constexpr HitTestOptions canvasOptions{true, false};
    if (HitTestEngine().hitTest(tested, document, layout, canvasOptions)) {
        state.SkipWithError("the point lies over a node");
    }
    double integritySeconds = 0;
    double hitSeconds = 0;
    for (auto _ : state) {
        const auto integrityStart = Clock::now();
        document.validateTreeIntegrity();
        benchmark::ClobberMemory();
        integritySeconds += secondsSince(integrityStart);

        const auto hitStart = Clock::now();
        benchmark::DoNotOptimize(HitTestEngine().hitTest(tested, document, layout, canvasOptions));
        const double seconds = secondsSince(hitStart);
        hitSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["integrity_ratio"] = hitSeconds / integritySeconds;
    if (figure == HitFigure::time) {
        setFigure(state, "time", limit, "ms");
    } else {
        setFigure(state, "integrity_ratio", limit, "x");
    }
}
Point pointOverNothing() {
    return overNothing;
}
BENCHMARK_CAPTURE(BM_HitTest, over_nothing, &pointOverNothing, HitFigure::time, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HitTest, over_nothing_against_integrity, &pointOverNothing, HitFigure::integrityRatio, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// Every node tried: the walk itself against the check it starts with.
BENCHMARK_CAPTURE(BM_HitTest, over_page_background_against_integrity, &overFirstPageBackground,
                  HitFigure::integrityRatio, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A marquee over the whole first page; the other nine pages are walked without taking anything.
void BM_SelectNodesOverAPage(benchmark::State& state) {
    const DesignDocument& document = balancedDocument();
    const ResolvedLayout& layout = balancedLayout();
    const Rect marquee = firstPageFrame(document, layout);
    if (MarqueeSelectionEngine().selectNodes(marquee, document, layout).empty()) {
        state.SkipWithError("the marquee takes nothing");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(MarqueeSelectionEngine().selectNodes(marquee, document, layout));
    }
    setFigure(state, "time", 5, "ms");
}
BENCHMARK(BM_SelectNodesOverAPage)->Name("BM_SelectNodesOverAPage/balanced")->Unit(benchmark::kMicrosecond);

void BM_CommentTarget(benchmark::State& state, const DesignDocument& (*document)(),
                      const ResolvedLayout& (*layout)()) {
    const CommentAnchorResolver resolver{32};
    const Point point = middle(firstPageFrame(document(), layout()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(resolver.targetNodeId(point, document(), layout()));
    }
    setFigure(state, "time", 5, "ms");
}
BENCHMARK_CAPTURE(BM_CommentTarget, balanced, &balancedDocument, &balancedLayout)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CommentTarget, wide, &wideDocument, &wideLayout)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zentik::bench
