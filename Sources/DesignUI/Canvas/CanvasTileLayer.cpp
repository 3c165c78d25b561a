#include "DesignUI/Canvas/CanvasTileLayer.hpp"

#include "DesignUI/Canvas/CanvasTileBlit.hpp"
#include "DesignUI/Canvas/RenderInvalidation.hpp"
#include "DesignUI/Controls/DevicePixelsPerPoint.hpp"

#include <QPaintDevice>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zentik {

namespace {

// The bytes of one rendered tile.
constexpr std::int64_t canvasTileBytes = std::int64_t{canvasTileSize} * canvasTileSize * 4;

bool isWholeNumber(double value) {
    return std::isfinite(value) && value == std::round(value);
}

// Whether the painter maps points to whole device pixels by `deviceScale`, so that an image of that ratio is
// put down unscaled.
bool mapsToWholePixels(const QPainter& painter, double deviceScale) {
    const QTransform device = painter.deviceTransform();
    return deviceScale > 0 && device.type() <= QTransform::TxScale && device.m11() == deviceScale &&
           device.m22() == deviceScale && isWholeNumber(device.dx()) && isWholeNumber(device.dy());
}

// Device pixels per point as the painter draws; the device's ratio where its points map to no uniform scale.
double deviceScaleOf(const QPainter& painter) {
    const QPaintDevice* target = painter.device();
    return devicePixelsPerPoint(painter).value_or(target != nullptr ? target->devicePixelRatioF() : 1.0);
}

} // namespace

CanvasTileLayer::CanvasTileLayer(RenderCaches& caches)
    : caches_(caches),
      clock_([] { return std::chrono::steady_clock::now(); }), content_{{}, {}, gridIndexOf({})} {}

void CanvasTileLayer::setClock(Clock clock) {
    clock_ = std::move(clock);
}

void CanvasTileLayer::setByteBudget(std::int64_t bytes) {
    byteBudget_ = bytes;
    const std::int64_t held = heldStandInBytes();
    // The scaled tiles shown during a zoom and the first frame count against the same budget, and so do the
    // spare pixels.
    cache_.setByteBudget(bytes - held);
    renderer_.setByteBudget(bytes);
}

void CanvasTileLayer::setScene(CanvasTileScene scene, const std::vector<SceneCommand>& commands) {
    std::vector<QRectF> changed =
        updateTiledCommands(content_.commands, content_.index, commands, scene.renderScale);
    takeScene(std::move(scene), std::move(changed));
}

void CanvasTileLayer::setScene(CanvasTileScene scene) {
    takeScene(std::move(scene), {});
}

void CanvasTileLayer::takeScene(CanvasTileScene scene, std::vector<QRectF> changed) {
    const bool hadScene = content_.scene.document != nullptr;
    const bool zoomTaken =
        std::exchange(awaitsScene_, false) && scene.renderScale == content_.scene.renderScale;
    std::vector<QRectF> areas = std::move(changed);
    if (zoomTaken) {
        // The zoom's tile set started when its scale was taken, and its settle delay keeps running.
        dropFirstFrame();
        cache_.clear();
        content_.scene = std::move(scene);
        return;
    }
    if (!hadScene || startsNewTileSet(scene)) {
        const bool scaleChanged = hadScene && scene.renderScale != content_.scene.renderScale;
        startTileSet(scaleChanged);
        content_.scene = std::move(scene);
        return;
    }
    if (content_.scene.pixelGrid != scene.pixelGrid) {
        for (const std::optional<TiledPixelGrid>& grid : {content_.scene.pixelGrid, scene.pixelGrid}) {
            if (grid) {
                areas.push_back(grid->area);
            }
        }
    }
    content_.scene = std::move(scene);
    for (const QRectF& area : areas) {
        invalidate(area);
    }
}

bool CanvasTileLayer::takeZoomScale(double renderScale, QPointF pageOrigin) {
    if (content_.scene.document == nullptr || renderScale == content_.scene.renderScale) {
        return false;
    }
    startTileSet(true);
    if (!scaleChangedAt_) {
        return false;
    }
    content_.scene.renderScale = renderScale;
    content_.scene.pageOrigin = pageOrigin;
    awaitsScene_ = true;
    return true;
}

void CanvasTileLayer::invalidateImages() {
    for (const TiledCommand& item : content_.commands) {
        if (std::holds_alternative<RenderImage>(item.command)) {
            invalidate(item.reach.at(content_.scene.renderScale));
        }
    }
}

bool CanvasTileLayer::startsNewTileSet(const CanvasTileScene& next) const {
    const CanvasTileScene& shown = content_.scene;
    return next.renderScale != shown.renderScale || next.pageOrigin != shown.pageOrigin ||
           next.pages != shown.pages || next.workspaceRoot != shown.workspaceRoot;
}

void CanvasTileLayer::startTileSet(bool scaleChanged) {
    if (scaleChanged && deviceScale_) {
        ScaledBackdrop shown{content_.scene.renderScale, content_.scene.pageOrigin, *deviceScale_, {}};
        for (const CanvasTileIndex tile : canvasTilesMeeting(lastExposed_, *deviceScale_)) {
            if (const QImage* image = cache_.find(tile); image != nullptr && !cache_.isStale(tile)) {
                shown.tiles.emplace_back(tile, *image);
            }
        }
        // Further changes of one gesture keep showing the tiles of the scale it started from.
        if (!shown.tiles.empty()) {
            scaledBackdrop_ = std::move(shown);
        }
        scaleChangedAt_ = scaledBackdrop_ ? std::optional(clock_()) : std::nullopt;
    } else {
        scaledBackdrop_.reset();
        scaleChangedAt_.reset();
    }
    firstFrame_.reset();
    tileCost_.reset();
    cache_.clear();
    setByteBudget(byteBudget_);
}

void CanvasTileLayer::invalidate(const QRectF& drawingArea) {
    if (drawingArea.isEmpty()) {
        return;
    }
    sceneChangedAt_ = clock_();
    if (!redrawFirstFrame(drawingArea)) {
        dropFirstFrame();
    }
    if (deviceScale_) {
        cache_.markStale(drawingArea.translated(content_.scene.pageOrigin), *deviceScale_);
    }
}

std::optional<std::chrono::nanoseconds> CanvasTileLayer::settleRemaining() const {
    if (scaleChangedAt_) {
        const std::chrono::nanoseconds left = canvasZoomSettleDelay - (clock_() - *scaleChangedAt_);
        return std::max(left, std::chrono::nanoseconds(0));
    }
    if (tilesWaitBehindFirstFrame(lastExposed_)) {
        const std::chrono::nanoseconds left = canvasTileRestDelay - (clock_() - sceneChangedAt_);
        return std::max(left, std::chrono::nanoseconds(0));
    }
    return std::nullopt;
}

bool CanvasTileLayer::tilesWaitBehindFirstFrame(const QRectF& exposed) const {
    return firstFrameCovers(exposed) && tileCost_ && *tileCost_ > canvasTileSliceBudget;
}

bool CanvasTileLayer::isSettling() const {
    return scaleChangedAt_ && clock_() - *scaleChangedAt_ < canvasZoomSettleDelay;
}

bool CanvasTileLayer::canTile(const QPainter& painter, double deviceScale, std::size_t visibleTiles) const {
    // Tiles are blitted unscaled: the painter must map points to whole device pixels by the device scale.
    return mapsToWholePixels(painter, deviceScale) &&
           static_cast<std::int64_t>(visibleTiles) * canvasTileBytes <= cache_.byteBudget();
}

void CanvasTileLayer::paint(QPainter& painter, const QRectF& exposed, const QColor& backdrop) {
    const double deviceScale = deviceScaleOf(painter);
    const std::vector<CanvasTileIndex> visible = canvasTilesMeeting(exposed, deviceScale);
    hasPendingWork_ = false;
    if (!canTile(painter, deviceScale, visible.size())) {
        if (awaitsScene_) {
            // The commands are not those of the scale shown.
            painter.fillRect(exposed, backdrop);
            paintScaledBackdrop(painter, exposed);
            hasPendingWork_ = true;
            countFrame(false);
            return;
        }
        paintDirectly(painter, exposed, deviceScale);
        countFrame(true);
        return;
    }
    if (deviceScale_ != deviceScale) {
        cache_.clear();
        scaledBackdrop_.reset();
        firstFrame_.reset();
        scaleChangedAt_.reset();
        setByteBudget(byteBudget_);
        deviceScale_ = deviceScale;
    }
    lastExposed_ = exposed;
    const auto isReady = [this](CanvasTileIndex tile) {
        return cache_.find(tile) != nullptr && !cache_.isStale(tile);
    };
    if (isSettling() || awaitsScene_) {
        hasPendingWork_ = true;
    } else if (std::exchange(drawsFirstFrameStraight_, false) && content_.scene.document != nullptr &&
               !std::all_of(visible.begin(), visible.end(), isReady) &&
               paintFirstFrame(painter, exposed, deviceScale)) {
        // The tiles render on the frames that follow, the first frame standing in for them meanwhile.
        hasPendingWork_ = true;
        countFrame(true);
        return;
    } else if (tilesWaitBehindFirstFrame(exposed) && clock_() - sceneChangedAt_ < canvasTileRestDelay) {
        // The first frame shows the scene whole; a tile now would hold up the next key by more than a frame.
        hasPendingWork_ = true;
    } else {
        scaleChangedAt_.reset();
        hasPendingWork_ = !renderSlice(visible, firstFrameCovers(exposed));
    }
    blitTiles(painter, visible, backdrop);
    const bool visibleComplete = std::all_of(visible.begin(), visible.end(), isReady);
    const bool standInCoversAll = firstFrameCovers(exposed);
    countFrame(!awaitsScene_ && !isSettling() && (visibleComplete || standInCoversAll));
    if (visibleComplete) {
        dropFirstFrame();
    }
    if (visibleComplete && scaledBackdrop_ && !scaleChangedAt_) {
        scaledBackdrop_.reset();
        setByteBudget(byteBudget_);
    }
}

bool CanvasTileLayer::renderSlice(const std::vector<CanvasTileIndex>& order, bool inBands) {
    const std::chrono::steady_clock::time_point start = clock_();
    std::chrono::steady_clock::duration elapsed{};
    int rendered = 0;
    bool complete = true;
    const auto isReady = [this](CanvasTileIndex tile) {
        return cache_.contains(tile) && !cache_.isStale(tile);
    };
    for (const CanvasTileIndex tile : order) {
        if (cache_.find(tile) != nullptr && !cache_.isStale(tile)) {
            continue;
        }
        // A step starts only while one costing the mean of this slice's steps so far still fits the budget,
        // so the frame's rendering ends within it rather than a step past it; the first always renders.
        while (complete && !isReady(tile)) {
            if (rendered > 0 && elapsed + elapsed / rendered > canvasTileSliceBudget) {
                complete = false;
                break;
            }
            const std::chrono::steady_clock::duration before = clock_() - start;
            if (inBands) {
                renderNextBand(tile);
            } else {
                cache_.insert(tile, renderedTile(tile));
            }
            ++rendered;
            elapsed = clock_() - start;
            tileCost_ = elapsed - before;
            if (!cache_.contains(tile)) {
                complete = false; // beyond the budget, it stays missing
            }
        }
    }
    return complete;
}

void CanvasTileLayer::renderNextBand(CanvasTileIndex tile) {
    QRect stale = cache_.staleArea(tile);
    QRect unrendered = cache_.unrenderedArea(tile);
    QImage image = cache_.take(tile);
    if (image.isNull()) {
        image = renderer_.transparentTile(*deviceScale_);
        stale = image.rect();
        unrendered = image.rect();
    }
    // Down from the top of the stale pixels; what lies below the band stays stale, or unrendered.
    const QRect band(stale.left(), stale.top(), stale.width(), std::min(stale.height(), canvasTileBandRows));
    const auto below = [&band](const QRect& area) {
        return area & QRect(area.left(), band.bottom() + 1, area.width(), area.height());
    };
    const QRect staleLeft = below(stale);
    renderer_.renderArea(image, band, content_, tile, *deviceScale_, caches_, staleLeft.isEmpty());
    cache_.insert(tile, std::move(image), staleLeft, below(unrendered));
}

QImage CanvasTileLayer::renderedTile(CanvasTileIndex tile) {
    const QRect stale = cache_.staleArea(tile);
    if (stale.isEmpty()) {
        return renderer_.render(content_, tile, *deviceScale_, caches_);
    }
    // A change under part of the tile leaves the rest of its pixels as they are.
    QImage image = cache_.take(tile);
    renderer_.renderArea(image, stale, content_, tile, *deviceScale_, caches_);
    return image;
}

void CanvasTileLayer::blitTiles(QPainter& painter, const std::vector<CanvasTileIndex>& tiles,
                                const QColor& backdrop) {
    std::vector<PlacedTileImage> whole;
    whole.reserve(tiles.size());
    for (const CanvasTileIndex tile : tiles) {
        const QImage* image = cache_.find(tile);
        const QRect unrendered = cache_.unrenderedArea(tile);
        // A stale tile shows its old pixels until it renders again, unless the first frame shows newer ones.
        if (image != nullptr && unrendered.isEmpty() && !(firstFrame_ && cache_.isStale(tile))) {
            whole.push_back({canvasTileRect(tile, *deviceScale_).topLeft(), image});
        } else {
            blitUnfinishedTile(painter, tile, image, unrendered, backdrop);
        }
    }
    // The tiles' areas do not overlap, so the order they go down in leaves the same pixels.
    drawTilesInRowParts(painter, whole, blitRunner_);
}

void CanvasTileLayer::blitUnfinishedTile(QPainter& painter, CanvasTileIndex tile, const QImage* image,
                                         const QRect& unrendered, const QColor& backdrop) {
    const QRectF area = canvasTileRect(tile, *deviceScale_);
    if (paintFirstFrameStandIn(painter, area, backdrop)) {
        return;
    }
    // What has no pixels yet shows as a missing tile does.
    const double ratio = *deviceScale_;
    const QRectF missing = image == nullptr ? area
                                            : QRectF(area.topLeft() + QPointF(unrendered.topLeft()) / ratio,
                                                     QSizeF(unrendered.size()) / ratio);
    painter.fillRect(missing, backdrop);
    paintScaledBackdrop(painter, missing);
    if (image != nullptr) {
        painter.drawImage(area.topLeft(), *image);
    }
}

void CanvasTileLayer::paintScaledBackdrop(QPainter& painter, const QRectF& area) const {
    if (!scaledBackdrop_) {
        return;
    }
    // A surface point of the old scale lies at the same page point on the new surface.
    const double factor = content_.scene.renderScale / scaledBackdrop_->renderScale;
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    // Nearest pixels: a gesture repaints the whole view every frame, and filtering it costs several times
    // the frame budget; the settled scale renders sharp tiles again.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const auto& [tile, image] : scaledBackdrop_->tiles) {
        const QRectF old = canvasTileRect(tile, scaledBackdrop_->deviceScale);
        const QPointF topLeft =
            content_.scene.pageOrigin + (old.topLeft() - scaledBackdrop_->pageOrigin) * factor;
        const QRectF target(topLeft, old.size() * factor);
        if (target.intersects(area)) {
            painter.drawImage(target, image);
        }
    }
    painter.restore();
}

void CanvasTileLayer::paintDirectly(QPainter& painter, const QRectF& exposed, double deviceScale) {
    const QRectF drawingArea = exposed.translated(-content_.scene.pageOrigin);
    if (mapsToWholePixels(painter, deviceScale) && paintAsOneLayer(painter, exposed, deviceScale)) {
        return;
    }
    painter.save();
    painter.translate(content_.scene.pageOrigin);
    painter.setClipRect(drawingArea, Qt::IntersectClip);
    // As the tiles are drawn, so that both draw the same pixels.
    painter.setRenderHint(QPainter::Antialiasing);
    paintTileContent(painter, content_, drawingArea, deviceScale, caches_);
    painter.restore();
}

bool CanvasTileLayer::paintAsOneLayer(QPainter& painter, const QRectF& exposed, double deviceScale) {
    if (painter.deviceTransform().mapRect(exposed).toAlignedRect().isEmpty()) {
        return true;
    }
    const std::optional<StraightLayer> layer = straightLayer(painter, exposed, deviceScale);
    if (!layer) {
        return false;
    }
    painter.drawImage(layer->origin, layer->image);
    return true;
}

std::optional<CanvasTileLayer::StraightLayer>
CanvasTileLayer::straightLayer(const QPainter& painter, const QRectF& exposed, double deviceScale) {
    const QRect pixels = painter.deviceTransform().mapRect(exposed).toAlignedRect();
    if (pixels.isEmpty()) {
        return std::nullopt;
    }
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) {
        return std::nullopt;
    }
    layer.fill(Qt::transparent);
    layer.setDevicePixelRatio(deviceScale);
    // The surface point at the layer's first pixel, a whole number of device pixels from the surface's origin
    // as a tile's is.
    const QPointF layerOrigin = painter.deviceTransform().inverted().map(QPointF(pixels.topLeft()));
    paintStraight(layer, layerOrigin, exposed.translated(-content_.scene.pageOrigin));
    return StraightLayer{std::move(layer), layerOrigin};
}

void CanvasTileLayer::paintStraight(QImage& image, QPointF origin, const QRectF& drawingArea) {
    QPainter painter(&image);
    painter.translate(-origin);
    painter.translate(content_.scene.pageOrigin);
    painter.setClipRect(drawingArea);
    painter.setRenderHint(QPainter::Antialiasing);
    straightDrawnCommandCount_ +=
        paintTileContent(painter, content_, drawingArea, image.devicePixelRatio(), caches_);
}

bool CanvasTileLayer::paintFirstFrame(QPainter& painter, const QRectF& exposed, double deviceScale) {
    std::optional<StraightLayer> layer = straightLayer(painter, exposed, deviceScale);
    if (!layer) {
        return false;
    }
    painter.drawImage(layer->origin, layer->image);
    firstFrame_ = std::move(layer);
    setByteBudget(byteBudget_);
    sceneChangedAt_ = clock_();
    return true;
}

bool CanvasTileLayer::firstFrameCovers(const QRectF& exposed) const {
    return firstFrame_ &&
           QRectF(firstFrame_->origin, firstFrame_->image.deviceIndependentSize()).contains(exposed);
}

bool CanvasTileLayer::redrawFirstFrame(const QRectF& drawingArea) {
    if (!firstFrame_) {
        return false;
    }
    QImage& image = firstFrame_->image;
    const QPointF origin = firstFrame_->origin;
    const QRectF shown(origin, image.deviceIndependentSize());
    const QRectF changed = drawingArea.translated(content_.scene.pageOrigin) & shown;
    if (changed.isEmpty()) {
        return true;
    }
    // A change over much of the view costs what the tiles do, which then take over at their own pace.
    if (changed.width() * changed.height() > shown.width() * shown.height() / 4) {
        return false;
    }
    const double ratio = image.devicePixelRatio();
    // Grown to whole pixels, as a stale tile's area is, and cleared first, as a tile's pixels are.
    const QRect pixels = clearedPixels(
        image, QRectF((changed.topLeft() - origin) * ratio, changed.size() * ratio).toAlignedRect());
    paintStraight(image, origin,
                  QRectF(origin + QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio)
                      .translated(-content_.scene.pageOrigin));
    return true;
}

void CanvasTileLayer::countFrame(bool showedScene) {
    lastFrameShowedScene_ = showedScene;
    if (showedScene) {
        ++completeFrameCount_;
    }
}

void CanvasTileLayer::dropFirstFrame() {
    if (firstFrame_) {
        firstFrame_.reset();
        setByteBudget(byteBudget_);
    }
}

bool CanvasTileLayer::paintFirstFrameStandIn(QPainter& painter, const QRectF& area,
                                             const QColor& backdrop) const {
    if (!firstFrame_) {
        return false;
    }
    const QRectF drawn(firstFrame_->origin, firstFrame_->image.deviceIndependentSize());
    // Laid over the backdrop where it reaches, as the tile would be; a part it does not reach waits in the
    // backdrop colour.
    QRegion waiting = QRegion(area.toAlignedRect()).subtracted(QRegion(drawn.toAlignedRect()));
    for (const QRect& part : waiting) {
        painter.fillRect(QRectF(part) & area, backdrop);
    }
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.drawImage(firstFrame_->origin, firstFrame_->image);
    painter.restore();
    return true;
}

std::int64_t CanvasTileLayer::heldStandInBytes() const {
    std::int64_t held = firstFrame_ ? firstFrame_->image.sizeInBytes() : 0;
    if (scaledBackdrop_) {
        for (const auto& [tile, image] : scaledBackdrop_->tiles) {
            held += image.sizeInBytes();
        }
    }
    return held;
}

} // namespace zentik
