// The layer rows over the balanced document (10 pages of 1,000 nodes), every row expanded: flattening the
// tree, resetting the model and painting one viewport fit in a frame, and so does the panel's refresh after
// one node is hidden (the session's own work is not counted).

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignUI/Panels/LayerTreeRows.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "OffscreenApplication.hpp"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace zentik::bench {
namespace {

std::unique_ptr<EditorSession> balancedSession() {
    EditorBootstrapState bootstrap("Balanced", DesignDocument::empty("0.1"), Size{1440, 900});
    bootstrap.document = balancedDocument();
    return std::make_unique<EditorSession>(
        std::move(bootstrap), std::nullopt, ZentikWorkspaceService(),
        ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
        ZentikCLIInstaller());
}

// A shown list of the height of a side panel; the first paint loads the fonts and symbols, which is not
// measured.
void showRows(LayerTreeRows& rows, const EditorSession& session) {
    rows.resize(300, 900);
    rows.show();
    rows.setRows(session.layerTree(), {}, false);
    rows.repaint();
    QApplication::processEvents();
}

void BM_LayerRowsFlattenResetAndPaint(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = balancedSession();
    LayerTreeRows rows(LayerTreeRows::Form::layers, DesignEditorTheme{});
    showRows(rows, *session);
    const std::vector<LayerTreeItem> tree = session->layerTree();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<LayerTreeItem> items = tree;
        state.ResumeTiming();
        rows.setRows(std::move(items), {}, false);
        rows.viewport()->repaint();
    }
    state.counters["rows"] = rows.rowsModel().rowCount();
    setFigure(state, "time", 16, "ms");
}
BENCHMARK(BM_LayerRowsFlattenResetAndPaint)->Unit(benchmark::kMillisecond);

void BM_LayerRowsRefreshAfterHidingOneNode(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = balancedSession();
    LayerTreeRows rows(LayerTreeRows::Form::layers, DesignEditorTheme{});
    showRows(rows, *session);
    const NodeID hidden = session->layerTree().front().children.front().id;
    bool isHidden = false;
    for (auto _ : state) {
        state.PauseTiming();
        isHidden = !isHidden;
        session->setNodeHidden(hidden, isHidden);
        std::vector<LayerTreeItem> items = session->layerTree();
        state.ResumeTiming();
        rows.setRows(std::move(items), {}, false);
        rows.viewport()->repaint();
    }
    setFigure(state, "time", 20, "ms");
}
BENCHMARK(BM_LayerRowsRefreshAfterHidingOneNode)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

int main(int argc, char** argv) {
    return zentik::bench::runBenchmarksInApplication(argc, argv);
}
