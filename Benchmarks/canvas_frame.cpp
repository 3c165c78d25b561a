// The canvas's frames over a 10,000-command document (four pages of mixed shapes, texts and images, some
// translucent, with gradients and shadows): what a frame costs while panning, zooming and editing, and what
// the drawing's caches save. Each figure is also given as a ratio to an uncached render of the same view,
// measured in the same run, so that the machine's speed cancels out.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DesignUI/Canvas/CanvasInputs.hpp"
#include "DesignUI/Canvas/CommandReach.hpp"
#include "DesignUI/Canvas/RenderCaches.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Canvas/RenderCommandView.hpp"
#include "Fixtures/CanvasMixFixture.hpp"
#include "OffscreenApplication.hpp"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace zentik::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr QSize viewSize{1920, 1080};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The canvas mix in a temporary workspace that holds its images, laid out and drawn into commands once.
class MixWorkspace {
  public:
    MixWorkspace() : mix_(test_support::canvasMix(scaled(10'000))) {
        for (const test_support::CanvasMixImage& image : mix_.images) {
            writeImage(image);
        }
        inputs_.layout = LayoutEngine().layout(mix_.document, pageSize);
        inputs_.commands = RenderCommandBuilder().buildCommands(mix_.document, inputs_.layout);
        inputs_.document = mix_.document;
        inputs_.pageSize = pageSize;
        inputs_.workspaceRootURL = folder_.path().toStdString();
    }

    const CanvasInputs& inputs() const noexcept { return inputs_; }
    static constexpr Size pageSize{1920, 1080};

  private:
    // A picture with four coloured quarters, so that scaling and cropping it shows.
    void writeImage(const test_support::CanvasMixImage& image) const {
        const QString path = folder_.filePath(QString::fromStdString(image.relativePath));
        QDir().mkpath(QFileInfo(path).path());
        QImage pixels(image.width, image.height, QImage::Format_RGB32);
        pixels.fill(QColor(0x2E, 0x86, 0xAB));
        QPainter painter(&pixels);
        painter.fillRect(0, 0, image.width / 2, image.height / 2, QColor(0xF2, 0x64, 0x19));
        painter.fillRect(image.width / 2, image.height / 2, image.width, image.height,
                         QColor(0x55, 0xA6, 0x30));
        painter.end();
        pixels.save(path, "PNG");
    }

    QTemporaryDir folder_;
    test_support::CanvasMix mix_;
    CanvasInputs inputs_;
};

const MixWorkspace& mixWorkspace() {
    static const MixWorkspace workspace;
    return workspace;
}

// `count` labels of one line, overlapping in a grid over the whole view.
std::vector<RenderCommand> overlappingTexts(std::size_t count) {
    std::vector<RenderCommand> texts;
    texts.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        const double x = static_cast<double>(index % 100) * viewSize.width() / 100.0;
        const double y = static_cast<double>(index / 100 % 100) * viewSize.height() / 100.0;
        texts.push_back(RenderText{NodeID("text-" + std::to_string(index)),
                                   {x, y, 90, 18},
                                   "Label " + std::to_string(index),
                                   index % 2 == 0 ? "#1E293B" : "#2563EB",
                                   11.0 + static_cast<double>(index % 4)});
    }
    return texts;
}

void drawCommands(QImage& view, const std::vector<RenderCommand>& commands, RenderCaches& caches,
                  const DesignDocument& document) {
    view.fill(Qt::white);
    QPainter painter(&view);
    const DrawContext context{document, std::nullopt, view.devicePixelRatio(), Qt::black, std::nullopt,
                              1,        caches};
    for (const RenderCommand& command : commands) {
        RenderCommandView::draw(painter, command, context);
    }
}

// Each iteration draws 10,000 texts twice with the same caches: first with no sprite made yet, then again;
// the counter is the second's share of the first.
void BM_TextSpritesWarmAgainstCold(benchmark::State& state) {
    const std::vector<RenderCommand> texts = overlappingTexts(scaled(10'000));
    const DesignDocument document = DesignDocument::empty("0.1");
    QImage view(viewSize, QImage::Format_ARGB32_Premultiplied);
    double coldSeconds = 0;
    double warmSeconds = 0;
    std::size_t spriteBytes = 0;
    for (auto _ : state) {
        RenderCaches caches;
        const Clock::time_point cold = Clock::now();
        drawCommands(view, texts, caches, document);
        coldSeconds += secondsSince(cold);
        const Clock::time_point warm = Clock::now();
        drawCommands(view, texts, caches, document);
        warmSeconds += secondsSince(warm);
        if (caches.textSprites().counters().hits != texts.size()) {
            state.SkipWithError("the redraw did not take every text from the cache");
            return;
        }
        spriteBytes = caches.textSprites().counters().bytes;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["cold_ms"] = coldSeconds * 1000 / iterations;
    state.counters["warm_ms"] = warmSeconds * 1000 / iterations;
    state.counters["warm_share"] = warmSeconds / coldSeconds;
    state.counters["sprite_MB"] = static_cast<double>(spriteBytes) / (1024 * 1024);
    setFigure(state, "warm_share", 0.2, "x");
}
BENCHMARK(BM_TextSpritesWarmAgainstCold)->Unit(benchmark::kMillisecond);

// Where a view of the mix stands: at 100 % over the first page, or at the scale that fits all four pages.
struct MixView {
    double scale = 1;
    double deviceScale = 1;
};

constexpr double fitScaleOfMix = 0.48;

// The view drawn as the canvas drew every frame before its document layer was kept: every command that
// reaches the view, with no text sprite or shadow kept between frames (decoded images are, as their first
// decode happens once per image).
class UncachedView {
  public:
    explicit UncachedView(MixView view)
        : view_(view), caches_(nullptr, {}, RenderCacheBudgets{.textSpriteBytes = 0, .shadowImageBytes = 0}),
          frame_(viewSize * view.deviceScale, QImage::Format_ARGB32_Premultiplied) {
        frame_.setDevicePixelRatio(view.deviceScale);
    }

    void draw() {
        const CanvasInputs& inputs = mixWorkspace().inputs();
        frame_.fill(Qt::white);
        QPainter painter(&frame_);
        const DrawContext context{
            inputs.document, inputs.workspaceRootURL, view_.deviceScale, Qt::black, std::nullopt, view_.scale,
            caches_};
        const QRectF exposed(QPointF(0, 0), QSizeF(viewSize));
        for (const RenderCommand& command : inputs.commands) {
            const RenderCommand shown = scaled(command, view_.scale);
            if (commandReach(shown, std::nullopt, view_.scale).intersects(exposed)) {
                RenderCommandView::draw(painter, shown, context);
            }
        }
    }

  private:
    MixView view_;
    RenderCaches caches_;
    QImage frame_;
};

// The reference of every frame figure: what one uncached frame of the view costs.
void BM_UncachedView(benchmark::State& state, MixView view) {
    UncachedView uncached(view);
    uncached.draw();
    for (auto _ : state) {
        uncached.draw();
    }
}
BENCHMARK_CAPTURE(BM_UncachedView, page_ratio1, MixView{1, 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UncachedView, page_ratio2, MixView{1, 2})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UncachedView, fit_ratio1, MixView{fitScaleOfMix, 1})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

int main(int argc, char** argv) {
    return zentik::bench::runBenchmarksInApplication(argc, argv);
}
