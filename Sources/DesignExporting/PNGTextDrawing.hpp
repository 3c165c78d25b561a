#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignExporting/TextLinesPainter.hpp"
#include "DesignExporting/VisibleText.hpp"
#include "DesignRendering/RenderCommand.hpp"

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

enum class ExportFontWeight { light, regular, semibold, bold };

// None and 350...499 give regular; up to 349 (negative included) light; 500...699 semibold; 700 and more
// bold.
ExportFontWeight exportFontWeight(std::optional<std::int64_t> fontWeight) noexcept;

// How the text of a node forms lines: one line when the node hugs its width, as the layout measures it;
// wrapped otherwise (a node that is not in the document included).
TextLines textLinesOf(const DesignDocument& document, const NodeID& id);
// Whether the text of a node is clipped to its frame: not when the node hugs its height, which the layout
// measures as one line, so that every line it wraps to shows; clipped otherwise (a node that is not in the
// document included).
bool textClipsToFrame(const DesignDocument& document, const NodeID& id);

// Both of the above, the node looked up once: a drawing asks for them for every text it draws.
struct TextForm {
    TextLines lines = TextLines::wrapped;
    bool clipsToFrame = true;
};
TextForm textFormOf(const DesignDocument& document, const NodeID& id);

// Draws the text commands of one raster export through TextLinesPainter, in Inter (DejaVu Sans where Inter
// lacks a glyph or is not installed), with one text layout and one font setup per size and weight for the
// whole export. The font size is in canvas units, so it scales with the export like every other length. A
// text whose node hugs its width is one line, as the layout measures it; any other is wrapped to the
// frame's width between words, and runs below its frame when its height hugs. The colour's own alpha is
// replaced by the command's opacity, and weights fall in the four export bands. A colour that does not parse
// draws nothing.
class TextPainter {
  public:
    // The document tells which texts hug their width; it must outlive the painter.
    explicit TextPainter(const DesignDocument& document) : document_(document) {}

    void draw(cairo_t* context, const RenderText& text);
    // The text of each line `draw` would draw, top to bottom; none when it would draw nothing.
    std::vector<std::string> drawnLines(cairo_t* context, const RenderText& text);

  private:
    std::optional<TextRun> runOf(const RenderText& text) const;

    const DesignDocument& document_;
    TextLinesPainter lines_;
};

} // namespace zentik
