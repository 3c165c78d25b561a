/*
 * Draws one timeline row and turns mouse gestures on it into calls to the caller's actions. The
 * name, clip and handle rectangles are worked out afresh from the summary and the scale, so
 * painting and hit testing use the same geometry. A press records which part was hit, and the
 * release turns the distance from the press point into a move, reorder, resize or selection.
 * Gestures leave the summary alone: new timing appears only through setSummary. The scale starts
 * at 1 second over 1 pixel, so setScale has to run before the clip is placed meaningfully.
 */
#include "DesignUI/Inspector/AnimationClipRow.hpp"

#include "DesignUI/Inspector/AnimationTimeText.hpp"
#include "DesignUI/Inspector/TimelineGeometry.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <utility>
#include <variant>

namespace zentik {

namespace {

namespace geometry = timeline_geometry;

// The track begins after the name column and its gap, in the row's coordinates.
constexpr double clipTrackStart = geometry::nameWidth + geometry::nameGap;
constexpr double clipContentPadding = 8;
constexpr double clipContentSpacing = 6;
constexpr double clipCurveWidth = 24;
constexpr double clipCurveHeight = 12;
constexpr double clipCurveLineWidth = 1.3;
constexpr double clipLabelMinimumGap = 2;

QColor whiteAt(double opacity) {
    return toQColor(SRGBColor::white(opacity));
}

QPainterPath clipShape(const QRectF& clip) {
    QPainterPath shape;
    shape.addRoundedRect(clip, geometry::clipRadius, geometry::clipRadius);
    return shape;
}

} // namespace

AnimationClipRow::AnimationClipRow(EditorAnimationSummary summary, AnimationClipRowActions actions,
                                   const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), summary_(std::move(summary)), actions_(std::move(actions)), theme_(theme),
      nameFont_(EditorDesignSystem::Typography::interfaceFont(11, QFont::Medium)),
      titleFont_(EditorDesignSystem::Typography::interfaceFont(10, QFont::DemiBold)),
      durationFont_(EditorDesignSystem::Typography::monospaced(9, QFont::DemiBold)) {
    setFixedHeight(static_cast<int>(geometry::rowHeight));
    setAccessibleName(QString::fromStdString(summary_.targetName));
}

// An equal summary returns early and costs no repaint. The accessible name is derived from the
// summary, so it has to be refreshed here as well as in the constructor.
void AnimationClipRow::setSummary(const EditorAnimationSummary& summary) {
    if (summary == summary_) {
        return;
    }
    summary_ = summary;
    setAccessibleName(QString::fromStdString(summary_.targetName));
    update();
}

void AnimationClipRow::setScale(double totalDuration, double timelineWidth) {
    if (totalDuration == totalDuration_ && timelineWidth == timelineWidth_) {
        return;
    }
    totalDuration_ = totalDuration;
    timelineWidth_ = timelineWidth;
    update();
}

void AnimationClipRow::setHighlight(bool isSelected, bool isTargetSelected) {
    if (isSelected == isSelected_ && isTargetSelected == isTargetSelected_) {
        return;
    }
    isSelected_ = isSelected;
    isTargetSelected_ = isTargetSelected;
    update();
}

void AnimationClipRow::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    update();
}

QRectF AnimationClipRow::nameRect() const {
    return {0, 0, geometry::nameWidth, geometry::rowHeight};
}

// The span's x is measured from the start of the track, so clipTrackStart shifts it into the row's
// coordinates. Vertically the clip is centred in the row.
QRectF AnimationClipRow::clipRect() const {
    const geometry::ClipSpan span =
        geometry::clipSpan(summary_.delay, summary_.duration, totalDuration_, timelineWidth_);
    return {clipTrackStart + span.x, (geometry::rowHeight - geometry::clipHeight) / 2, span.drawnWidth,
            geometry::clipHeight};
}

// The strip ends flush with the clip's trailing edge. QRectF::right() is x plus width, without the
// one pixel offset of the integer QRect.
QRectF AnimationClipRow::handleRect() const {
    const QRectF clip = clipRect();
    return {clip.right() - geometry::handleWidth, clip.top() + geometry::handleInset, geometry::handleWidth,
            clip.height() - 2 * geometry::handleInset};
}

// Centred on the drawn strip rather than aligned with the clip's edge, so the extra width is split
// evenly and part of it reaches past the end of the clip. It also takes the clip's full height,
// without the strip's inset.
QRectF AnimationClipRow::handleHitRect() const {
    const QRectF clip = clipRect();
    const double centre = handleRect().center().x();
    return {centre - geometry::handleHitWidth / 2, clip.top(), geometry::handleHitWidth, clip.height()};
}

QSize AnimationClipRow::sizeHint() const {
    return {static_cast<int>(clipTrackStart + timelineWidth_), static_cast<int>(geometry::rowHeight)};
}

// Paints back to front: name, clip fill, clip content, outline, handle. The handle comes last so
// that neither the outline nor the title can cover it.
void AnimationClipRow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(nameFont_);
    painter.setPen(toQColor(theme_.strongForeground()));
    const QRectF name = nameRect();
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(QString::fromStdString(summary_.targetName),
                                                      Qt::ElideRight, static_cast<int>(name.width())));

    const QRectF clip = clipRect();
    QColor fill = toQColor(theme_.accent());
    fill.setAlphaF(isSelected_ ? 0.95 : 0.62);
    const QPainterPath shape = clipShape(clip);
    painter.fillPath(shape, fill);
    paintClipContent(painter, clip);
    // A selected animation takes precedence, so a row whose animation and target are both selected
    // gets only the stronger outline. A pen is centred on its path, hence the inset of half its
    // width: 1 for the 2 wide pen and 0.5 for the 1 wide pen keep the stroke inside the clip.
    if (isSelected_) {
        painter.strokePath(clipShape(clip.adjusted(1, 1, -1, -1)), QPen(whiteAt(0.95), 2));
    } else if (isTargetSelected_) {
        painter.strokePath(clipShape(clip.adjusted(0.5, 0.5, -0.5, -0.5)), QPen(whiteAt(0.48), 1));
    }
    painter.fillRect(handleRect(), whiteAt(0.78));
}

// Draws the small easing curve, then the duration if there is room for it, then the title in what
// is left between them. The save and restore pair keeps the narrower clip region set here from
// cutting off the outline and handle that paintEvent draws afterwards.
void AnimationClipRow::paintClipContent(QPainter& painter, const QRectF& clip) const {
    painter.save();
    const QRectF content = clip.adjusted(clipContentPadding, 0, -clipContentPadding, 0);
    painter.setClipRect(content);
    const Rect curveBox{content.left(), clip.center().y() - clipCurveHeight / 2, clipCurveWidth,
                        clipCurveHeight};
    QPainterPath curve;
    for (const Point& point : geometry::miniEasingCurvePoints(summary_.timing.easing, curveBox)) {
        if (curve.elementCount() == 0) {
            curve.moveTo(point.x, point.y);
        } else {
            curve.lineTo(point.x, point.y);
        }
    }
    painter.strokePath(curve,
                       QPen(whiteAt(0.85), clipCurveLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));

    // The title may run to the content's right edge unless the duration label takes space from it.
    // With the edge at 200 and a label 30 wide, the title must end at 200 - 30 - 2 = 168.
    double titleRight = content.right();
    const geometry::ClipSpan span =
        geometry::clipSpan(summary_.delay, summary_.duration, totalDuration_, timelineWidth_);
    if (span.showsDurationLabel) {
        painter.setFont(durationFont_);
        painter.setPen(whiteAt(0.86));
        const QString duration = secondsText(summary_.duration, 1);
        const double labelWidth = painter.fontMetrics().horizontalAdvance(duration);
        painter.drawText(QRectF(content.right() - labelWidth, clip.top(), labelWidth, clip.height()),
                         Qt::AlignRight | Qt::AlignVCenter, duration);
        titleRight = content.right() - labelWidth - clipLabelMinimumGap;
    }
    painter.setFont(titleFont_);
    painter.setPen(Qt::white);
    const double titleLeft = curveBox.maxX() + clipContentSpacing;
    // On a short clip the title's start can lie beyond its end, so the width is held at zero. With
    // content starting at 100 the title starts at 100 + 24 + 6 = 130; if it had to end at 120, the
    // width would be 0 instead of -10.
    const QRectF title(titleLeft, clip.top(), std::max(0.0, titleRight - titleLeft), clip.height());
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(QString::fromStdString(summary_.effectTitle),
                                                      Qt::ElideRight, static_cast<int>(title.width())));
    painter.restore();
}

// A left press is not passed to QWidget, whose handler would ignore the event; keeping it accepted
// is what brings the following moves and the release to this row. Only a press on the body selects
// at once: the handle does not select, and the rest of the row waits for the release.
void AnimationClipRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressPosition_ = event->position();
    // The handle lies over the clip's body and wins.
    if (handleHitRect().contains(pressPosition_)) {
        press_ = Press::handle;
    } else if (clipRect().contains(pressPosition_)) {
        press_ = Press::body;
        actions_.onSelect();
    } else {
        press_ = Press::row;
    }
}

// Repeats the selection on each move of a body drag, so onSelect has to tolerate many calls in a
// row.
void AnimationClipRow::mouseMoveEvent(QMouseEvent* event) {
    if (press_ == Press::body && (event->buttons() & Qt::LeftButton) != 0) {
        actions_.onSelect();
    }
}

void AnimationClipRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || press_ == Press::none) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The press is cleared before any action runs, so an action that leads back into this row
    // finds no gesture pending. A release without a recorded left press has already gone to
    // QWidget above.
    const Press press = std::exchange(press_, Press::none);
    const QPointF translation = event->position() - pressPosition_;
    switch (press) {
    case Press::body:
        finishBodyDrag(translation);
        break;
    case Press::handle:
        // The distance is measured from the press point, not from the clip's edge, so catching the
        // handle off centre adds no jump to the duration.
        actions_.onResize(
            geometry::clipResizeDuration(translation.x(), summary_.duration, totalDuration_, timelineWidth_));
        break;
    case Press::row:
        // Releasing outside the row cancels the click.
        if (rect().contains(event->position().toPoint())) {
            actions_.onSelect();
        }
        break;
    case Press::none:
        break;
    }
}

// Also reached by a plain click on the body, with a translation of zero. The delay and scale used
// are those held at release, so a summary that arrived during the drag counts. The result is
// either a reorder or a move; std::get would throw if a third alternative were added without a
// branch here.
void AnimationClipRow::finishBodyDrag(QPointF translation) {
    const geometry::ClipDragResult result = geometry::clipBodyDragResult(
        {translation.x(), translation.y()}, summary_.delay, totalDuration_, timelineWidth_);
    if (const auto* reorder = std::get_if<geometry::ReorderStep>(&result)) {
        actions_.onReorder(reorder->step);
    } else {
        actions_.onMove(std::get<geometry::MoveToDelay>(result).delay);
    }
}

} // namespace zentik
