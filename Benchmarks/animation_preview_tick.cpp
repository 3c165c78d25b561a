// One tick of the animation preview: while it plays, the editor window's timer advances it every 1/60 s on
// the UI thread, and each advance needs the preview's length. Over 500 animations on the active page of a
// 5,000-node project a scan for that length takes most of the budget, so the tick must not repeat it while
// nothing it depends on changed, and a tick must stay far inside the frame.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace zentik::bench {
namespace {

// Five pages of 1,000 nodes; the animations target the deeper half of the first page's nodes, so every
// page lookup walks the longest parent chains. Triggers vary, delays are staggered so the preview runs for
// about 25 s before it stops.
ZentikProject previewTickProject() {
    constexpr std::array<AnimationTrigger, 4> triggers{AnimationTrigger::onPageEnter,
                                                       AnimationTrigger::onAppear, AnimationTrigger::onClick,
                                                       AnimationTrigger::timeline};
    ZentikProject project;
    project.schemaVersion = "0.1";
    project.metadata.title = "Preview tick";
    project.document = test_support::balanced(scaled(5));
    const std::size_t animationCount = scaled(500);
    for (std::size_t index = 0; index < animationCount; ++index) {
        const double duration = 0.4 + 0.1 * static_cast<double>(index % 5);
        const AnimationTiming timing{.delay = 0.05 * static_cast<double>(index), .duration = duration};
        std::vector<AnimationTrack> tracks{
            AnimationTrack{AnimatableProperty::opacity, {Keyframe{0, 0}, Keyframe{duration, 1}}}};
        project.animations.emplace_back(AnimationID("animation-" + std::to_string(index)),
                                        "Animation " + std::to_string(index),
                                        NodeID("p1-n" + std::to_string(999 - index % 500)),
                                        AnimationEffectKind::fade, triggers[index % triggers.size()],
                                        static_cast<std::int64_t>(index % 7), timing, std::move(tracks));
    }
    return project;
}

void BM_AdvancePlayingPreview(benchmark::State& state) {
    EditorSession session(EditorBootstrapState("Empty", DesignDocument::empty("0.1"), Size{1440, 900}),
                          std::nullopt, ZentikWorkspaceService(),
                          ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
                          ZentikCLIInstaller());
    session.load(previewTickProject());
    session.switchWorkspace(EditorWorkspaceMode::animate);
    if (session.animationSummariesForActivePage().size() != scaled(500)) {
        state.SkipWithError("the animations are not on the active page");
        return;
    }
    session.restartAnimationPreview();
    for (auto _ : state) {
        session.advanceAnimationPreview(1.0 / 60);
        // The preview stops at its end; the next tick plays it again, as a user pressing play would.
        if (!session.isAnimationPreviewPlaying()) {
            session.restartAnimationPreview();
        }
    }
    benchmark::DoNotOptimize(session.animationPreviewTime());
    setFigure(state, "time", 0.2, "ms");
}
BENCHMARK(BM_AdvancePlayingPreview)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zentik::bench
