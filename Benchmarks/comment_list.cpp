// The comments review list over 1,000 open comments (a third of them with two replies): its first build,
// shown and laid out, fits in 300 ms; the refresh after a change elsewhere in the document (a node moved)
// makes no row again and takes at most 20 ms, and a tenth of the first build of the same run.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignUI/Panels/CommentListSection.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "OffscreenApplication.hpp"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace zentik::bench {
namespace {

std::unique_ptr<EditorSession> reviewedSession() {
    EditorBootstrapState bootstrap("Reviewed", DesignDocument::empty("0.1"), Size{1440, 900});
    bootstrap.document = test_support::openComments(scaled(1'000));
    return std::make_unique<EditorSession>(
        std::move(bootstrap), std::nullopt, ZentikWorkspaceService(),
        ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
        ZentikCLIInstaller());
}

// A list of the review tab's size, built, shown and laid out.
std::unique_ptr<CommentListSection> shownList(SessionBridge& bridge) {
    auto list = std::make_unique<CommentListSection>(bridge, DesignEditorTheme{});
    list->resize(340, 900);
    list->show();
    QApplication::processEvents();
    return list;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Moves a node of the first page one step and back in turn: a document change no comment sees.
class UnrelatedEdit {
  public:
    explicit UnrelatedEdit(EditorSession& session)
        : session_(session),
          node_(session.document().find(session.document().pages.front())->children.at(1)) {}

    void apply() {
        session_.moveLayer(node_, isMoved_ ? 1 : -1);
        isMoved_ = !isMoved_;
    }

  private:
    EditorSession& session_;
    NodeID node_;
    bool isMoved_ = false;
};

void BM_CommentListFirstBuild(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = reviewedSession();
    SessionBridge bridge(*session);
    // The first list loads fonts and symbols, which later builds find ready.
    shownList(bridge);
    for (auto _ : state) {
        std::unique_ptr<CommentListSection> list = shownList(bridge);
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    setFigure(state, "time", 300, "ms");
}
BENCHMARK(BM_CommentListFirstBuild)->Unit(benchmark::kMillisecond);

void BM_CommentListRefreshAfterUnrelatedChange(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = reviewedSession();
    SessionBridge bridge(*session);
    const std::unique_ptr<CommentListSection> list = shownList(bridge);
    const int rowsMade = list->rowsMade();
    UnrelatedEdit edit(*session);
    for (auto _ : state) {
        state.PauseTiming();
        edit.apply();
        state.ResumeTiming();
        // The bridge reports the change at the end of the turn, and the list refreshes from there.
        QApplication::processEvents();
    }
    state.counters["rows"] = static_cast<double>(list->rows().size());
    state.counters["rowsMadeAgain"] = list->rowsMade() - rowsMade;
    setFigure(state, "time", 20, "ms");
}
BENCHMARK(BM_CommentListRefreshAfterUnrelatedChange)->Unit(benchmark::kMillisecond);

// The refresh's time as a share of the first build's, both measured in this run.
void BM_CommentListRefreshShareOfFirstBuild(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = reviewedSession();
    SessionBridge bridge(*session);
    shownList(bridge);
    UnrelatedEdit edit(*session);
    double share = 0;
    for (auto _ : state) {
        const auto buildStart = std::chrono::steady_clock::now();
        const std::unique_ptr<CommentListSection> list = shownList(bridge);
        const double build = millisecondsSince(buildStart);
        edit.apply();
        const auto refreshStart = std::chrono::steady_clock::now();
        QApplication::processEvents();
        share = millisecondsSince(refreshStart) / build;
    }
    state.counters["share"] = share;
    setFigure(state, "share", 0.1, "x");
}
BENCHMARK(BM_CommentListRefreshShareOfFirstBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace zentik::bench

int main(int argc, char** argv) {
    return zentik::bench::runBenchmarksInApplication(argc, argv);
}
