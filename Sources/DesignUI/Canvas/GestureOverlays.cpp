/*
 * Paints the gesture overlays with QPainter, each from the values it holds, keeping nothing
 * between paints. The framed overlays share one path: a fill and a dashed stroke whose sizes are
 * fixed in view pixels. Positions are expected at the render scale already, except in the drop
 * overlay, which gets scaled rectangles from the geometry helpers. The helpers that change render
 * hints save and restore the painter, so overlays can be painted one after another without
 * affecting each other.
 */
#include "DesignUI/Canvas/GestureOverlays.hpp"

#include "DesignUI/Canvas/GestureOverlayGeometry.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "Platform/EnumText.hpp"

#include <QPainter>
#include <QPainterPath>

namespace zentik {

namespace {

// Each stroke lists width, dash and gap in view pixels, not in the pen widths Qt expects;
// dashedPen converts them.
constexpr DashedStroke selectionStroke{2, 7, 4};
constexpr DashedStroke groupStroke{2, 8, 4};
constexpr DashedStroke marqueeStroke{1.5, 5, 3};
constexpr DashedStroke creationStroke{1.5, 6, 4};
constexpr DashedStroke dropStroke{2, 8, 5};

constexpr double selectionFillOpacity = 0.08;
constexpr double groupFillOpacity = 0.06;
constexpr double marqueeFillOpacity = 0.12;
constexpr double ellipseCreationFillOpacity = 0.12;
constexpr double creationFillOpacity = 0.10;
constexpr double dropHighlightFillOpacity = 0.05;
constexpr double dropHighlightStrokeOpacity = 0.85;
constexpr double guideOpacity = 0.9;
constexpr double guideThickness = 1;
constexpr double handleDotDiameter = 10;
constexpr double handleDotRing = 1;
constexpr double insertionGlowOpacity = 0.45;
constexpr double insertionGlowRadius = 4;

// Multiplies the colour's own alpha instead of replacing it, so an accent that is half transparent
// with opacity 0.08 ends at 0.04.
QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QColor orange(double opacity = 1) {
    return withOpacity(toQColor(named_colors::orange), opacity);
}

QRectF toQRect(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// Lets rectangle and ellipse overlays share the same fill, stroke and finiteness test in
// paintFramed.
enum class OverlayShape { rectangle, ellipse };

// The fill first, the stroke on top of it.
void paintFramed(QPainter& painter, const Rect& frame, OverlayShape shape, const QColor& fill,
                 const QPen& pen) {
    if (!frame.isFinite()) {
        return;
    }
    QPainterPath path;
    if (shape == OverlayShape::ellipse) {
        path.addEllipse(toQRect(frame));
    } else {
        path.addRect(toQRect(frame));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, fill);
    painter.strokePath(path, pen);
    painter.restore();
}

// The ring lies inside the dot, so the whole dot is the dot diameter wide.
void paintHandleDot(QPainter& painter, Point anchor, const QColor& accent) {
    const QPointF centre(anchor.x, anchor.y);
    const double radius = handleDotDiameter / 2;
    QPainterPath dot;
    dot.addEllipse(centre, radius, radius);
    QPainterPath ringLine;
    // A stroke spreads evenly to both sides of its path, so the path is pulled in by half the
    // ring: radius 4.5 with a 1 pixel pen covers 4 to 5, ending exactly at the dot's edge.
    ringLine.addEllipse(centre, radius - handleDotRing / 2, radius - handleDotRing / 2);
    QPen ring(accent, handleDotRing);
    ring.setMiterLimit(10);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(dot, Qt::white);
    painter.strokePath(ringLine, ring);
    painter.restore();
}

// The bar over a soft orange glow that fades out over the glow radius.
void paintInsertionBar(QPainter& painter, const Rect& bar) {
    if (!bar.isFinite()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    constexpr int glowSteps = 4;
    // Four rectangles reaching 4, 3, 2 and 1 pixels past the bar are laid over each other, each at
    // opacity 0.1125. Only the outermost pixel gets a single layer, while the pixel next to the
    // bar gets all four and comes to about 0.38, which makes the fade.
    for (int step = glowSteps; step >= 1; --step) {
        const double spread = insertionGlowRadius * step / glowSteps;
        const QRectF ring = toQRect(bar).adjusted(-spread, -spread, spread, spread);
        painter.fillRect(ring, orange(insertionGlowOpacity / glowSteps));
    }
    // The bar goes on last, because the glow rectangles also cover its area.
    painter.fillRect(toQRect(bar), orange());
    painter.restore();
}

} // namespace

QPen dashedPen(const QColor& color, const DashedStroke& stroke) {
    // For a stroke of width 2, dash 7 and gap 4 the pattern becomes 3.5 and 2, which Qt multiplies
    // by the width again. The width must therefore not be zero.
    QPen pen(color, stroke.width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt counts dashes in pen widths.
    pen.setDashPattern({stroke.dash / stroke.width, stroke.gap / stroke.width});
    pen.setDashOffset(0);
    pen.setMiterLimit(10);
    return pen;
}

void SelectionOverlay::paint(QPainter& painter) const {
    // paintFramed makes this test for the frame only; here it also keeps the handle dots from
    // being placed at coordinates that are not finite.
    if (!frame.isFinite()) {
        return;
    }
    paintFramed(painter, frame, OverlayShape::rectangle, withOpacity(accent, selectionFillOpacity),
                dashedPen(accent, selectionStroke));
    // Dots come after the frame so that their white fill covers the dashes beneath them.
    for (ResizeHandle handle : allCases<ResizeHandle>()) {
        paintHandleDot(painter, resizeHandleAnchor(frame, handle), accent);
    }
}

void GroupSelectionOverlay::paint(QPainter& painter) const {
    paintFramed(painter, frame, OverlayShape::rectangle, withOpacity(accent, groupFillOpacity),
                dashedPen(accent, groupStroke));
}

void MarqueeSelectionOverlay::paint(QPainter& painter) const {
    paintFramed(painter, frame, OverlayShape::rectangle, withOpacity(accent, marqueeFillOpacity),
                dashedPen(accent, marqueeStroke));
}

void CreationPreviewOverlay::paint(QPainter& painter) const {
    // The tool picks both the shape and the fill opacity; every tool other than the ellipse
    // previews as a rectangle.
    const bool isEllipse = tool == EditorTool::ellipse;
    paintFramed(painter, frame, isEllipse ? OverlayShape::ellipse : OverlayShape::rectangle,
                withOpacity(accent, isEllipse ? ellipseCreationFillOpacity : creationFillOpacity),
                dashedPen(accent, creationStroke));
}

void SnapGuideOverlay::paint(QPainter& painter) const {
    const QColor colour = orange(guideOpacity);
    for (const SnapGuide& guide : guides) {
        // A vertical guide's position is an x coordinate and its line runs the full content
        // height; a horizontal one swaps the axes. The line is centred on the position, so 100
        // covers 99.5 to 100.5.
        const Rect line =
            guide.axis == SnapAxis::vertical
                ? Rect{guide.position - guideThickness / 2, 0, guideThickness, contentSize.height}
                : Rect{0, guide.position - guideThickness / 2, contentSize.width, guideThickness};
        // Tested for each guide, so one bad position does not hide the others.
        if (line.isFinite()) {
            painter.fillRect(toQRect(line), colour);
        }
    }
}

void DropProposalOverlay::paint(QPainter& painter) const {
    const std::optional<Rect> target = dropTargetFrame(proposal, layout, renderScale);
    // Draws nothing when the target has no frame, so the cases below can call it without a test.
    const auto highlight = [&] {
        if (target) {
            paintFramed(painter, *target, OverlayShape::rectangle, orange(dropHighlightFillOpacity),
                        dashedPen(orange(dropHighlightStrokeOpacity), dropStroke));
        }
    };
    switch (proposal.kind) {
    case DropProposalKind::insertIntoFlow:
    case DropProposalKind::reorderInsideFlow:
        highlight();
        // Painted after the highlight so the bar lies on top; a target without a usable slot, such
        // as a freeform container, keeps the highlight alone.
        if (const std::optional<Rect> bar = insertionFrame(proposal, document, layout, renderScale)) {
            paintInsertionBar(painter, *bar);
        }
        break;
    case DropProposalKind::reparentAsOverlay:
        highlight();
        break;
    case DropProposalKind::detachFromParent:
        // Leaving a parent is shown by an outline at full opacity with no fill, which sets it
        // apart from the tinted highlight of a target that would receive the node.
        if (target) {
            paintFramed(painter, *target, OverlayShape::rectangle, Qt::transparent,
                        dashedPen(orange(), dropStroke));
        }
        break;
    case DropProposalKind::invalid:
        break;
    }
}

} // namespace zentik
