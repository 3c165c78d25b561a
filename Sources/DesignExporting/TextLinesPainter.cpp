#include "DesignExporting/TextLinesPainter.hpp"

#include "DesignExporting/RasterDrawing.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace zentik {

namespace {

PangoWeight pangoWeight(TextWeight weight) noexcept {
    switch (weight) {
    case TextWeight::light:
        return PANGO_WEIGHT_LIGHT;
    case TextWeight::regular:
        return PANGO_WEIGHT_NORMAL;
    case TextWeight::semibold:
        return PANGO_WEIGHT_SEMIBOLD;
    case TextWeight::bold:
        return PANGO_WEIGHT_BOLD;
    case TextWeight::black:
        return PANGO_WEIGHT_HEAVY;
    }
    return PANGO_WEIGHT_NORMAL;
}

// The laid-out texts kept at most: a canvas's labels, each a few kilobytes.
constexpr std::size_t mostLayoutsKept = 4096;

// FreeType makes no font larger than this many pixels per em; Pango and Cairo leak the failed font.
constexpr double largestPixelsPerEm = 65'535;

// Pango keeps sizes and widths as integers of 1/PANGO_SCALE units.
bool fitsPangoUnits(double value) noexcept {
    return std::isfinite(value) && std::fabs(value) * PANGO_SCALE < double(INT_MAX);
}

bool isDrawableText(const TextRun& run) {
    return fitsPangoUnits(run.fontSize) && run.fontSize > 0 && run.frame.isFinite() && run.frame.width > 0 &&
           run.frame.height > 0;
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
    return ink.height > 0 && (ink.y < 0 || (double(ink.y) + ink.height) / PANGO_SCALE > frameHeight);
}

// The frame's rows (down to the text's ink or lines where it is not clipped), across from its left edge to
// the further of its right edge and the text's ink or advance.
Rect drawnExtent(PangoLayout* layout, const Rect& frame, bool clipsToFrame) {
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout, &ink, &logical);
    // Summed as doubles: a text of the longest allowed length overflows Pango's integer units.
    const double textRight =
        std::max(double(ink.x) + ink.width, double(logical.x) + logical.width) / PANGO_SCALE;
    const double textLeft = std::min(double(ink.x), double(logical.x)) / PANGO_SCALE;
    const double left = frame.x + std::min(0.0, std::floor(textLeft));
    const double right = std::max(frame.maxX(), frame.x + std::ceil(textRight));
    if (clipsToFrame) {
        return {left, frame.y, right - left, frame.height};
    }
    const double textTop = std::min(double(ink.y), double(logical.y)) / PANGO_SCALE;
    const double textBottom =
        std::max(double(ink.y) + ink.height, double(logical.y) + logical.height) / PANGO_SCALE;
    const double top = frame.y + std::min(0.0, std::floor(textTop));
    const double bottom = std::max(frame.maxY(), frame.y + std::ceil(textBottom));
    return {left, top, right - left, bottom - top};
}

// Where the run's lines may show: the frame, or for a text that is not clipped the frame run down to the
// bottom of the visible area.
Rect linesArea(const TextRun& run, const Rect& visible) {
    if (run.clipsToFrame) {
        return run.frame;
    }
    Rect area = run.frame;
    area.height = std::fmax(area.height, visible.maxY() - area.y);
    return area;
}

// A context that measures in the units of the run, never in the drawing's pixels: it is not set up for the
// drawing context, and glyph advances are neither hinted nor rounded, so they scale with the font size alone.
// Drawing through a scaled context still renders each glyph at the device's resolution.
PangoContext* unscaledTextContext(PangoFontMap* fonts) {
    PangoContext* context = pango_font_map_create_context(fonts);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

} // namespace

TextLinesPainter::TextLinesPainter(Fonts fonts)
    : fontMap_(fonts == Fonts::own ? pango_cairo_font_map_new() : nullptr) {}

TextLinesPainter::TextLinesPainter(PangoFontMap* fontMap) : fontMap_(PANGO_FONT_MAP(g_object_ref(fontMap))) {}

const PangoFontDescription* TextLinesPainter::font(double fontSize, TextWeight weight) {
    FontDescription& description = fonts_[{fontSize, weight}];
    if (!description) {
        description.reset(pango_font_description_new());
        pango_font_description_set_family(description.get(), textFontFamilies);
        pango_font_description_set_weight(description.get(), pangoWeight(weight));
        // Rounded, not cut: a size brought back from a scaled one lands on the same Pango unit.
        pango_font_description_set_absolute_size(description.get(), std::round(fontSize * PANGO_SCALE));
    }
    return description.get();
}

std::size_t TextLinesPainter::LayoutKeyHash::operator()(const LayoutKey& key) const noexcept {
    std::size_t hash = std::hash<std::string>{}(key.text);
    for (const std::size_t part : {std::hash<int>{}(key.width), std::hash<double>{}(key.fontSize),
                                   std::hash<int>{}(static_cast<int>(key.weight))}) {
        hash ^= part + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
    }
    return hash;
}

PangoLayout* TextLinesPainter::layout(const LayoutKey& key) {
    if (const auto kept = layouts_.find(key); kept != layouts_.end()) {
        return kept->second.get();
    }
    if (!pango_) {
        pango_.reset(unscaledTextContext(fontMap_ ? fontMap_.get() : pango_cairo_font_map_get_default()));
    }
    if (layouts_.size() >= mostLayoutsKept) {
        layouts_.clear();
    }
    GObjectHandle<PangoLayout> layout(pango_layout_new(pango_.get()));
    pango_layout_set_auto_dir(layout.get(), FALSE);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    // Pango would otherwise show a hyphen where it breaks a line at a soft hyphen.
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_font_description(layout.get(), font(key.fontSize, key.weight));
    pango_layout_set_width(layout.get(), key.width);
    pango_layout_set_text(layout.get(), key.text.data(), static_cast<int>(key.text.size()));
    return layouts_.emplace(key, std::move(layout)).first->second.get();
}

std::optional<TextLinesPainter::Layout> TextLinesPainter::laidOut(cairo_t* context, const TextRun& run) {
    if (!isDrawableText(run) || !fitsFontRenderer(context, run.fontSize)) {
        return std::nullopt;
    }
    const Rect visible = visibleArea(context);
    const VisibleTextLimits limits =
        visibleTextLimits(linesArea(run, visible), visible, run.fontSize, run.lines);
    const std::optional<std::string> shown =
        limits.lines > 0 ? visibleText(run.text, limits, run.lines) : std::nullopt;
    if (!shown || shown->empty()) {
        return std::nullopt;
    }
    // Wider than Pango can count: nothing could wrap there anyway.
    const bool wraps = run.lines == TextLines::wrapped && fitsPangoUnits(run.frame.width);
    PangoLayout* layout = this->layout(
        {*shown, wraps ? pango_units_from_double(run.frame.width) : -1, run.fontSize, run.weight});
    return Layout{layout, visible, drawnExtent(layout, run.frame, run.clipsToFrame)};
}

std::optional<Rect> TextLinesPainter::extent(cairo_t* context, const TextRun& run) {
    const std::optional<Layout> laid = laidOut(context, run);
    return laid ? std::optional<Rect>(laid->extent) : std::nullopt;
}

std::vector<std::string> TextLinesPainter::drawnLines(cairo_t* context, const TextRun& run) {
    const std::optional<Layout> laid = laidOut(context, run);
    if (!laid) {
        return {};
    }
    const std::string_view text = pango_layout_get_text(laid->layout);
    std::vector<std::string> lines;
    for (GSList* line = pango_layout_get_lines_readonly(laid->layout); line != nullptr; line = line->next) {
        const auto* laidLine = static_cast<const PangoLayoutLine*>(line->data);
        lines.emplace_back(text.substr(static_cast<std::size_t>(laidLine->start_index),
                                       static_cast<std::size_t>(laidLine->length)));
    }
    return lines;
}

std::optional<Rect> TextLinesPainter::draw(cairo_t* context, const TextRun& run) {
    const std::optional<Layout> laid = laidOut(context, run);
    if (!laid) {
        return std::nullopt;
    }
    setSourceColor(context, run.color, 1.0);
    const bool clips = run.clipsToFrame && inkLeavesFrame(laid->layout, run.frame.height);
    if (clips) {
        cairo_save(context);
        cairo_rectangle(context, laid->visible.x, run.frame.y, laid->visible.width, run.frame.height);
        cairo_clip(context);
    }
    cairo_move_to(context, run.frame.x, run.frame.y);
    pango_cairo_show_layout(context, laid->layout);
    cairo_new_path(context);
    if (clips) {
        cairo_restore(context);
    }
    return laid->extent;
}

} // namespace zentik
