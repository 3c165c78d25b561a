#include "DesignExporting/PNGShapeDrawing.hpp"

#include "DesignExporting/ColorParsing.hpp"
#include "DesignExporting/RasterDrawing.hpp"

#include <cmath>
#include <optional>

namespace zentik {

namespace {

std::optional<ParsedColor> solidColor(const std::optional<Paint>& paint) {
    const std::optional<ColorValue> color = paint ? paint->solidColor() : std::nullopt;
    return color ? parseColor(color->rawValue()) : std::nullopt;
}

// A quarter circle is a cubic Bézier with control points this far along the tangents, in radii.
constexpr double kappa = 0.5522847498307936;

// Corners are Bézier quarters rather than cairo_arc, whose segment count grows without bound with the
// radius: a hostile radius would never finish.
void addRoundedRectangle(cairo_t* context, const Rect& frame, double radius) {
    if (radius <= 0) {
        cairo_rectangle(context, frame.x, frame.y, frame.width, frame.height);
        return;
    }
    const double left = frame.x;
    const double top = frame.y;
    const double right = frame.x + frame.width;
    const double bottom = frame.y + frame.height;
    const double handle = radius * (1 - kappa);
    cairo_new_sub_path(context);
    cairo_move_to(context, left + radius, top);
    cairo_line_to(context, right - radius, top);
    cairo_curve_to(context, right - handle, top, right, top + handle, right, top + radius);
    cairo_line_to(context, right, bottom - radius);
    cairo_curve_to(context, right, bottom - handle, right - handle, bottom, right - radius, bottom);
    cairo_line_to(context, left + radius, bottom);
    cairo_curve_to(context, left + handle, bottom, left, bottom - handle, left, bottom - radius);
    cairo_line_to(context, left, top + radius);
    cairo_curve_to(context, left, top + handle, left + handle, top, left + radius, top);
    cairo_close_path(context);
}

// Four Bézier quarters, so a frame without width or height still gives a path (a line) and never a
// singular transform.
void addEllipse(cairo_t* context, const Rect& frame) {
    const double rx = frame.width / 2;
    const double ry = frame.height / 2;
    const double cx = frame.x + rx;
    const double cy = frame.y + ry;
    const double ox = rx * kappa;
    const double oy = ry * kappa;
    cairo_new_sub_path(context);
    cairo_move_to(context, cx + rx, cy);
    cairo_curve_to(context, cx + rx, cy + oy, cx + ox, cy + ry, cx, cy + ry);
    cairo_curve_to(context, cx - ox, cy + ry, cx - rx, cy + oy, cx - rx, cy);
    cairo_curve_to(context, cx - rx, cy - oy, cx - ox, cy - ry, cx, cy - ry);
    cairo_curve_to(context, cx + ox, cy - ry, cx + rx, cy - oy, cx + rx, cy);
    cairo_close_path(context);
}

// Fill and stroke are faded one by one, so the fill shows through a translucent stroke.
void paintPath(cairo_t* context, const RenderStyle& style) {
    const double opacity = style.opacity;
    if (const std::optional<ParsedColor> fill = solidColor(style.fill)) {
        setSourceColor(context, *fill, opacity);
        cairo_fill_preserve(context);
    }
    const std::optional<ParsedColor> stroke = solidColor(style.stroke);
    if (stroke && style.strokeWidth > 0 && std::isfinite(style.strokeWidth)) {
        setSourceColor(context, *stroke, opacity);
        cairo_set_line_width(context, style.strokeWidth);
        cairo_stroke_preserve(context);
    }
    cairo_new_path(context);
}

} // namespace

double drawnCornerRadius(double cornerRadius, const Rect& frame) noexcept {
    const double limit = std::fmin(std::fabs(frame.width), std::fabs(frame.height)) / 2;
    if (!(cornerRadius > 0)) {
        return 0;
    }
    return cornerRadius < limit ? cornerRadius : limit;
}

void drawRectangle(cairo_t* context, const RenderRect& rect) {
    if (!rect.frame.isFinite()) {
        return;
    }
    const Rect frame = standardizedRect(rect.frame);
    cairo_save(context);
    addRoundedRectangle(context, frame, drawnCornerRadius(rect.style.cornerRadius, frame));
    paintPath(context, rect.style);
    cairo_restore(context);
}

void drawEllipse(cairo_t* context, const RenderEllipse& ellipse) {
    if (!ellipse.frame.isFinite()) {
        return;
    }
    cairo_save(context);
    addEllipse(context, standardizedRect(ellipse.frame));
    paintPath(context, ellipse.style);
    cairo_restore(context);
}

} // namespace zentik
