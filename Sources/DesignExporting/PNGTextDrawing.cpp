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

bool isDrawableText(const RenderText& text, const Rect& frame) {
    return fitsPangoUnits(text.fontSize) && text.fontSize > 0 && frame.isFinite() && frame.width > 0 &&
           frame.height > 0;
}

bool fitsFontRenderer(cairo_t* context, double fontSize) {
    double width = fontSize;
    double height = fontSize;
    cairo_user_to_device_distance(context, &width, &height);
    return std::fmax(std::fabs(width), std::fabs(height)) <= largestPixelsPerEm;
}

// The area that can show, in the context's units.
Rect visibleArea(cairo_t* context) {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    cairo_clip_extents(context, &left, &top, &right, &bottom);
    return {left, top, right - left, bottom - top};
}

bool inkLeavesFrame(PangoLayout* layout, double frameHeight) {
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    return ink.height > 0 && (ink.y < 0 || double(ink.y + ink.height) / PANGO_SCALE > frameHeight);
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

TextLines TextPainter::linesOf(const NodeID& id) const {
    const DesignNode* node = document_.find(id);
    return node && node->authored.layout.width.isHug() ? TextLines::single : TextLines::wrapped;
}

PangoLayout* TextPainter::layoutFor(cairo_t* context) {
    if (!layout_) {
        pango_.reset(pango_cairo_create_context(context));
        layout_.reset(pango_layout_new(pango_.get()));
        pango_layout_set_auto_dir(layout_.get(), FALSE);
        pango_layout_set_alignment(layout_.get(), PANGO_ALIGN_LEFT);
        pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD);
        // Pango would otherwise show a hyphen where it breaks a line at a soft hyphen.
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
        pango_layout_set_attributes(layout_.get(), attributes);
        pango_attr_list_unref(attributes);
    } else if (context != layoutTarget_) {
        pango_cairo_update_context(context, pango_.get());
        pango_layout_context_changed(layout_.get());
    }
    layoutTarget_ = context;
    return layout_.get();
}

void TextPainter::draw(cairo_t* context, const RenderText& text) {
    const std::optional<ParsedColor> color = parseColor(text.color.rawValue());
    const Rect frame = text.frame;
    if (!color || !isDrawableText(text, frame) || !fitsFontRenderer(context, text.fontSize)) {
        return;
    }
    const Rect visible = visibleArea(context);
    const TextLines lines = linesOf(text.nodeId);
    const VisibleTextLimits limits = visibleTextLimits(frame, visible, text.fontSize, lines);
    const std::optional<std::string> shown =
        limits.lines > 0 ? visibleText(text.text, limits, lines) : std::nullopt;
    if (!shown || shown->empty()) {
        return;
    }

    PangoLayout* layout = layoutFor(context);
    pango_layout_set_font_description(layout, font(text.fontSize, exportFontWeight(text.fontWeight)));
    // Wider than Pango can count: nothing could wrap there anyway.
    const bool wraps = lines == TextLines::wrapped && fitsPangoUnits(frame.width);
    pango_layout_set_width(layout, wraps ? pango_units_from_double(frame.width) : -1);
    pango_layout_set_text(layout, shown->data(), static_cast<int>(shown->size()));

    setSourceColor(context, ParsedColor{color->red, color->green, color->blue, 1.0}, text.opacity);
    const bool clips = inkLeavesFrame(layout, frame.height);
    if (clips) {
        cairo_save(context);
        cairo_rectangle(context, visible.x, frame.y, visible.width, frame.height);
        cairo_clip(context);
    }
    cairo_move_to(context, frame.x, frame.y);
    pango_cairo_show_layout(context, layout);
    cairo_new_path(context);
    if (clips) {
        cairo_restore(context);
    }
}

} // namespace zentik
