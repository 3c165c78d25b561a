#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignExporting/CairoHandles.hpp"
#include "DesignExporting/VisibleText.hpp"
#include "DesignRendering/RenderCommand.hpp"

#include <cairo.h>
#include <pango/pango.h>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace zentik {

enum class ExportFontWeight { light, regular, semibold, bold };

// None and 350...499 give regular; up to 349 (negative included) light; 500...699 semibold; 700 and more
// bold.
ExportFontWeight exportFontWeight(std::optional<std::int64_t> fontWeight) noexcept;

// Draws the text commands of one raster export in Inter (DejaVu Sans where Inter lacks a glyph or is not
// installed), with one text layout and one font setup per size and weight for the whole export. The font
// size is in canvas units, so it scales with the export like every other length. The text starts at the
// frame's top-left corner, left-aligned. A text whose node hugs its width is one line, as the layout measures
// it; any other is wrapped to the frame's width between words, never inside one, and a word wider than the
// frame overflows whole. No hyphen is ever added. Text is drawn whole across the width and clipped only at
// the frame's top and bottom, where its ink would leave the frame. Only what can show in the visible area is
// laid out (see visibleTextLimits). The colour's own alpha is replaced by the command's opacity. A colour
// that does not parse, a font size that is not a positive number or is beyond 65,535 pixels per em, or text
// that is not valid UTF-8 or holds a NUL where it is read draws nothing.
class TextPainter {
  public:
    // The document tells which texts hug their width; it must outlive the painter.
    explicit TextPainter(const DesignDocument& document) : document_(document) {}

    void draw(cairo_t* context, const RenderText& text);

  private:
    TextLines linesOf(const NodeID& id) const;
    PangoLayout* layoutFor(cairo_t* context);
    const PangoFontDescription* font(double fontSize, ExportFontWeight weight);

    const DesignDocument& document_;
    GObjectHandle<PangoContext> pango_;
    GObjectHandle<PangoLayout> layout_;
    // The drawing context the layout was last set up for.
    cairo_t* layoutTarget_ = nullptr;
    std::map<std::pair<double, ExportFontWeight>, FontDescription> fonts_;
};

} // namespace zentik
