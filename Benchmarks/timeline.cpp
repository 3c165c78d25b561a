// The animation timeline under the canvas with 200 clips on the active page: while the preview plays, each
// 1/60 s tick reaches the panel through the bridge and updates only its time text, slider and play head,
// which with the repaint fits in 2 ms and in a tenth of a full rebuild of the rows in the same run. A full
// repaint of the timeline with clips 1,000 s and 86,400 s long, read from a project file, fits in 4 ms: the
// seconds grid labels a few round seconds, never one a second.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignUI/Inspector/AnimationTimelineArea.hpp"
#include "DesignUI/Inspector/AnimationTimelinePanel.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "OffscreenApplication.hpp"
#include "PlaybackProjects.hpp"
#include "ProgramRuns.hpp"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace zentik::bench {
namespace {

constexpr std::size_t timelineClipCount = 200;

// One page whose first 200 rectangles each fade in, staggered over about 10 s.
std::unique_ptr<EditorSession> timelineSession() {
    ZentikProject project = slideProject(1, 260);
    const std::size_t clips = scaled(timelineClipCount);
    std::size_t made = 0;
    for (std::size_t node = 1; made < clips; ++node) {
        if (node % 101 == 1) {
            continue; // the frames holding the rectangles
        }
        DesignAnimation animation =
            rectAnimation("fade-" + std::to_string(node), "page-1-rect-" + std::to_string(node),
                          AnimationTrigger::onPageEnter, static_cast<std::int64_t>(made), 0.4);
        animation.timing.delay = 0.05 * static_cast<double>(made);
        project.animations.push_back(std::move(animation));
        ++made;
    }
    std::unique_ptr<EditorSession> session = playbackSession(std::move(project));
    session->switchWorkspace(EditorWorkspaceMode::animate);
    return session;
}

// A panel of the stage's row size, shown and laid out.
std::unique_ptr<AnimationTimelinePanel> shownPanel(SessionBridge& bridge) {
    auto panel = std::make_unique<AnimationTimelinePanel>(bridge, DesignEditorTheme{});
    panel->resize(1200, 188);
    panel->show();
    QApplication::processEvents();
    return panel;
}

// Advances the playing preview by one frame, starting it again at its end.
void advanceOneFrame(EditorSession& session) {
    if (!session.isAnimationPreviewPlaying()) {
        session.restartAnimationPreview();
    }
    session.advanceAnimationPreview(1.0 / 60);
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_TimelinePlaybackTick(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = timelineSession();
    SessionBridge bridge(*session);
    const std::unique_ptr<AnimationTimelinePanel> panel = shownPanel(bridge);
    if (panel->timeline().rows().size() != scaled(timelineClipCount)) {
        state.SkipWithError("the clips are not on the active page");
        return;
    }
    const int rowsMade = panel->timeline().rowsMade();
    session->restartAnimationPreview();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        advanceOneFrame(*session);
        state.ResumeTiming();
        // The bridge reports the tick at the end of the turn; the panel updates and repaints from there.
        QApplication::processEvents();
    }
    state.counters["rows"] = static_cast<double>(panel->timeline().rows().size());
    state.counters["rowsMadeAgain"] = panel->timeline().rowsMade() - rowsMade;
    setFigure(state, "time", 2, "ms");
}
BENCHMARK(BM_TimelinePlaybackTick)->Unit(benchmark::kMillisecond);

void BM_TimelineRowsFirstBuild(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = timelineSession();
    SessionBridge bridge(*session);
    // The first panel loads fonts and symbols, which later builds find ready.
    shownPanel(bridge);
    for (auto _ : state) {
        std::unique_ptr<AnimationTimelinePanel> panel = shownPanel(bridge);
        state.PauseTiming();
        panel.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TimelineRowsFirstBuild)->Unit(benchmark::kMillisecond);

// A tick's time as a share of a full build of the rows, both measured in this run, over 60 ticks.
void BM_TimelineTickShareOfRebuild(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = timelineSession();
    SessionBridge bridge(*session);
    shownPanel(bridge);
    double share = 0;
    for (auto _ : state) {
        const auto buildStart = std::chrono::steady_clock::now();
        const std::unique_ptr<AnimationTimelinePanel> panel = shownPanel(bridge);
        const double build = millisecondsSince(buildStart);
        double ticks = 0;
        constexpr int tickCount = 60;
        for (int tick = 0; tick < tickCount; ++tick) {
            advanceOneFrame(*session);
            const auto tickStart = std::chrono::steady_clock::now();
            QApplication::processEvents();
            ticks += millisecondsSince(tickStart);
        }
        share = ticks / tickCount / build;
    }
    state.counters["share"] = share;
    setFigure(state, "share", 0.1, "x");
}
BENCHMARK(BM_TimelineTickShareOfRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// One page with a fade of `duration` seconds, written to a project file and read back as an agent's file is.
std::unique_ptr<EditorSession> longClipSession(double duration) {
    ZentikProject project = slideProject(1, 4);
    project.schemaVersion = std::string(DesignPersistenceModule::currentZentikSchemaVersion);
    project.animations.push_back(
        rectAnimation("long-fade", "page-1-rect-2", AnimationTrigger::onPageEnter, 0, duration));
    const ScratchFolder folder("timeline");
    const std::filesystem::path file = folder.path() / "long.zentik";
    ZentikProjectCodec().write(project, file);
    std::unique_ptr<EditorSession> session = playbackSession(ZentikProjectCodec().read(file));
    session->switchWorkspace(EditorWorkspaceMode::animate);
    return session;
}

void BM_TimelineLongClipRepaint(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = longClipSession(static_cast<double>(state.range(0)));
    SessionBridge bridge(*session);
    const std::unique_ptr<AnimationTimelinePanel> panel = shownPanel(bridge);
    if (panel->timeline().rows().size() != 1) {
        state.SkipWithError("the long clip is not on the active page");
        return;
    }
    for (auto _ : state) {
        panel->repaint();
    }
    setFigure(state, "time", 4, "ms");
}
BENCHMARK(BM_TimelineLongClipRepaint)->Arg(1000)->Arg(86'400)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

int main(int argc, char** argv) {
    return zentik::bench::runBenchmarksInApplication(argc, argv);
}
