// The canvas's frames over a 10,000-command document (four pages of mixed shapes, texts and images, some
// translucent, with gradients and shadows): what a frame costs while panning, zooming and editing, and what
// the drawing's caches save. Each figure is also given as a ratio to an uncached render of the same view,
// measured in the same run, so that the machine's speed cancels out.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/CanvasInputs.hpp"
#include "DesignUI/Canvas/CanvasPrecisionOverlaysPreference.hpp"
#include "DesignUI/Canvas/CanvasStage.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Canvas/CommandReach.hpp"
#include "DesignUI/Canvas/RenderCaches.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Canvas/RenderCommandView.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Fixtures/CanvasMixFixture.hpp"
#include "Fixtures/ProjectFixtures.hpp"
#include "OffscreenApplication.hpp"
#include "Platform/Defaults.hpp"
#include "ResidentMemory.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <variant>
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
    const DrawContext context{document, std::nullopt, view.devicePixelRatio(), std::nullopt, 1, caches};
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
// reaches the view, with no text sprite, shadow or blended layer kept between frames (decoded images are, as
// their first decode happens once per image).
class UncachedView {
  public:
    explicit UncachedView(MixView view)
        : view_(view),
          caches_(nullptr, {},
                  RenderCacheBudgets{.textSpriteBytes = 0, .shadowImageBytes = 0, .blendedLayerBytes = 0}),
          frame_(viewSize * view.deviceScale, QImage::Format_ARGB32_Premultiplied) {
        frame_.setDevicePixelRatio(view.deviceScale);
    }

    void draw() {
        const CanvasInputs& inputs = mixWorkspace().inputs();
        frame_.fill(Qt::white);
        QPainter painter(&frame_);
        const DrawContext context{
            inputs.document, inputs.workspaceRootURL, view_.deviceScale, std::nullopt, view_.scale, caches_};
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

// What one uncached frame of `view` costs, in milliseconds: the mean of a few draws after a first one.
double uncachedFrameMilliseconds(MixView view) {
    UncachedView uncached(view);
    uncached.draw();
    constexpr int draws = 3;
    const Clock::time_point start = Clock::now();
    for (int draw = 0; draw < draws; ++draw) {
        uncached.draw();
    }
    return secondsSince(start) * 1000 / draws;
}

// The editor's canvas, shown offscreen over some inputs, painted as a window system would paint its
// viewport: into an image of the view's size at a device ratio, overlays included.
class ShownCanvas {
  public:
    ShownCanvas(CanvasInputs inputs, QSize size, double deviceScale)
        : preference_(std::make_shared<CanvasPrecisionOverlaysPreference>(
              DefaultsStore(std::filesystem::path(home_.path().toStdString())))),
          canvas_(preference_) {
        // A clock that the settle figure can move past the delay; it runs with the steady clock.
        canvas_.tileLayer().setClock([this] { return Clock::now() + skew_; });
        canvas_.resize(size);
        canvas_.setInputs(std::move(inputs));
        // Only the frames painted here draw the canvas: the offscreen window's own paints, at its screen's
        // ratio of 1, would start a tile set of their own between the frames of ratio 2.
        canvas_.show();
        canvas_.setUpdatesEnabled(false);
        runQueuedWork();
        CanvasDocumentHostingView& hosting = canvas_.scrollView().hostingView();
        frame_ = QImage(hosting.size() * deviceScale, QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(deviceScale);
    }

    CanvasView& canvas() noexcept { return canvas_; }

    void paintFrame() {
        frame_.fill(Qt::white);
        canvas_.scrollView().hostingView().render(&frame_);
    }
    // Paints frames until no tile is missing; the number of frames it took.
    int paintUntilComplete() {
        int frames = 1;
        paintFrame();
        for (; frames < 1000 && canvas_.tileLayer().hasPendingWork(); ++frames) {
            paintFrame();
        }
        return frames;
    }
    // Lets a zoom gesture settle at once.
    void passSettleDelay() { skew_ += std::chrono::seconds(1); }

    void scrollTo(Point origin) {
        canvas_.scrollView().scrollTo(origin);
        runQueuedWork();
    }
    // The scroll origin that shows the page's point `pagePoint` at the view's top left.
    Point originOfPagePoint(Point pagePoint) const {
        const Point page = canvas_.scrollView().hostingView().pageOrigin();
        const double scale = canvas_.controller().scale();
        return {page.x + pagePoint.x * scale, page.y + pagePoint.y * scale};
    }

  private:
    static void runQueuedWork() {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
        }
    }

    QTemporaryDir home_;
    std::shared_ptr<CanvasPrecisionOverlaysPreference> preference_;
    CanvasView canvas_;
    QImage frame_;
    Clock::duration skew_{};
};

// The mix at 100 % over the first page.
std::unique_ptr<ShownCanvas> canvasOverFirstPage(double deviceScale, QSize size = viewSize) {
    auto shown = std::make_unique<ShownCanvas>(mixWorkspace().inputs(), size, deviceScale);
    shown->scrollTo(shown->originOfPagePoint({0, 0}));
    return shown;
}

// A pan frame with the tiles warm: the view moves between two places whose tiles are all kept, and each
// frame blits them and draws the overlays.
void BM_PanFrameWithWarmTiles(benchmark::State& state, double deviceScale, double limitMilliseconds) {
    const std::unique_ptr<ShownCanvas> shown = canvasOverFirstPage(deviceScale);
    const std::array<Point, 2> places{shown->originOfPagePoint({0, 0}), shown->originOfPagePoint({96, 54})};
    for (const Point& place : places) {
        shown->scrollTo(place);
        shown->paintUntilComplete();
    }
    const std::uint64_t warmTiles = shown->canvas().tileLayer().renderer().renderedTileCount();
    double seconds = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        shown->scrollTo(places[frames++ % places.size()]);
        const Clock::time_point start = Clock::now();
        shown->paintFrame();
        const double frameSeconds = secondsSince(start);
        seconds += frameSeconds;
        state.SetIterationTime(frameSeconds);
    }
    // Warm tiles need no rendering; any tile a pan frame still renders shows here.
    state.counters["tiles_rendered"] =
        static_cast<double>(shown->canvas().tileLayer().renderer().renderedTileCount() - warmTiles);
    const double frameMilliseconds = seconds * 1000 / static_cast<double>(frames);
    state.counters["uncached_share"] = frameMilliseconds / uncachedFrameMilliseconds(MixView{1, deviceScale});
    if (limitMilliseconds > 0) {
        setFigure(state, "time", limitMilliseconds, "ms");
    } else {
        setFigure(state, "uncached_share", 0.1, "x");
    }
}
BENCHMARK_CAPTURE(BM_PanFrameWithWarmTiles, ratio1, 1.0, 4.0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PanFrameWithWarmTiles, ratio2, 2.0, 8.0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PanFrameWithWarmTiles, ratio2_against_uncached, 2.0, 0.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The mix at the scale that fits it, every tile rendered.
std::unique_ptr<ShownCanvas> settledCanvasAtFit() {
    auto shown = std::make_unique<ShownCanvas>(mixWorkspace().inputs(), viewSize, 1);
    shown->canvas().zoomToFit();
    shown->passSettleDelay();
    shown->paintUntilComplete();
    return shown;
}

// A frame of a zoom gesture: the scale changes at every frame, so the last settled tiles are drawn scaled
// and none renders.
void BM_ZoomGestureFrame(benchmark::State& state) {
    const std::unique_ptr<ShownCanvas> shown = settledCanvasAtFit();
    const std::uint64_t settledTiles = shown->canvas().tileLayer().renderer().renderedTileCount();
    std::size_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        shown->canvas().zoomBy(frames++ % 2 == 0 ? 1.02 : 1 / 1.02);
        const Clock::time_point start = Clock::now();
        shown->paintFrame();
        const double frameSeconds = secondsSince(start);
        seconds += frameSeconds;
        state.SetIterationTime(frameSeconds);
    }
    if (shown->canvas().tileLayer().renderer().renderedTileCount() != settledTiles) {
        state.SkipWithError("a frame of the gesture rendered a tile");
        return;
    }
    state.counters["uncached_share"] =
        seconds * 1000 / static_cast<double>(frames) / uncachedFrameMilliseconds(MixView{fitScaleOfMix, 1});
    setFigure(state, "time", 6, "ms");
}
BENCHMARK(BM_ZoomGestureFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The settle after a zoom gesture that ends at the fit scale: the first frame after the delay, which renders
// visible tiles first, and all frames until every visible tile is rendered.
void BM_SettleAfterZoomAtFit(benchmark::State& state) {
    const std::unique_ptr<ShownCanvas> shown = settledCanvasAtFit();
    double firstSeconds = 0;
    double allSeconds = 0;
    double frames = 0;
    for (auto _ : state) {
        shown->canvas().zoomBy(1.02);
        shown->paintFrame();
        shown->canvas().zoomBy(1 / 1.02);
        shown->paintFrame();
        shown->passSettleDelay();
        const Clock::time_point start = Clock::now();
        shown->paintFrame();
        const double first = secondsSince(start);
        const int rest = shown->canvas().tileLayer().hasPendingWork() ? shown->paintUntilComplete() : 0;
        const double all = secondsSince(start);
        firstSeconds += first;
        allSeconds += all;
        frames += 1 + rest;
        state.SetIterationTime(all);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["first_ms"] = firstSeconds * 1000 / iterations;
    state.counters["all_ms"] = allSeconds * 1000 / iterations;
    state.counters["frames"] = frames / iterations;
    state.counters["uncached_share"] =
        allSeconds * 1000 / iterations / uncachedFrameMilliseconds(MixView{fitScaleOfMix, 1});
    setFigure(state, state.range(0) == 0 ? "first_ms" : "all_ms", state.range(0) == 0 ? 16 : 150, "ms");
}
BENCHMARK(BM_SettleAfterZoomAtFit)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The inputs with one rectangle in the first page's view recoloured.
CanvasInputs withOneRectangleRecoloured(const CanvasInputs& inputs, const std::string& colour) {
    CanvasInputs changed = inputs;
    for (RenderCommand& command : changed.commands) {
        auto* rect = std::get_if<RenderRect>(&command);
        if (rect != nullptr && rect->frame.width < 400 && rect->frame.x > 200 && rect->frame.y > 200 &&
            rect->frame.x < 1600 && rect->frame.y < 800) {
            rect->style.fill = Paint(ColorValue(colour));
            return changed;
        }
    }
    return changed;
}

// One node edited: the new inputs taken (their diff and the tiles it marks) and the frames that render the
// marked tiles again. The copies of the inputs are made outside the measured span.
void BM_OneNodeEdit(benchmark::State& state) {
    const std::unique_ptr<ShownCanvas> shown = canvasOverFirstPage(1);
    shown->paintUntilComplete();
    const std::array<CanvasInputs, 2> versions{
        withOneRectangleRecoloured(mixWorkspace().inputs(), "#7C3AED"),
        withOneRectangleRecoloured(mixWorkspace().inputs(), "#E11D48")};
    const CanvasTileRenderer& renderer = shown->canvas().tileLayer().renderer();
    std::uint64_t rerendered = 0;
    std::size_t edits = 0;
    for (auto _ : state) {
        CanvasInputs next = versions[edits++ % versions.size()];
        const std::uint64_t before = renderer.renderedTileCount();
        const Clock::time_point start = Clock::now();
        shown->canvas().setInputs(std::move(next));
        shown->paintUntilComplete();
        state.SetIterationTime(secondsSince(start));
        rerendered += renderer.renderedTileCount() - before;
    }
    if (rerendered == 0) {
        state.SkipWithError("the edit rendered no tile again");
        return;
    }
    state.counters["tiles"] = static_cast<double>(rerendered) / static_cast<double>(edits);
    setFigure(state, "time", 16, "ms");
}
BENCHMARK(BM_OneNodeEdit)->UseManualTime()->Unit(benchmark::kMillisecond);

std::unique_ptr<EditorSession> animatingSession() {
    auto session = std::make_unique<EditorSession>(
        EditorBootstrapState("Empty", DesignDocument::empty("0.1"), Size{1920, 1080}), std::nullopt,
        ZentikWorkspaceService(),
        ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
        ZentikCLIInstaller());
    session->load(test_support::animatedBalancedProject());
    session->switchWorkspace(EditorWorkspaceMode::animate);
    session->restartAnimationPreview();
    return session;
}

// A tick of the animate mode: the preview advances by a frame, the stage reads the previewed values and
// hands the canvas new inputs, whose diff marks the animated nodes' tiles, and the first frame renders.
void BM_AnimateModeTick(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = animatingSession();
    ShownCanvas shown(canvasInputsOfSession(*session), viewSize, 1);
    shown.paintUntilComplete();
    for (auto _ : state) {
        session->advanceAnimationPreview(1.0 / 60);
        shown.canvas().setInputs(canvasInputsOfSession(*session));
        shown.paintFrame();
        // The preview stops at its end; the next tick plays it again, as a user pressing play would.
        if (!session->isAnimationPreviewPlaying()) {
            session->restartAnimationPreview();
        }
    }
    setFigure(state, "time", 16, "ms");
}
BENCHMARK(BM_AnimateModeTick)->Unit(benchmark::kMillisecond);

// The memory the tiles take: a 3840 x 2160 view at ratio 2 panned over the first page and then across the
// mix at 100 %, by the cache's own byte count with the spare pixels kept for the next tiles, and the
// process's resident growth over the same work.
void BM_TileCacheMemory(benchmark::State& state) {
    std::int64_t cacheBytes = 0;
    double residentGrowth = 0;
    for (auto _ : state) {
        const std::size_t residentBefore = residentBytesAfterTrim();
        const std::unique_ptr<ShownCanvas> shown = canvasOverFirstPage(2, QSize(3840, 2160));
        for (int step = 0; step < 4; ++step) {
            shown->scrollTo(shown->originOfPagePoint({step * 1920.0, step * 540.0}));
            shown->paintUntilComplete();
            const CanvasTileLayer& tiles = shown->canvas().tileLayer();
            cacheBytes =
                std::max(cacheBytes, tiles.cache().byteCount() +
                                         static_cast<std::int64_t>(tiles.renderer().sparePixelBytes()));
        }
        residentGrowth = static_cast<double>(residentBytesAfterTrim()) - static_cast<double>(residentBefore);
    }
    state.counters["cache_MB"] = static_cast<double>(cacheBytes) / (1024 * 1024);
    state.counters["resident_growth_MB"] = residentGrowth / (1024 * 1024);
    setFigure(state, "cache_MB", 256, "MB");
}
BENCHMARK(BM_TileCacheMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

int main(int argc, char** argv) {
    return zentik::bench::runBenchmarksInApplication(argc, argv);
}
