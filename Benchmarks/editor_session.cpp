// Reading the editor session's layer tree: the layers panel reads it again after every change of the
// session, so over the 10,000-node document it must stay well inside a frame and close to a bare walk of
// the same child lists, measured in the same run.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>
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

} // namespace
} // namespace zentik::bench
