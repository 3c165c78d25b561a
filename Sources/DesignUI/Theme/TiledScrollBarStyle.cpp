#include "DesignUI/Theme/TiledScrollBarStyle.hpp"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// A tile this many device pixels on a side keeps every fill under the engine's threshold: a row of the bar
// is one span of a gradient, a line across the tile one span a pixel.
constexpr int tileSide = 32;

// Calls `draw` with each tile of a picture of `pixels`, left to right, top to bottom.
template <typename Draw> void forEachTile(const QSize& pixels, Draw&& draw) {
    for (int top = 0; top < pixels.height(); top += tileSide) {
        for (int left = 0; left < pixels.width(); left += tileSide) {
            draw(QRect(left, top, std::min(tileSide, pixels.width() - left),
                       std::min(tileSide, pixels.height() - top)));
        }
    }
}

// Whether `point` falls on a device pixel's corner with the painter only moving and scaling by the device's
// ratio: only there is a picture of the bar, placed unscaled, the drawing's own pixels.
bool startsOnWholeDevicePixels(const QPainter& painter, QPoint point, qreal ratio) {
    const QTransform toDevice = painter.deviceTransform();
    const QPointF origin = toDevice.map(QPointF(point));
    return toDevice.type() <= QTransform::TxScale && toDevice.m11() == ratio && toDevice.m22() == ratio &&
           origin.x() == std::round(origin.x()) && origin.y() == std::round(origin.y());
}

} // namespace

TiledScrollBarStyle::TiledScrollBarStyle(QObject* owner)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
    setParent(owner);
}

bool TiledScrollBarStyle::DrawnBar::shows(const QStyleOptionSlider& option, const QWidget* widget,
                                          qreal ratio) const {
    const QStyleOptionSlider& kept = this->option;
    return this->widget == widget && this->ratio == ratio && kept.rect.size() == option.rect.size() &&
           kept.state == option.state && kept.direction == option.direction &&
           kept.palette.cacheKey() == option.palette.cacheKey() && kept.subControls == option.subControls &&
           kept.activeSubControls == option.activeSubControls && kept.orientation == option.orientation &&
           kept.minimum == option.minimum && kept.maximum == option.maximum &&
           kept.sliderPosition == option.sliderPosition && kept.sliderValue == option.sliderValue &&
           kept.singleStep == option.singleStep && kept.pageStep == option.pageStep &&
           kept.upsideDown == option.upsideDown;
}

// The bar is drawn into a picture of its own, tile by tile (each tile a view of the picture's pixels), and
// the picture onto the widget tile by tile, as the widget's clip may split every row into several spans.
void TiledScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                             QPainter* painter, const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const qreal ratio = painter->device()->devicePixelRatioF();
    if (control != CC_ScrollBar || slider == nullptr || option->rect.isEmpty() ||
        !startsOnWholeDevicePixels(*painter, option->rect.topLeft(), ratio)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QImage& picture = barPicture(*slider, widget, ratio);
    const QPoint origin = option->rect.topLeft();
    forEachTile(picture.size(), [&](const QRect& tile) {
        painter->drawImage(QRectF(origin.x() + tile.left() / ratio, origin.y() + tile.top() / ratio,
                                  tile.width() / ratio, tile.height() / ratio),
                           picture, QRectF(tile));
    });
}

// A window paints its bars several times while it opens, mostly unchanged: the last picture of each bar is
// kept.
const QImage& TiledScrollBarStyle::barPicture(const QStyleOptionSlider& option, const QWidget* widget,
                                              qreal ratio) const {
    const auto kept = std::find_if(drawnBars_.begin(), drawnBars_.end(),
                                   [&](const DrawnBar& bar) { return bar.widget == widget; });
    if (kept != drawnBars_.end() && kept->shows(option, widget, ratio)) {
        return kept->picture;
    }
    const QRect bar = option.rect;
    const QSize pixels(static_cast<int>(std::ceil(bar.width() * ratio)),
                       static_cast<int>(std::ceil(bar.height() * ratio)));
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    forEachTile(pixels, [&](const QRect& tile) {
        QImage part(picture.scanLine(tile.top()) + tile.left() * sizeof(QRgb), tile.width(), tile.height(),
                    picture.bytesPerLine(), picture.format());
        part.setDevicePixelRatio(ratio);
        QPainter partPainter(&part);
        partPainter.translate(-bar.left() - tile.left() / ratio, -bar.top() - tile.top() / ratio);
        QProxyStyle::drawComplexControl(CC_ScrollBar, &option, &partPainter, widget);
    });
    DrawnBar drawn{widget, ratio, option, std::move(picture)};
    if (kept != drawnBars_.end()) {
        *kept = std::move(drawn);
        return kept->picture;
    }
    return drawnBars_.emplace_back(std::move(drawn)).picture;
}

void drawScrollBarsInTiles(QAbstractScrollArea& area) {
    auto* style = new TiledScrollBarStyle(&area);
    area.verticalScrollBar()->setStyle(style);
    area.horizontalScrollBar()->setStyle(style);
}

} // namespace zentik
