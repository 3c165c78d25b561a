/*
 * Draws an easing curve with two round handles and turns drags of those handles into new easings
 * handed to two callbacks. The mouse handlers leave easing_ alone and only setEasing writes it, so
 * the picture follows a drag only when the receiver of a preview passes the easing back. Painting,
 * hit testing and dragging all take their geometry from plotRect, which keeps them in agreement at
 * any widget width. dragged_ holds the grabbed handle from press to release and decides whether
 * moves and releases are handled here or go to QWidget.
 */
#include "DesignUI/Inspector/BezierCurveEditor.hpp"

#include "DesignAnimation/AnimationResolver.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace zentik {

namespace {

constexpr qreal curveBackgroundRadius = 6;
constexpr double curveBackgroundOpacity = 0.35;
constexpr double curveOutlineOpacity = 0.25;
constexpr double curveDiagonalOpacity = 0.18;
constexpr double curveArmOpacity = 0.35;
constexpr qreal curveStrokeWidth = 2.5;
constexpr qreal curveDashLength = 4;
constexpr qreal handleRingWidth = 2;
constexpr qreal handleShadowRadius = 3;
constexpr qreal handleShadowOffset = 1;
constexpr double handleShadowOpacity = 0.18;

// Multiplies the opacity instead of replacing it, so a theme colour that is already translucent
// stays proportionally fainter: 0.5 at 0.35 gives 0.175.
QColor curveColorWithOpacity(SRGBColor color, double opacity) {
    color.opacity *= opacity;
    return toQColor(color);
}

QPointF curveScreenPoint(Point point) {
    return {point.x, point.y};
}

} // namespace

// Both callbacks are called without a test, so each must hold a function; an empty std::function
// would throw on the first press or release.
BezierCurveEditor::BezierCurveEditor(EasingCallback onPreview, EasingCallback onCommit, QWidget* parent)
    : QWidget(parent), onPreview_(std::move(onPreview)), onCommit_(std::move(onCommit)) {
    setFixedHeight(editorHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BezierCurveEditor::setEasing(const AnimationEasing& easing) {
    // An unchanged easing costs no repaint. Neither callback runs from here, so a preview callback
    // can call setEasing without starting a loop.
    if (easing == easing_) {
        return;
    }
    easing_ = easing;
    update();
}

Rect BezierCurveEditor::plotRect() const {
    // Computed from the current size on each call, so there is no cached rectangle to refresh
    // after a resize.
    return bezierPlotRect(Size{static_cast<double>(width()), static_cast<double>(height())});
}

QPointF BezierCurveEditor::handleCentre(BezierHandleIndex handle) const {
    const BezierControlPoints points = bezierPoints(easing_);
    return handle == BezierHandleIndex::first
               ? curveScreenPoint(bezierPlotPoint(plotRect(), points.x1, points.y1))
               : curveScreenPoint(bezierPlotPoint(plotRect(), points.x2, points.y2));
}

void BezierCurveEditor::paintEvent(QPaintEvent* /*event*/) {
    const DesignEditorTheme theme = paletteTheme(palette());
    const SRGBColor secondary = semanticColor(SemanticColor::secondary, theme);
    const QColor accent = toQColor(theme.accent());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), curveBackgroundRadius, curveBackgroundRadius);
    painter.fillPath(background, curveColorWithOpacity(semanticColor(SemanticColor::quaternaryFill, theme),
                                                       curveBackgroundOpacity));
    const Rect plot = plotRect();
    painter.setPen(QPen(curveColorWithOpacity(secondary, curveOutlineOpacity), 1));
    painter.drawRect(QRectF(plot.x, plot.y, plot.width, plot.height));
    paintGuides(painter, plot, toQColor(secondary));
    paintCurve(painter, plot, accent);
    // The second handle on top, as it is hit first.
    paintHandle(painter, handleCentre(BezierHandleIndex::first), accent);
    paintHandle(painter, handleCentre(BezierHandleIndex::second), accent);
}

void BezierCurveEditor::paintGuides(QPainter& painter, const Rect& plot, const QColor& secondary) const {
    const QPointF start = curveScreenPoint(bezierPlotPoint(plot, 0, 0));
    const QPointF end = curveScreenPoint(bezierPlotPoint(plot, 1, 1));
    QColor diagonal = secondary;
    diagonal.setAlphaF(secondary.alphaF() * curveDiagonalOpacity);
    QPen dashed(diagonal, 1);
    // Qt measures dash lengths in pen widths; with this pen of width 1 the dashes and gaps are 4
    // units long, and a wider pen would stretch them.
    dashed.setDashPattern({curveDashLength, curveDashLength});
    painter.setPen(dashed);
    painter.drawLine(start, end);
    QColor arm = secondary;
    arm.setAlphaF(secondary.alphaF() * curveArmOpacity);
    painter.setPen(QPen(arm, 1));
    painter.drawLine(start, handleCentre(BezierHandleIndex::first));
    painter.drawLine(end, handleCentre(BezierHandleIndex::second));
}

void BezierCurveEditor::paintCurve(QPainter& painter, const Rect& plot, const QColor& accent) const {
    const AnimationResolver resolver;
    QPainterPath curve;
    for (int sample = 0; sample < sampleCount; ++sample) {
        // Dividing by sampleCount - 1 makes both ends exact: with 65 samples, sample 0 gives 0,
        // sample 32 gives 0.5 and sample 64 gives 1, joined by 64 straight segments.
        const double progress = static_cast<double>(sample) / (sampleCount - 1);
        const QPointF point =
            curveScreenPoint(bezierPlotPoint(plot, progress, resolver.easedProgress(progress, easing_)));
        if (sample == 0) {
            curve.moveTo(point);
        } else {
            curve.lineTo(point);
        }
    }
    painter.setPen(QPen(accent, curveStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath fills with the current brush and closes an open path to do so, so a brush left on
    // the painter would shade the area between the curve and its chord.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve);
}

void BezierCurveEditor::paintHandle(QPainter& painter, const QPointF& centre, const QColor& accent) const {
    const qreal radius = handleDiameter / 2.0;
    // A soft shadow: rings fading outwards below the handle.
    painter.setPen(Qt::NoPen);
    // Three full discs of radius 8, 9 and 10 are stacked, each with opacity 0.18 / 3 = 0.06. They
    // overlap most near the handle, which makes the shadow densest there; the handle drawn
    // afterwards covers the middle.
    for (int ring = 1; ring <= static_cast<int>(handleShadowRadius); ++ring) {
        QColor shadow(Qt::black);
        shadow.setAlphaF(handleShadowOpacity / handleShadowRadius);
        painter.setBrush(shadow);
        painter.drawEllipse(centre + QPointF(0, handleShadowOffset), radius + ring, radius + ring);
    }
    painter.setBrush(accent);
    painter.setPen(QPen(Qt::white, handleRingWidth));
    // The pen is centred on the ellipse's edge, so the radius is cut by half the ring: 7 - 1 = 6,
    // and the white ring then covers 5 to 7, ending exactly at the handle's diameter.
    painter.drawEllipse(centre, radius - handleRingWidth / 2, radius - handleRingWidth / 2);
}

std::optional<BezierHandleIndex> BezierCurveEditor::handleAt(const QPointF& location) const {
    const qreal radius = handleDiameter / 2.0;
    // The order settles which handle is taken where the two overlap, and has to stay the reverse
    // of the painting order.
    for (const BezierHandleIndex handle : {BezierHandleIndex::second, BezierHandleIndex::first}) {
        const QPointF offset = location - handleCentre(handle);
        // Compares squared distances, which avoids a square root. With radius 7 the limit is 49:
        // an offset of (4, 5) gives 41 and hits, (5, 5) gives 50 and misses.
        if (QPointF::dotProduct(offset, offset) <= radius * radius) {
            return handle;
        }
    }
    return std::nullopt;
}

AnimationEasing BezierCurveEditor::easingWithDraggedHandle(const QPointF& location) const {
    // Dereferences dragged_ unchecked, so callers must have made sure that a handle is held.
    return easingWithHandleAt(easing_, *dragged_, plotRect(), Point{location.x(), location.y()});
}

void BezierCurveEditor::mousePressEvent(QMouseEvent* event) {
    // While a handle is held, a further press of any button goes to QWidget and cannot switch the
    // drag to the other handle.
    if (event->button() != Qt::LeftButton || dragged_) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragged_ = handleAt(event->position());
    if (!dragged_) {
        QWidget::mousePressEvent(event);
        return;
    }
    onPreview_(easingWithDraggedHandle(event->position()));
}

void BezierCurveEditor::mouseMoveEvent(QMouseEvent* event) {
    // Also reached in the middle of a drag after cancelDrag: the remaining moves preview nothing.
    if (!dragged_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    onPreview_(easingWithDraggedHandle(event->position()));
}

void BezierCurveEditor::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button during a drag leaves the handle held; only the left button ends it.
    if (!dragged_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The easing has to be computed before the reset, since it needs dragged_. Resetting before
    // the callback means that code run by the commit already finds the drag over.
    const AnimationEasing committed = easingWithDraggedHandle(event->position());
    dragged_.reset();
    onCommit_(committed);
}

void BezierCurveEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The colours are derived from the palette on every paint, so a repaint is all a theme change
    // needs.
    if (event->type() == QEvent::PaletteChange) {
        update();
    }
}

} // namespace zentik
