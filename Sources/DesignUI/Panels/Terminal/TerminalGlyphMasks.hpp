#pragma once

#include <QFont>
#include <QImage>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zentik {

// The faces of the terminal's font a glyph is drawn in.
enum class TerminalFace { regular = 0, bold = 1, italic = 2, boldItalic = 3 };

// One glyph drawn over its cells (two for a wide character), in device pixels, clipped to them. A glyph
// of a colour font keeps its colours; any other is a coverage mask for the cell's text colour.
struct TerminalGlyphMask {
    // Format_ARGB32_Premultiplied for a colour glyph. For any other, Format_ARGB32 with the coverage in all
    // four bytes of each pixel, which blend with a line's pixels byte for byte.
    QImage image;
    bool coloured = false;
    // The pixels the glyph covers at all; the rest of the cells is left as it is.
    QRect ink;
};

// Masks of the glyphs the terminal shows, laid out once per character, face and cell width and then only
// copied: laying out text for every cell of every paint was what made a screen slow to draw. Qt's font
// fallback draws characters the font lacks, inside their cells.
class TerminalGlyphMasks {
  public:
    // Forgets every mask; `cellSize` and `ascent` in device pixels.
    void setFont(const QFont& font, QSize cellSize, int ascent, qreal devicePixelRatio);

    // `text` is a cell's characters as UTF-8, not empty; `width` its cells (1 or 2).
    const TerminalGlyphMask& mask(std::string_view text, int width, TerminalFace face);

  private:
    TerminalGlyphMask draw(std::string_view text, int width, TerminalFace face) const;

    std::array<QFont, 4> fonts_;
    QSize cellSize_;
    int ascent_ = 0;
    qreal devicePixelRatio_ = 1;
    // One narrow ASCII character per face, looked up without hashing: most cells are these.
    std::array<std::optional<TerminalGlyphMask>, 4 * 128> ascii_;
    std::unordered_map<std::string, TerminalGlyphMask> others_;
};

} // namespace zentik
