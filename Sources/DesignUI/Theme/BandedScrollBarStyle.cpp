#include "DesignUI/Theme/BandedScrollBarStyle.hpp"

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

// Qt's raster engine hands a fill of 96 spans or more to its thread pool and waits for it. Bands of the bar's
// rows keep each fill under that: a gradient or a rectangle is one span a row, a line scaled past one pixel a
// few. A line one pixel wide, at a ratio of 1, is a span a pixel, but with a clip on the painter the engine
// strokes it on this thread.
int drawnBandRows(qreal ratio) {
    return ratio == 1 ? 64 : 32;
}

// The picture is placed band by band too, as the widget's clip may split every row into several spans.
constexpr int placedBandRows = 32;

// Calls `draw` with each band of `rows` rows of a picture of `pixels`, top to bottom. A picture is cut
// between rows only: a line cut between columns is rasterised anew from the cut and may differ at its ends by
// a shade.
template <typename Draw> void forEachBand(const QSize& pixels, int rows, Draw&& draw) {
    for (int top = 0; top < pixels.height(); top += rows) {
        draw(QRect(0, top, pixels.width(), std::min(rows, pixels.height() - top)));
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

BandedScrollBarStyle::BandedScrollBarStyle(QObject* owner)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
    setParent(owner);
}

bool BandedScrollBarStyle::DrawnBar::shows(const QStyleOptionSlider& option, const QWidget* widget,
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

// The bar is drawn into a picture of its own, band by band (each band a view of the picture's rows), and
// the picture placed on the widget band by band.
void BandedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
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
    forEachBand(picture.size(), placedBandRows, [&](const QRect& band) {
        painter->drawImage(QRectF(origin.x() + band.left() / ratio, origin.y() + band.top() / ratio,
                                  band.width() / ratio, band.height() / ratio),
                           picture, QRectF(band));
    });
}

// A window paints its bars several times while it opens, mostly unchanged: the last picture of each bar is
// kept.
const QImage& BandedScrollBarStyle::barPicture(const QStyleOptionSlider& option, const QWidget* widget,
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
    forEachBand(pixels, drawnBandRows(ratio), [&](const QRect& band) {
        QImage part(picture.scanLine(band.top()) + band.left() * sizeof(QRgb), band.width(), band.height(),
                    picture.bytesPerLine(), picture.format());
        part.setDevicePixelRatio(ratio);
        QPainter partPainter(&part);
        partPainter.translate(-bar.left() - band.left() / ratio, -bar.top() - band.top() / ratio);
        // Wider than the picture by a point, the clip takes no pixel away (see drawnBandRows).
        partPainter.setClipRect(bar.adjusted(-1, -1, 1, 1));
        QProxyStyle::drawComplexControl(CC_ScrollBar, &option, &partPainter, widget);
    });
    DrawnBar drawn{widget, ratio, option, std::move(picture)};
    if (kept != drawnBars_.end()) {
        *kept = std::move(drawn);
        return kept->picture;
    }
    return drawnBars_.emplace_back(std::move(drawn)).picture;
}

void drawScrollBarsInBands(QAbstractScrollArea& area) {
    auto* style = new BandedScrollBarStyle(&area);
    area.verticalScrollBar()->setStyle(style);
    area.horizontalScrollBar()->setStyle(style);
}

} // namespace zentik
