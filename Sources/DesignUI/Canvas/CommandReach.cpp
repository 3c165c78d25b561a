#include "DesignUI/Canvas/CommandReach.hpp"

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

QRectF toQRectF(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

QRectF unmovedReach(const RenderCommand& command) {
    if (const auto* rect = std::get_if<RenderRect>(&command)) {
        return styledShapeBounds(toQRectF(rect->frame), rect->style);
    }
    if (const auto* ellipse = std::get_if<RenderEllipse>(&command)) {
        return styledShapeBounds(toQRectF(ellipse->frame), ellipse->style);
    }
    if (const auto* text = std::get_if<RenderText>(&command)) {
        const Rect box = textBox(text->frame);
        const double fontSize = std::isfinite(text->fontSize) ? std::abs(text->fontSize) : 0.0;
        const double runLength = (static_cast<double>(text->text.size()) * textReachPerByte + 1) * fontSize;
        return {box.x, box.y, std::max(box.width, runLength), box.height};
    }
    return toQRectF(commandFrame(command));
}

} // namespace

QRectF commandReach(const RenderCommand& command,
                    const std::optional<EditorResolvedAnimationPreview>& preview, double renderScale) {
    const QRectF reach = unmovedReach(command).adjusted(-antialiasingMargin, -antialiasingMargin,
                                                        antialiasingMargin, antialiasingMargin);
    if (!preview) {
        return reach;
    }
    const Transform2D moved = animationPreviewTransform(preview, commandFrame(command), renderScale);
    return QTransform(moved.a, moved.b, moved.c, moved.d, moved.tx, moved.ty).mapRect(reach);
}

} // namespace zentik
