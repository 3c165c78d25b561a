/*
 * Combines a text command with the layout of its document node into a TextRun for the line
 * painter. draw and drawnLines both build the run through runOf, so they agree on when there is
 * nothing to draw. The numeric weight passes through the export bands before it becomes a
 * TextWeight.
 */
#include "DesignExporting/PNGTextDrawing.hpp"

#include "DesignExporting/ColorParsing.hpp"

namespace zentik {

namespace {

TextWeight textWeight(ExportFontWeight weight) noexcept {
    switch (weight) {
    case ExportFontWeight::light:
        return TextWeight::light;
    case ExportFontWeight::regular:
        return TextWeight::regular;
    case ExportFontWeight::semibold:
        return TextWeight::semibold;
    case ExportFontWeight::bold:
        return TextWeight::bold;
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return TextWeight::regular;
}

} // namespace

// Upper limits are tested in rising order, so each test needs only its own: 350 fails the first
// and passes the second, while 700 fails all three and falls through to bold.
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

TextLines textLinesOf(const DesignDocument& document, const NodeID& id) {
    return textFormOf(document, id).lines;
}

bool textClipsToFrame(const DesignDocument& document, const NodeID& id) {
    return textFormOf(document, id).clipsToFrame;
}

TextForm textFormOf(const DesignDocument& document, const NodeID& id) {
    const DesignNode* node = document.find(id);
    if (node == nullptr) {
        return {};
    }
    const LayoutProperties& layout = node->authored.layout;
    // The two axes are independent: hugging only the width gives one clipped line, hugging only
    // the height gives wrapped lines that are not clipped.
    return {layout.width.isHug() ? TextLines::single : TextLines::wrapped, !layout.height.isHug()};
}

std::optional<TextRun> TextPainter::runOf(const RenderText& text) const {
    // Parsed before the node lookup, so a text that cannot be drawn costs no search.
    const std::optional<ParsedColor> color = parseColor(text.color.rawValue());
    if (!color) {
        return std::nullopt;
    }
    const TextForm form = textFormOf(document_, text.nodeId);
    return TextRun{text.frame,
                   text.text,
                   text.fontSize,
                   textWeight(exportFontWeight(text.fontWeight)),
                   ParsedColor{color->red, color->green, color->blue, text.opacity},
                   form.lines,
                   form.clipsToFrame};
}

void TextPainter::draw(cairo_t* context, const RenderText& text) {
    if (const std::optional<TextRun> run = runOf(text)) {
        lines_.draw(context, *run);
    }
}

std::vector<std::string> TextPainter::drawnLines(cairo_t* context, const RenderText& text) {
    const std::optional<TextRun> run = runOf(text);
    return run ? lines_.drawnLines(context, *run) : std::vector<std::string>{};
}

} // namespace zentik
