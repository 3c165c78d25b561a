// Reading the editor session's layer tree: the layers panel reads it again after every change of the
// session, so over the 10,000-node document it must stay well inside a frame and close to a bare walk of
// the same child lists, measured in the same run.
// Loading a project costs little beyond checking, laying out and drawing its document; the animation
// preview's values are read 60 times a second while it plays.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Fixtures/ProjectFixtures.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zentik::bench {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The session over the balanced document. The tree needs no layout, so none is made.
const EditorSession& balancedSession() {
    static const EditorSession session = [] {
        EditorBootstrapState bootstrap("Balanced", DesignDocument::empty("0.1"), Size{1440, 900});
        bootstrap.document = balancedDocument();
        return EditorSession(std::move(bootstrap), std::nullopt, ZentikWorkspaceService(),
                             ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
                             ZentikCLIInstaller());
    }();
    return session;
}

// Every node reached from the pages through the child lists, each list read in order: what any walk of the
// tree costs at least.
std::size_t bareWalk(const DesignDocument& document) {
    std::vector<const NodeID*> pending;
    for (auto pageId = document.pages.rbegin(); pageId != document.pages.rend(); ++pageId) {
        pending.push_back(&*pageId);
    }
    std::size_t visited = 0;
    while (!pending.empty()) {
        const DesignNode* node = document.find(*pending.back());
        pending.pop_back();
        if (node == nullptr) {
            continue;
        }
        ++visited;
        for (auto childId = node->children.rbegin(); childId != node->children.rend(); ++childId) {
            pending.push_back(&*childId);
        }
    }
    return visited;
}

enum class TreeFigure { time, bareWalkRatio };

// The time reported is the layer tree's read alone; the bare walk runs in the same iteration for the ratio.
void BM_LayerTree(benchmark::State& state, TreeFigure figure, double limit) {
    const EditorSession& session = balancedSession();
    if (bareWalk(session.document()) != session.document().nodesById.size()) {
        state.SkipWithError("the walk does not reach every node");
        return;
    }
    double bareSeconds = 0;
    double treeSeconds = 0;
    for (auto _ : state) {
        const auto bareStart = Clock::now();
        benchmark::DoNotOptimize(bareWalk(session.document()));
        bareSeconds += secondsSince(bareStart);

        const auto treeStart = Clock::now();
        std::vector<LayerTreeItem> tree = session.layerTree();
        const double seconds = secondsSince(treeStart);
        // The rows are let go outside the measured span: the figure is the read alone.
        benchmark::DoNotOptimize(tree.data());
        treeSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["bare_walk_ratio"] = treeSeconds / bareSeconds;
    if (figure == TreeFigure::time) {
        setFigure(state, "time", limit, "ms");
    } else {
        setFigure(state, "bare_walk_ratio", limit, "x");
    }
}
BENCHMARK_CAPTURE(BM_LayerTree, balanced, TreeFigure::time, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayerTree, balanced_against_bare_walk, TreeFigure::bareWalkRatio, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

const ZentikProject& animatedProject() {
    static const ZentikProject project = fixtures::animatedBalancedProject();
    return project;
}

std::unique_ptr<EditorSession> sessionAt(Size viewportSize) {
    return std::make_unique<EditorSession>(
        EditorBootstrapState("Empty", DesignDocument::empty("0.1"), viewportSize), std::nullopt,
        ZentikWorkspaceService(),
        ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
        ZentikCLIInstaller());
}

// A copy whose tree has never been checked, as a project read from disk.
ZentikProject uncheckedProject() {
    ZentikProject project = animatedProject();
    project.document.integrityProof.clear();
    return project;
}

// The load against what it cannot avoid: the document's integrity check, its layout and its draw list, each
// on an unchecked copy in the same iteration. Copies are made outside the measured spans.
void BM_LoadProject(benchmark::State& state) {
    constexpr Size viewportSize{1440, 900};
    const std::unique_ptr<EditorSession> session = sessionAt(viewportSize);
    double baselineSeconds = 0;
    double loadSeconds = 0;
    for (auto _ : state) {
        const ZentikProject baseline = uncheckedProject();
        const auto baselineStart = Clock::now();
        baseline.document.validateTreeIntegrity();
        const ResolvedLayout layout = LayoutEngine().layout(baseline.document, viewportSize);
        benchmark::DoNotOptimize(RenderCommandBuilder().buildCommands(baseline.document, layout).size());
        baselineSeconds += secondsSince(baselineStart);

        ZentikProject project = uncheckedProject();
        const auto loadStart = Clock::now();
        session->load(std::move(project));
        const double seconds = secondsSince(loadStart);
        loadSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["baseline_ratio"] = loadSeconds / baselineSeconds;
    setFigure(state, "baseline_ratio", 1.3, "x");
}
BENCHMARK(BM_LoadProject)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AnimationPreviewValues(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = sessionAt(Size{1440, 900});
    session->load(animatedProject());
    session->switchWorkspace(EditorWorkspaceMode::animate);
    if (session->animationPreviewValuesByNodeId().size() != 150) {
        state.SkipWithError("the preview does not animate every target of the page");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(session->animationPreviewValuesByNodeId().size());
    }
    setFigure(state, "time", 0.5, "ms");
}
BENCHMARK(BM_AnimationPreviewValues)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zentik::bench
