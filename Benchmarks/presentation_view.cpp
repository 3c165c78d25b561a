// The presentation view's animating frame: while a slide animates, every tick brings a new runtime, and the
// view draws every command of the slide with its animated values and casts the slide's shadow anew. A slide
// of 500 commands (rectangles in filled frames, and texts) with automatic animations, at the fit of a
// 1080 x 1350 page in a 1440 x 900 window (about 0.58), must be drawn within half a frame; and the caches of
// the command drawing (text layouts, decoded images) must make it three times cheaper than a frame drawn
// with all of them cleared, measured in the same run.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignUI/Canvas/PlayerFit.hpp"
#include "DesignUI/Canvas/PresentationSlideStage.hpp"
#include "DuzaziDurOred/Playback/PresentationRuntime.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "OffscreenApplication.hpp"
#include "PlaybackProjects.hpp"

#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace zentik::bench {
namespace {

constexpr Size windowSize{1440, 900};
constexpr Size pageSize{1080, 1350};

// slideProject's first page at 1080 x 1350 with `rectCount` nodes of rectangles in frames, `textCount` texts
// in rows down the page, and an automatic fade and zoom on every tenth rectangle that outlasts the benchmark.
ZentikProject texturedSlide(std::size_t rectCount, std::size_t textCount) {
    ZentikProject project = slideProject(1, rectCount);
    DesignDocument& document = project.document;
    document.nodesById.update(NodeID("page-1"), [](DesignNode& page) {
        page.authored.layout.width = Dimension::fixed(pageSize.width);
        page.authored.layout.height = Dimension::fixed(pageSize.height);
    });
    for (std::size_t index = 0; index < textCount; ++index) {
        DesignNode text = test_support::makeNode("page-1-text-" + std::to_string(index), NodeType::text);
        text.authored.text = "Quarterly figure " + std::to_string(index) + " rose by " +
                             std::to_string(index % 17) + " points";
        text.authored.layout.x = static_cast<double>(index % 3) * 350 + 20;
        text.authored.layout.y = static_cast<double>(index / 3) * 36 + 20;
        text.authored.layout.width = Dimension::fixed(320);
        text.authored.style.fontSize = 18;
        test_support::attach(document, NodeID("page-1"), std::move(text));
    }
    for (std::size_t rect = 2; rect < rectCount; rect += 10) {
        if (rect % 101 == 1) {
            continue;
        }
        project.animations.push_back(rectAnimation("animation-" + std::to_string(rect),
                                                   "page-1-rect-" + std::to_string(rect),
                                                   AnimationTrigger::onPageEnter, 0, 3600));
    }
    return project;
}

struct AnimatingSlide {
    std::unique_ptr<EditorSession> session;
    double fitScale = 1;
    QRectF frame;

    AnimatingSlide() : session(playbackSession(texturedSlide(scaled(400), scaled(100)))) {
        session->startPresentation();
        fitScale = presentationFitScale(pageSize, windowSize);
        const double width = pageSize.width * fitScale;
        const double height = pageSize.height * fitScale;
        frame = QRectF((windowSize.width - width) / 2, (windowSize.height - height) / 2, width, height);
    }
    const PresentationRuntime& runtime() const { return *session->presentationRuntime(); }
    void nextFrame() { session->advancePresentation(1.0 / 60); }
};

// The stage drawn into an image of the window, as the view's paint does.
void drawFrame(PresentationSlideStage& stage, const AnimatingSlide& slide, QImage& window) {
    stage.setSlide(slide.runtime().currentAnimatedCommands(), pageSize, slide.fitScale);
    stage.render(&window, stage.pos(), QRegion(), QWidget::RenderFlags());
}

std::unique_ptr<PresentationSlideStage> placedStage(const AnimatingSlide& slide) {
    auto stage = std::make_unique<PresentationSlideStage>(slide.session->document(), std::nullopt, nullptr);
    stage->placeSlide(slide.frame);
    return stage;
}

QImage windowImage() {
    QImage image(QSize(int(windowSize.width), int(windowSize.height)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

void BM_PresentationAnimatingFrame(benchmark::State& state) {
    AnimatingSlide slide;
    if (slide.runtime().currentSlide().commands.size() != scaled(400) + scaled(100) ||
        !slide.runtime().isAnimating()) {
        state.SkipWithError("the slide does not hold every command, or does not animate");
        return;
    }
    const std::unique_ptr<PresentationSlideStage> stage = placedStage(slide);
    QImage window = windowImage();
    drawFrame(*stage, slide, window);
    for (auto _ : state) {
        state.PauseTiming();
        slide.nextFrame();
        state.ResumeTiming();
        drawFrame(*stage, slide, window);
    }
    state.counters["fit"] = slide.fitScale;
    setFigure(state, "time", 8, "ms");
}
BENCHMARK(BM_PresentationAnimatingFrame)->Unit(benchmark::kMillisecond);

// Each iteration draws the next frame twice: with the caches kept, and on a new stage whose caches are
// empty; the counter is the first's share of the second.
void BM_PresentationFrameAgainstClearedCaches(benchmark::State& state) {
    AnimatingSlide slide;
    const std::unique_ptr<PresentationSlideStage> stage = placedStage(slide);
    QImage window = windowImage();
    drawFrame(*stage, slide, window);
    using Clock = std::chrono::steady_clock;
    Clock::duration kept{};
    Clock::duration cleared{};
    for (auto _ : state) {
        slide.nextFrame();
        const Clock::time_point start = Clock::now();
        drawFrame(*stage, slide, window);
        const Clock::time_point between = Clock::now();
        const std::unique_ptr<PresentationSlideStage> fresh = placedStage(slide);
        drawFrame(*fresh, slide, window);
        kept += between - start;
        cleared += Clock::now() - between;
    }
    state.counters["cached_share"] =
        std::chrono::duration<double>(kept).count() / std::chrono::duration<double>(cleared).count();
    setFigure(state, "cached_share", 0.333, "x");
}
BENCHMARK(BM_PresentationFrameAgainstClearedCaches)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

int main(int argc, char** argv) {
    return zentik::bench::runBenchmarksInApplication(argc, argv);
}
