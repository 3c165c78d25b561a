// Starting a presentation or a prototype preview builds the whole runtime from the session at once: every
// page's subtree, its share of the draw list moved into page coordinates, and its animations or hotspots.
// 30 pages of 1,000 nodes (30,000 commands) must start within 50 ms each.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "PlaybackProjects.hpp"
#include "ProgramRuns.hpp"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace zentik::bench {
namespace {

constexpr std::size_t nodesPerPage = 1'000;

// Each page's first rectangles animate and link to the next page.
ZentikProject linkedSlides() {
    const std::size_t pageCount = scaled(30);
    ZentikProject project = slideProject(pageCount, nodesPerPage);
    PrototypeFlow flow{.id = PrototypeFlowID("main"), .name = "Main", .startingPageId = NodeID("page-1")};
    for (std::size_t page = 1; page <= pageCount; ++page) {
        const std::string pageId = "page-" + std::to_string(page);
        const std::string nextPageId = "page-" + std::to_string(page % pageCount + 1);
        for (std::size_t rect = 2; rect < 12; ++rect) {
            const std::string rectId = pageId + "-rect-" + std::to_string(rect);
            project.animations.push_back(
                rectAnimation(rectId + "-fade", rectId, AnimationTrigger::onAppear, 0, 0.5));
            flow.connections.push_back(
                PrototypeConnection{.id = PrototypeConnectionID(rectId + "-link"),
                                    .name = rectId,
                                    .sourceId = NodeID(rectId),
                                    .action = PrototypeAction::navigateToPage(NodeID(nextPageId)),
                                    .order = static_cast<std::int64_t>(rect % 3)});
        }
    }
    project.prototypes.flows.push_back(std::move(flow));
    return project;
}

enum class Runtime { presentation, prototypePreview };

// The start alone is measured; leaving again happens outside the measured span, so no start compares with a
// runtime still running.
void BM_StartRuntime(benchmark::State& state, Runtime runtime) {
    const std::unique_ptr<EditorSession> session = playbackSession(linkedSlides());
    if (session->renderCommands().size() != scaled(30) * nodesPerPage) {
        state.SkipWithError("not every node draws one command");
        return;
    }
    const std::function<void()> start =
        runtime == Runtime::presentation ? std::function<void()>([&session] { session->startPresentation(); })
                                         : [&session] { session->startPrototypePreview(); };
    const std::function<void()> leave =
        runtime == Runtime::presentation ? std::function<void()>([&session] { session->exitPresentation(); })
                                         : [&session] { session->exitPrototypePreview(); };
    for (auto _ : state) {
        const auto startTime = Clock::now();
        start();
        state.SetIterationTime(secondsSince(startTime));
        leave();
    }
    setFigure(state, "time", 50, "ms");
}
BENCHMARK_CAPTURE(BM_StartRuntime, presentation_30_pages, Runtime::presentation)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartRuntime, prototype_preview_30_pages, Runtime::prototypePreview)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench
