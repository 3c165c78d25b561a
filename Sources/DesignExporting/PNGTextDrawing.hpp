#pragma once

#include "DesignExporting/CairoHandles.hpp"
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
// installed), keeping one font setup per size and weight for the whole export. The font size is in canvas
// units, so it scales with the export like every other length. The text starts at the frame's top-left
// corner, left-aligned, wrapped to the frame's width (between words, else between characters) and clipped
// to the frame; its colour's own alpha is replaced by the command's opacity. A colour that does not parse,
// a font size that is not a positive number or is beyond 65,535 pixels per em, or text that is not valid
// UTF-8 draws nothing.
class TextPainter {
  public:
    TextPainter() = default;

    void draw(cairo_t* context, const RenderText& text);

  private:
    const PangoFontDescription* font(double fontSize, ExportFontWeight weight);

    GObjectHandle<PangoContext> pango_;
    std::map<std::pair<double, ExportFontWeight>, FontDescription> fonts_;
};

} // namespace zentik
