// The layers panel asks whether a dragged layer may be dropped on every row the pointer passes, before and
// inside it, so one answer must cost well under a microsecond: it looks nodes up and walks their parent
// chains, without copying the document or checking its tree.
//
// Duplicating or deleting a selection of many siblings writes their parent's list once and checks the tree
// once, so 10,000 selected siblings take about five times what 2,000 take, and the step keeps little more
// than the copies it makes.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "ResidentMemory.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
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

// A session over a page whose row holds `count` texts, all of them selected.
class SelectedSiblings {
  public:
    explicit SelectedSiblings(std::size_t count)
        : session_(EditorBootstrapState("Siblings", test_support::wide(count), Size{1440, 900}), std::nullopt,
                   ZentikWorkspaceService(),
                   ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
                   ZentikCLIInstaller()),
          siblings_(session_.document().find(NodeID("row"))->children) {}

    // Seconds the edit takes with every sibling selected; the edit is undone afterwards, untimed. None when
    // the edit did not make one undoable step.
    std::optional<double> secondsFor(const std::function<void(EditorSession&)>& edit) {
        session_.select(siblings_);
        const auto start = std::chrono::steady_clock::now();
        edit(session_);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!session_.canUndo()) {
            return std::nullopt;
        }
        session_.undo();
        return seconds;
    }

    std::size_t rowChildCount() const { return session_.document().find(NodeID("row"))->children.size(); }

  private:
    EditorSession session_;
    std::vector<NodeID> siblings_;
};

const std::size_t manySiblings = scaled(10'000);
const std::size_t fewerSiblings = scaled(2'000);

enum class SiblingEdit { duplicate, remove };

void applySiblingEdit(SiblingEdit edit, EditorSession& session) {
    if (edit == SiblingEdit::duplicate) {
        session.duplicateSelection();
    } else {
        session.deleteSelection();
    }
}

// The edit at 10,000 siblings is the time reported; the same at 2,000 runs in the same iteration, so that the
// ratio does not depend on the machine's mood between benchmarks.
void timeSiblingEdit(benchmark::State& state, SiblingEdit edit, bool judgeRatio) {
    static SelectedSiblings many(manySiblings);
    static SelectedSiblings fewer(fewerSiblings);
    const auto run = [edit](EditorSession& session) { applySiblingEdit(edit, session); };
    double manySeconds = 0;
    double fewerSeconds = 0;
    for (auto _ : state) {
        const std::optional<double> fewerRun = fewer.secondsFor(run);
        const std::optional<double> manyRun = many.secondsFor(run);
        if (!fewerRun || !manyRun || many.rowChildCount() != manySiblings) {
            state.SkipWithError("the edit made no undoable step, or its undo left the row changed");
            return;
        }
        state.SetIterationTime(*manyRun);
        manySeconds += *manyRun;
        fewerSeconds += *fewerRun;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["fewer_ms"] = fewerSeconds / iterations * 1e3;
    state.counters["size_ratio"] = manySeconds / fewerSeconds;
    if (judgeRatio) {
        setFigure(state, "size_ratio", 5, "x");
    } else {
        setFigure(state, "time", 50, "ms");
    }
}

void BM_SelectedSiblingsEdit(benchmark::State& state, SiblingEdit edit) {
    timeSiblingEdit(state, edit, false);
}
void BM_SelectedSiblingsEditAgainstFewer(benchmark::State& state, SiblingEdit edit) {
    timeSiblingEdit(state, edit, true);
}
BENCHMARK_CAPTURE(BM_SelectedSiblingsEdit, duplicate, SiblingEdit::duplicate)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectedSiblingsEdit, delete, SiblingEdit::remove)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectedSiblingsEditAgainstFewer, duplicate, SiblingEdit::duplicate)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectedSiblingsEditAgainstFewer, delete, SiblingEdit::remove)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The heap the edit leaves held (its undo step included) against the heap the document alone holds, in a
// session of its own, so that no memory freed by other runs hides the growth.
void BM_SelectedSiblingsEditHeap(benchmark::State& state, SiblingEdit edit) {
    const auto growth = [](std::size_t before, std::size_t after) {
        return static_cast<double>(after > before ? after - before : 0);
    };
    for (auto _ : state) {
        const std::size_t beforeDocument = liveHeapBytes();
        const DesignDocument document = test_support::wide(manySiblings);
        const double documentBytes = growth(beforeDocument, liveHeapBytes());
        EditorSession session(EditorBootstrapState("Siblings", document, Size{1440, 900}), std::nullopt,
                              ZentikWorkspaceService(),
                              ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
                              ZentikCLIInstaller());
        session.select(document.find(NodeID("row"))->children);
        const std::size_t beforeEdit = liveHeapBytes();
        applySiblingEdit(edit, session);
        const double editBytes = growth(beforeEdit, liveHeapBytes());
        if (!session.canUndo()) {
            state.SkipWithError("the edit made no undoable step");
            return;
        }
        state.counters["document_MB"] = documentBytes / 1e6;
        state.counters["edit_MB"] = editBytes / 1e6;
        state.counters["heap_ratio"] = editBytes / documentBytes;
    }
    setFigure(state, "heap_ratio", 4, "x");
}
// One repetition: later ones would reuse memory the first freed and report less than it held.
BENCHMARK_CAPTURE(BM_SelectedSiblingsEditHeap, duplicate, SiblingEdit::duplicate)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectedSiblingsEditHeap, delete, SiblingEdit::remove)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench
