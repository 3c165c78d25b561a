#include "DesignUI/Canvas/CommandReach.hpp"

#include "DesignUI/Canvas/CanvasDocumentGeometry.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Canvas/RenderGeometry.hpp"
#include "DesignUI/Canvas/StyledShape.hpp"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// Antialiasing may touch a pixel beyond the exact outline.
constexpr double antialiasingMargin = 1;
// How far right a text may reach, in its font size per byte of text: no glyph of a character is wider than
// an em for each of its UTF-8 bytes, and the lines never hold more than the whole text.
constexpr double textReachPerByte = 1;
// How far down a text that runs below its box may reach, in its font size per byte of text: no line holds
// less than a character and none is taller than two ems.
constexpr double textDepthPerByte = 2;
// A text box rounds its origin by up to half a point and its size up by up to a point.
constexpr double textBoxRounding = 1.5;
// What each shadow spreads beyond its blur, in drawing points at every scale.
constexpr double shadowSpareMargin = 1;
// Scaling leaves a command alone within this distance of 1, while an animation preview's shift follows the
// scale asked for.
constexpr double unappliedScale = 0.0001;

QRectF toQRectF(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

double textRunLength(const RenderText& text) {
    const double fontSize = std::isfinite(text.fontSize) ? std::abs(text.fontSize) : 0.0;
    return (static_cast<double>(text.text.size()) * textReachPerByte + 1) * fontSize;
}

double textRunDepth(const RenderText& text) {
    const double fontSize = std::isfinite(text.fontSize) ? std::abs(text.fontSize) : 0.0;
    return (static_cast<double>(text.text.size()) + 1) * textDepthPerByte * fontSize;
}

QRectF unmovedReach(const RenderCommand& command, bool textRunsBelowBox) {
    if (const auto* rect = std::get_if<RenderRect>(&command)) {
        return styledShapeBounds(toQRectF(rect->frame), rect->style);
    }
    if (const auto* ellipse = std::get_if<RenderEllipse>(&command)) {
        return styledShapeBounds(toQRectF(ellipse->frame), ellipse->style);
    }
    if (const auto* text = std::get_if<RenderText>(&command)) {
        const Rect box = textBox(text->frame);
        const double depth = textRunsBelowBox ? std::max(box.height, textRunDepth(*text)) : box.height;
        return {box.x, box.y, std::max(box.width, textRunLength(*text)), depth};
    }
    return toQRectF(commandFrame(command));
}

// The unmoved reach at scale 1 without its rounding to whole points, which the margin covers.
QRectF unmovedPageArea(const RenderCommand& command, bool textRunsBelowBox) {
    if (const auto* text = std::get_if<RenderText>(&command)) {
        const Rect& frame = text->frame;
        const double depth = std::max({frame.height, 0.0, textRunsBelowBox ? textRunDepth(*text) : 0.0});
        return {frame.x, frame.y, std::max({frame.width, 0.0, textRunLength(*text)}), depth};
    }
    return unmovedReach(command, false).normalized();
}

// The drawing points of the margin that no scale grows.
double unscaledMargin(const RenderCommand& command) {
    if (std::holds_alternative<RenderText>(command)) {
        return antialiasingMargin + textBoxRounding;
    }
    const RenderStyle* style = nullptr;
    if (const auto* rect = std::get_if<RenderRect>(&command)) {
        style = &rect->style;
    } else if (const auto* ellipse = std::get_if<RenderEllipse>(&command)) {
        style = &ellipse->style;
    }
    // Each shadow spreads around what the ones before it cover.
    return antialiasingMargin +
           (style != nullptr ? shadowSpareMargin * static_cast<double>(style->effects.size()) : 0);
}

bool isWithinSurfaceReach(const QRectF& area) {
    const auto within = [](double value) {
        return std::isfinite(value) && std::abs(value) <= maximumDocumentViewLength;
    };
    return within(area.left()) && within(area.right()) && within(area.top()) && within(area.bottom());
}

bool isFiniteArea(const QRectF& area) {
    return std::isfinite(area.x()) && std::isfinite(area.y()) && std::isfinite(area.width()) &&
           std::isfinite(area.height());
}

// None where the reach is not finite: it enters no tile, at no scale.
PageReach placedReach(const QRectF& area, double margin) {
    if (!isFiniteArea(area) || !std::isfinite(margin)) {
        return {};
    }
    return {area, margin};
}

bool isSameArea(const QRectF& left, const QRectF& right) {
    return left.x() == right.x() && left.y() == right.y() && left.width() == right.width() &&
           left.height() == right.height();
}

} // namespace

QRectF commandReach(const RenderCommand& command,
                    const std::optional<EditorResolvedAnimationPreview>& preview, double renderScale,
                    bool textRunsBelowBox) {
    const QRectF reach =
        unmovedReach(command, textRunsBelowBox)
            .adjusted(-antialiasingMargin, -antialiasingMargin, antialiasingMargin, antialiasingMargin);
    if (!preview) {
        return reach;
    }
    const Transform2D moved = animationPreviewTransform(preview, commandFrame(command), renderScale);
    return QTransform(moved.a, moved.b, moved.c, moved.d, moved.tx, moved.ty).mapRect(reach);
}

QRectF PageReach::at(double renderScale) const {
    if (!area) {
        return {};
    }
    const double scale = appliedScale(renderScale);
    const QRectF reach(area->x() * scale - margin, area->y() * scale - margin,
                       area->width() * scale + 2 * margin, area->height() * scale + 2 * margin);
    return isWithinSurfaceReach(reach) ? reach : QRectF();
}

bool operator==(const PageReach& left, const PageReach& right) {
    return left.area.has_value() == right.area.has_value() && left.margin == right.margin &&
           (!left.area || isSameArea(*left.area, *right.area));
}

PageReach pageReach(const RenderCommand& command,
                    const std::optional<EditorResolvedAnimationPreview>& preview, QPointF offset,
                    bool textRunsBelowBox) {
    if (!commandFrame(command).isFinite()) {
        return {};
    }
    const QRectF area = unmovedPageArea(command, textRunsBelowBox);
    const double margin = unscaledMargin(command);
    if (!preview) {
        return placedReach(area.translated(offset), margin);
    }
    // The preview's shift scales with the drawing and its zoom and turn act about the frame's centre, which
    // scales too; only the margin's corners are stretched by the zoom and turn.
    const Transform2D moved = animationPreviewTransform(preview, commandFrame(command), 1);
    const double stretch =
        std::max(std::abs(moved.a) + std::abs(moved.c), std::abs(moved.b) + std::abs(moved.d));
    const double shiftSlack =
        stretch * unappliedScale * std::max(std::abs(preview->transformX), std::abs(preview->transformY));
    return placedReach(
        QTransform(moved.a, moved.b, moved.c, moved.d, moved.tx, moved.ty).mapRect(area).translated(offset),
        margin * stretch + shiftSlack);
}

} // namespace zentik
