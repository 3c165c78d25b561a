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

// A band this many device rows tall keeps every fill of a vertical bar under the engine's threshold: a row
// of the bar is one span of a gradient, a line down the band one span a row, and a line across it as many
// spans as the bar is wide.
constexpr int bandRows = 32;

// Calls `draw` with each band of a picture of `pixels`, top to bottom. A bar is cut across its length only:
// a line cut along it is rasterised anew from the cut and may differ at its end by a shade.
template <typename Draw> void forEachBand(const QSize& pixels, Draw&& draw) {
    for (int top = 0; top < pixels.height(); top += bandRows) {
        draw(QRect(0, top, pixels.width(), std::min(bandRows, pixels.height() - top)));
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
// the picture onto the widget band by band, as the widget's clip may split every row into several spans.
void BandedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const qreal ratio = painter->device()->devicePixelRatioF();
    // A horizontal bar is a few rows tall: cut into bands it stays whole, and cut along it would change it.
    if (control != CC_ScrollBar || slider == nullptr || slider->orientation != Qt::Vertical ||
        option->rect.isEmpty() || !startsOnWholeDevicePixels(*painter, option->rect.topLeft(), ratio)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QImage& picture = barPicture(*slider, widget, ratio);
    const QPoint origin = option->rect.topLeft();
    forEachBand(picture.size(), [&](const QRect& band) {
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
    forEachBand(pixels, [&](const QRect& band) {
        QImage part(picture.scanLine(band.top()) + band.left() * sizeof(QRgb), band.width(), band.height(),
                    picture.bytesPerLine(), picture.format());
        part.setDevicePixelRatio(ratio);
        QPainter partPainter(&part);
        partPainter.translate(-bar.left() - band.left() / ratio, -bar.top() - band.top() / ratio);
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
