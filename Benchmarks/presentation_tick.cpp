// The presentation player's tick: 60 times a second while a slide animates, the window moves the runtime
// on through the session and the view reads every command of the slide with its animated values, which
// filters, sorts and resolves the slide's animations anew. A slide of 2,000 commands with 40 automatic
// animations and a playing reveal among 10 must stay well inside a frame; 200 animations are reported.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DuzaziDurOred/Playback/PresentationRuntime.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "PlaybackProjects.hpp"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace zentik::bench {
namespace {

// One slide of 2,000 commands; the animations go to rectangles of their own, the automatic ones ending within
// a second, the reveals lasting an hour so the first one plays throughout.
ZentikProject animatedSlide(std::size_t automaticCount, std::size_t revealCount) {
    ZentikProject project = slideProject(1, scaled(2'000));
    for (std::size_t index = 0; index < automaticCount + revealCount; ++index) {
        const bool automatic = index < automaticCount;
        const AnimationTrigger trigger =
            automatic ? (index % 2 == 0 ? AnimationTrigger::onPageEnter : AnimationTrigger::onAppear)
                      : AnimationTrigger::onClick;
        // Rectangles are numbered from 2 within each frame of 101 nodes; every one of them exists.
        const std::size_t rect = 2 + index % 100 + 101 * (index / 100);
        project.animations.push_back(
            rectAnimation("animation-" + std::to_string(index), "page-1-rect-" + std::to_string(rect),
                          trigger, static_cast<std::int64_t>(index % 5), automatic ? 0.9 : 3600));
    }
    return project;
}

void BM_PresentationTick(benchmark::State& state, std::size_t automaticCount, std::size_t revealCount,
                         std::optional<double> limitMilliseconds) {
    automaticCount = scaled(automaticCount);
    revealCount = scaled(revealCount);
    const std::unique_ptr<EditorSession> session =
        playbackSession(animatedSlide(automaticCount, revealCount));
    session->startPresentation();
    session->showNextPresentationSlide();
    const PresentationRuntime& runtime = *session->presentationRuntime();
    if (runtime.currentSlide().commands.size() != scaled(2'000) ||
        runtime.currentSlide().animations.size() != automaticCount + revealCount || !runtime.isAnimating()) {
        state.SkipWithError("the slide does not hold every command and animation, or does not animate");
        return;
    }
    for (auto _ : state) {
        session->advancePresentation(1.0 / 60);
        benchmark::DoNotOptimize(session->presentationRuntime()->currentAnimatedCommands().data());
    }
    if (limitMilliseconds) {
        setFigure(state, "time", *limitMilliseconds, "ms");
    }
}
BENCHMARK_CAPTURE(BM_PresentationTick, commands_2000_animations_50, 40, 10, std::optional<double>(0.5))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PresentationTick, commands_2000_animations_200, 160, 40, std::optional<double>())
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zentik::bench
