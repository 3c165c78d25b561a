#include "DesignExporting/PNGTextDrawing.hpp"

#include "DesignExporting/ColorParsing.hpp"
#include "DesignExporting/RasterDrawing.hpp"

#include <pango/pangocairo.h>

#include <climits>
#include <cmath>

namespace zentik {

namespace {

// Fontconfig tries the families in order for every character.
constexpr const char* fontFamilies = "Inter,DejaVu Sans";

PangoWeight pangoWeight(ExportFontWeight weight) noexcept {
    switch (weight) {
    case ExportFontWeight::light:
        return PANGO_WEIGHT_LIGHT;
    case ExportFontWeight::regular:
        return PANGO_WEIGHT_NORMAL;
    case ExportFontWeight::semibold:
        return PANGO_WEIGHT_SEMIBOLD;
    case ExportFontWeight::bold:
        return PANGO_WEIGHT_BOLD;
    }
    return PANGO_WEIGHT_NORMAL;
}

// FreeType makes no font larger than this many pixels per em; Pango and Cairo leak the failed font.
constexpr double largestPixelsPerEm = 65'535;

// Pango keeps sizes and widths as integers of 1/PANGO_SCALE units.
bool fitsPangoUnits(double value) noexcept {
    return std::isfinite(value) && std::fabs(value) * PANGO_SCALE < double(INT_MAX);
}

// Pango would warn about and alter text that is not valid UTF-8 or holds a NUL; g_utf8_validate refuses both.
bool isDrawableText(const RenderText& text, const Rect& frame) {
    return fitsPangoUnits(text.fontSize) && text.fontSize > 0 && isFiniteRect(frame) && frame.width > 0 &&
           frame.height > 0 && text.text.size() < std::size_t{INT_MAX} &&
           g_utf8_validate(text.text.data(), static_cast<gssize>(text.text.size()), nullptr);
}

bool fitsFontRenderer(cairo_t* context, double fontSize) {
    double width = fontSize;
    double height = fontSize;
    cairo_user_to_device_distance(context, &width, &height);
    return std::fmax(std::fabs(width), std::fabs(height)) <= largestPixelsPerEm;
}

} // namespace

ExportFontWeight exportFontWeight(std::optional<std::int64_t> fontWeight) noexcept {
    if (!fontWeight) {
        return ExportFontWeight::regular;
    }
    if (*fontWeight <= 349) {
        return ExportFontWeight::light;
    }
    if (*fontWeight <= 499) {
        return ExportFontWeight::regular;
    }
    if (*fontWeight <= 699) {
        return ExportFontWeight::semibold;
    }
    return ExportFontWeight::bold;
}

const PangoFontDescription* TextPainter::font(double fontSize, ExportFontWeight weight) {
    FontDescription& description = fonts_[{fontSize, weight}];
    if (!description) {
        description.reset(pango_font_description_new());
        pango_font_description_set_family(description.get(), fontFamilies);
        pango_font_description_set_weight(description.get(), pangoWeight(weight));
        pango_font_description_set_absolute_size(description.get(), fontSize * PANGO_SCALE);
    }
    return description.get();
}

void TextPainter::draw(cairo_t* context, const RenderText& text) {
    const std::optional<ParsedColor> color = parseColor(text.color.rawValue());
    const Rect frame = text.frame;
    if (!color || !isDrawableText(text, frame) || !fitsFontRenderer(context, text.fontSize)) {
        return;
    }
    if (!pango_) {
        pango_.reset(pango_cairo_create_context(context));
    }
    cairo_save(context);
    cairo_rectangle(context, frame.x, frame.y, frame.width, frame.height);
    cairo_clip(context);
    pango_cairo_update_context(context, pango_.get());

    GObjectHandle<PangoLayout> layout(pango_layout_new(pango_.get()));
    pango_layout_set_font_description(layout.get(), font(text.fontSize, exportFontWeight(text.fontWeight)));
    pango_layout_set_auto_dir(layout.get(), FALSE);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    // Wider than Pango can count: nothing could wrap there anyway.
    pango_layout_set_width(layout.get(),
                           fitsPangoUnits(frame.width) ? pango_units_from_double(frame.width) : -1);
    pango_layout_set_text(layout.get(), text.text.data(), static_cast<int>(text.text.size()));

    setSourceColor(context, ParsedColor{color->red, color->green, color->blue, 1.0}, text.opacity);
    cairo_move_to(context, frame.x, frame.y);
    pango_cairo_show_layout(context, layout.get());
    cairo_restore(context);
}

} // namespace zentik
