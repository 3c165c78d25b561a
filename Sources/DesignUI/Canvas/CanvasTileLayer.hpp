#pragma once

#include "DesignUI/Canvas/CanvasTileCache.hpp"
#include "DesignUI/Canvas/CanvasTileRenderer.hpp"
#include "DesignUI/Canvas/CanvasTileScene.hpp"
#include "DesignUI/Services/PooledPartRunner.hpp"

#include <QColor>
#include <QPainter>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace zentik {

class RenderCaches;

// The canvas's document layer (the render commands and the pixel grid) kept as tiles of the scrollable
// surface at the current scale. A paint renders missing and stale tiles, visible ones first, for as long as
// the frame budget allows, and blits what is ready; a tile not ready yet shows in the backdrop colour. The
// first frame of a document (the layer's first, or the first after showAnotherDocument) is the exception:
// it is drawn straight, whole, and stands in for the visible tiles until they are rendered, so a window
// opens on its document rather than on a tile at a time; a change under it draws it again there, and while
// it shows the whole view and a tile costs more than a frame, the tiles wait for the scene to rest and then
// fill in behind it a band of rows at a time. A scene that differs from the last one marks only the tiles
// under what changed; another scale starts a new tile set, and while the scale keeps changing the last
// tiles are drawn scaled. Where tiles cannot be used (a budget below one tile, a painter that is not on
// whole device pixels) it paints without them: on whole device pixels as one transparent layer laid over
// the backdrop, as the tiles are, since a translucent pixel laid over the backdrop rounds otherwise than
// the same drawing blended onto it; else straight.
class CanvasTileLayer {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit CanvasTileLayer(RenderCaches& caches);

    // Where frame budgets and the settle delay are measured; the steady clock unless set.
    void setClock(Clock clock);
    void setByteBudget(std::int64_t bytes);

    // Takes the scene the layer shows from now on, with the display list `commands`. The commands are held in
    // page points, whatever the scale: only those that differ from the held ones are made again, and the grid
    // index follows them.
    void setScene(CanvasTileScene scene, const std::vector<SceneCommand>& commands);
    // The same with the display list the layer holds, unchanged.
    void setScene(CanvasTileScene scene);
    const CanvasTileScene& scene() const noexcept { return content_.scene; }
    const std::vector<TiledCommand>& commands() const noexcept { return content_.commands; }
    // Takes the scale of a zoom under way, and the page origin that goes with it, without the scene: the last
    // settled tiles are drawn scaled until the scale rests, and the scene of the new scale is needed only
    // then. False, taking nothing, where there are no such tiles; the caller then sets the whole scene.
    bool takeZoomScale(double renderScale, QPointF pageOrigin);
    // Whether a zoom was taken without its scene and the scene has not been set since.
    bool awaitsScene() const noexcept { return awaitsScene_; }
    // Whether the scale changed less than the settle delay ago.
    bool isSettling() const;
    // Marks the tiles under the images for rendering again: an image arrived.
    void invalidateImages();
    // The scenes from now on are of another document: its first frame is drawn straight.
    void showAnotherDocument() noexcept { drawsFirstFrameStraight_ = true; }

    // Paints the layer for `exposed`, in the painter's space, which is the surface's.
    void paint(QPainter& painter, const QRectF& exposed, const QColor& backdrop);
    // Whether the last paint left tiles to render, or a settle to wait for, on a following frame.
    bool hasPendingWork() const noexcept { return hasPendingWork_; }
    // How long until the pending work can start: a scale change settles, or the scene has rested behind the
    // first frame; none when none is waiting.
    std::optional<std::chrono::nanoseconds> settleRemaining() const;
    // Whether the last paint showed the whole exposed area drawn from the scene the layer holds: every
    // visible tile ready, or the first frame drawn straight, or drawn without tiles; and how many paints did
    // so far.
    bool lastFrameShowedScene() const noexcept { return lastFrameShowedScene_; }
    std::uint64_t completeFrameCount() const noexcept { return completeFrameCount_; }
    // The commands drawn so far, into tiles and straight.
    std::uint64_t drawnCommandCount() const noexcept {
        return straightDrawnCommandCount_ + renderer_.drawnCommandCount();
    }

    const CanvasTileCache& cache() const noexcept { return cache_; }
    const CanvasTileRenderer& renderer() const noexcept { return renderer_; }

  private:
    // The tiles of the last settled scale that were on screen when the scale changed.
    struct ScaledBackdrop {
        double renderScale = 1;
        QPointF pageOrigin;
        double deviceScale = 1;
        std::vector<std::pair<CanvasTileIndex, QImage>> tiles;
    };
    // The layer drawn straight over the device pixels of an area, in one transparent image whose first
    // pixel lies at `origin` on the surface, a whole number of device pixels from the surface's origin.
    struct StraightLayer {
        QImage image;
        QPointF origin;
    };

    // Takes `scene`, the commands already brought to its display list; `changed` are the areas of the drawing
    // space under the commands that changed.
    void takeScene(CanvasTileScene scene, std::vector<QRectF> changed);
    bool startsNewTileSet(const CanvasTileScene& next) const;
    void startTileSet(bool scaleChanged);
    void invalidate(const QRectF& drawingArea);
    bool canTile(const QPainter& painter, double deviceScale, std::size_t visibleTiles) const;
    void paintDirectly(QPainter& painter, const QRectF& exposed, double deviceScale);
    // Draws the layer for `exposed` into a transparent image of the device pixels it covers and lays that
    // over what the painter holds, as tiles are laid: a translucent pixel over the backdrop then rounds as
    // the tile's does. False, drawing nothing, where no such image could be made.
    bool paintAsOneLayer(QPainter& painter, const QRectF& exposed, double deviceScale);
    // The layer for `exposed` drawn as paintAsOneLayer draws it, without laying it down; none where no image
    // could be made or `exposed` covers no pixel.
    std::optional<StraightLayer> straightLayer(const QPainter& painter, const QRectF& exposed,
                                               double deviceScale);
    // The first frame of the layer drawn straight and kept as the visible tiles' stand-in; false, drawing
    // nothing, where it could not be drawn.
    bool paintFirstFrame(QPainter& painter, const QRectF& exposed, double deviceScale);
    void dropFirstFrame();
    bool firstFrameCovers(const QRectF& exposed) const;
    // Draws the scene within `drawingArea` onto a straight layer whose first pixel lies at `origin`.
    void paintStraight(QImage& image, QPointF origin, const QRectF& drawingArea);
    // Draws the first frame again where the scene changed under it; false, drawing nothing, where there is
    // no first frame or the change covers too much of it to be drawn within a frame.
    bool redrawFirstFrame(const QRectF& drawingArea);
    // Whether the tiles wait for the scene to rest: the first frame shows all of `exposed` and a tile costs
    // more than a frame's budget.
    bool tilesWaitBehindFirstFrame(const QRectF& exposed) const;
    void countFrame(bool showedScene);
    // Renders the tiles in order that are missing or stale while the next one (or the next band of one, with
    // `inBands`) is expected to fit the frame budget; true when all of them are ready.
    bool renderSlice(const std::vector<CanvasTileIndex>& order, bool inBands);
    // The tile rendered whole where it is missing, or else only its stale pixels.
    QImage renderedTile(CanvasTileIndex tile);
    // Renders the next band of the tile's missing or stale pixels.
    void renderNextBand(CanvasTileIndex tile);
    // Lays the tiles down: those rendered whole as they are, the others as blitUnfinishedTile shows them.
    void blitTiles(QPainter& painter, const std::vector<CanvasTileIndex>& tiles, const QColor& backdrop);
    // A tile missing (a null image), rendered in part (`unrendered` not empty) or stale under a newer first
    // frame: the first frame stands in for it, or else the backdrop where it has no pixels yet.
    void blitUnfinishedTile(QPainter& painter, CanvasTileIndex tile, const QImage* image,
                            const QRect& unrendered, const QColor& backdrop);
    void paintScaledBackdrop(QPainter& painter, const QRectF& area) const;
    // The first frame's pixels within `area`, the backdrop colour where it has none; false without a first
    // frame.
    bool paintFirstFrameStandIn(QPainter& painter, const QRectF& area, const QColor& backdrop) const;
    std::int64_t heldStandInBytes() const;

    RenderCaches& caches_;
    Clock clock_;
    CanvasTileContent content_;
    CanvasTileCache cache_;
    CanvasTileRenderer renderer_;
    std::int64_t byteBudget_ = defaultCanvasTileByteBudget;
    // The device scale of the tile set; none before the first paint of a set.
    std::optional<double> deviceScale_;
    QRectF lastExposed_;
    std::optional<ScaledBackdrop> scaledBackdrop_;
    // The first frame, kept until the visible tiles are ready or the scene changes under it.
    std::optional<StraightLayer> firstFrame_;
    // Whether the next frame of a document is its first, to be drawn straight.
    bool drawsFirstFrameStraight_ = true;
    bool lastFrameShowedScene_ = false;
    std::uint64_t completeFrameCount_ = 0;
    std::uint64_t straightDrawnCommandCount_ = 0;
    std::optional<std::chrono::steady_clock::time_point> scaleChangedAt_;
    // What the last tile of this tile set, or band of one, took to render, and when the scene last changed.
    std::optional<std::chrono::steady_clock::duration> tileCost_;
    std::chrono::steady_clock::time_point sceneChangedAt_{};
    bool hasPendingWork_ = false;
    // The scale and page origin are a zoom's, the commands still those of the scale before it.
    bool awaitsScene_ = false;
    // Lays the ready tiles down on more than one core; its threads wait between frames.
    PooledPartRunner blitRunner_;
};

} // namespace zentik
