// The layers panel asks whether a dragged layer may be dropped on every row the pointer passes, before and
// inside it, so one answer must cost well under a microsecond: it looks nodes up and walks their parent
// chains, without copying the document or checking its tree.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace zentik::bench {
namespace {

// The session over the balanced document, laid out as the editor shows it.
const EditorSession& sessionEditingSession() {
    static const std::unique_ptr<EditorSession> session = std::make_unique<EditorSession>(
        EditorBootstrapState("Balanced", balancedDocument(), Size{1440, 900}), std::nullopt,
        ZentikWorkspaceService(),
        ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
        ZentikCLIInstaller());
    return *session;
}

// The rows of one page: the page and every node below it, in stored order.
std::vector<NodeID> sessionEditingPageRows(const DesignDocument& document, const NodeID& pageId) {
    std::vector<NodeID> rows;
    std::vector<const NodeID*> pending{&pageId};
    while (!pending.empty()) {
        const NodeID& id = *pending.back();
        pending.pop_back();
        const DesignNode* node = document.find(id);
        if (node == nullptr) {
            continue;
        }
        rows.push_back(id);
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
            pending.push_back(&*child);
        }
    }
    return rows;
}

// Rows dragged in turn over every row of the page, before and inside, one batch of answers per dragged row;
// the time reported is that of one answer. The page's own row, which no drop accepts, is dragged last.
void BM_CanDropLayer(benchmark::State& state) {
    const EditorSession& session = sessionEditingSession();
    const DesignDocument& document = session.document();
    const std::vector<NodeID> rows = sessionEditingPageRows(document, document.pages.front());
    const auto batch = static_cast<benchmark::IterationCount>(2 * rows.size());
    std::size_t dragged = 1 % rows.size();
    std::size_t offered = 0;
    std::size_t draggedRows = 0;
    while (state.KeepRunningBatch(batch)) {
        for (const NodeID& target : rows) {
            offered += session.canDropLayer(rows[dragged], target, LayerDropPlacement::before) ? 1 : 0;
            offered += session.canDropLayer(rows[dragged], target, LayerDropPlacement::inside) ? 1 : 0;
        }
        dragged = (dragged + 1) % rows.size();
        ++draggedRows;
    }
    const double calls = static_cast<double>(draggedRows) * static_cast<double>(batch);
    if (offered == 0 || static_cast<double>(offered) == calls) {
        state.SkipWithError("the sweep offers no choice between drops");
        return;
    }
    state.counters["sweeps_of_the_page"] =
        static_cast<double>(draggedRows) / static_cast<double>(rows.size());
    state.counters["offered_share"] = static_cast<double>(offered) / calls;
    setFigure(state, "time", 1, "us");
}
// Long enough for every row of the page to be dragged at least once.
BENCHMARK(BM_CanDropLayer)->MinTime(2)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace zentik::bench
