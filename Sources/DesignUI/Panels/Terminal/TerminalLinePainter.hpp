#pragma once

#include "DesignUI/Panels/Terminal/TerminalCell.hpp"
#include "DesignUI/Panels/Terminal/TerminalGlyphMasks.hpp"

#include <QColor>
#include <QFont>
#include <QImage>

#include <vector>

class QPainter;

namespace zentik {

// What a line is drawn in besides its cells' own colours.
struct TerminalLineColours {
    // Cells in the terminal's default colours take these.
    QRgb foreground = 0;
    QRgb background = 0;
    // The program asked for the whole screen in reverse video.
    bool reverseScreen = false;
    // Columns [selectedFrom, selectedEnd) are selected and drawn reversed.
    int selectedFrom = 0;
    int selectedEnd = 0;
    // A block caret over columns [caretFrom, caretEnd): the caret colour behind the glyph, which takes the
    // background colour.
    int caretFrom = 0;
    int caretEnd = 0;
    QRgb caret = 0;
};

// Draws a line of cells on the cell grid: composes their backgrounds, glyphs, underlines and strikes into
// one image of the line from masks made once per glyph (TerminalGlyphMasks), then draws that image. A
// glyph never leaves its cells, whatever font it comes from.
class TerminalLinePainter {
  public:
    // `cellSize` and `ascent` in the widget's pixels.
    void setFont(const QFont& font, QSize cellSize, int ascent);

    void paintLine(QPainter& painter, int top, const std::vector<TerminalCell>& cells,
                   const TerminalLineColours& colours);

  private:
    struct CellColours {
        QRgb foreground = 0;
        QRgb background = 0;
    };

    static CellColours coloursOf(const TerminalCell& cell, int column, const TerminalLineColours& colours);
    void useDevicePixelRatio(qreal ratio);
    void prepareLine(int columns);
    void fill(int x, int width, int top, int height, QRgb colour);
    void blend(int x, const TerminalGlyphMask& mask, QRgb colour);

    QFont font_;
    QSize cellSize_;
    int ascent_ = 0;
    qreal devicePixelRatio_ = 0;
    // In device pixels, as the line is composed.
    QSize deviceCell_;
    int underlineTop_ = 0;
    int strikeTop_ = 0;
    int lineThickness_ = 1;
    TerminalGlyphMasks masks_;
    QImage line_;
    std::vector<QRgb> foregrounds_;
    // The glyph's colour across its cells, to mix byte for byte with its coverage.
    std::vector<QRgb> glyphColour_;
    QRgb* pixels_ = nullptr;
    int pixelsPerLine_ = 0;
    // The line's width in device pixels, taken once per line as its pixels are.
    int lineWidth_ = 0;
};

} // namespace zentik
