#include "DesignUI/Panels/Terminal/TerminalLinePainter.hpp"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zentik {

namespace {

// A premultiplied colour pixel on an opaque one.
QRgb composed(QRgb over, QRgb under) {
    const int inverse = 255 - qAlpha(over);
    const auto channel = [inverse](int top, int bottom) {
        const int sum = bottom * inverse + 128;
        return std::min(255, top + ((sum + (sum >> 8)) >> 8));
    };
    return qRgb(channel(qRed(over), qRed(under)), channel(qGreen(over), qGreen(under)),
                channel(qBlue(over), qBlue(under)));
}

// Each byte of `colour` laid over the same byte of `pixels` at the same byte's coverage, divided by 255 as
// Qt's raster blending divides. Sums of two bytes' products fit 16 bits, which the compiler then mixes
// eight or sixteen at a time; the three rows never overlap, so it need not check that for every row.
void mixBytes(uchar* __restrict pixels, const uchar* __restrict coverage, const uchar* __restrict colour,
              int count) {
    for (int index = 0; index < count; ++index) {
        const std::uint16_t alpha = coverage[index];
        const auto sum = static_cast<std::uint16_t>(colour[index] * alpha + pixels[index] * (255 - alpha));
        pixels[index] = static_cast<uchar>(static_cast<std::uint16_t>(sum + (sum >> 8) + 128) >> 8);
    }
}

void composeRow(QRgb* pixels, const QRgb* colours, int count) {
    for (int index = 0; index < count; ++index) {
        pixels[index] = composed(colours[index], pixels[index]);
    }
}

QRgb rgbOf(TerminalColor color) {
    return qRgb(color.red, color.green, color.blue);
}

TerminalFace faceOf(const TerminalCellStyle& style) {
    return static_cast<TerminalFace>((style.bold ? static_cast<int>(TerminalFace::bold) : 0) |
                                     (style.italic ? static_cast<int>(TerminalFace::italic) : 0));
}

bool showsGlyph(const std::string& text) {
    return !text.empty() && text != " ";
}

} // namespace

void TerminalLinePainter::setFont(const QFont& font, QSize cellSize, int ascent) {
    font_ = font;
    cellSize_ = cellSize;
    ascent_ = ascent;
    // Made again for the device the next paint draws on.
    devicePixelRatio_ = 0;
}

void TerminalLinePainter::useDevicePixelRatio(qreal ratio) {
    if (ratio == devicePixelRatio_) {
        return;
    }
    devicePixelRatio_ = ratio;
    deviceCell_ = QSize(std::max(1, static_cast<int>(std::lround(cellSize_.width() * ratio))),
                        std::max(1, static_cast<int>(std::lround(cellSize_.height() * ratio))));
    const int deviceAscent = static_cast<int>(std::lround(ascent_ * ratio));
    const QFontMetricsF metrics(font_);
    lineThickness_ = std::max(1, static_cast<int>(std::lround(metrics.lineWidth() * ratio)));
    const auto withinCell = [this](qreal top) {
        return std::clamp(static_cast<int>(std::lround(top)), 0, deviceCell_.height() - lineThickness_);
    };
    underlineTop_ = withinCell(deviceAscent + metrics.underlinePos() * ratio);
    strikeTop_ = withinCell(deviceAscent - metrics.strikeOutPos() * ratio);
    masks_.setFont(font_, deviceCell_, deviceAscent, ratio);
}

void TerminalLinePainter::prepareLine(int columns) {
    const QSize size(deviceCell_.width() * std::max(1, columns), deviceCell_.height());
    if (line_.size() != size) {
        line_ = QImage(size, QImage::Format_RGB32);
    }
    line_.setDevicePixelRatio(devicePixelRatio_);
    // Taken once per line: QImage's per-scanline accessors cost as much as the pixels they reach.
    pixels_ = reinterpret_cast<QRgb*>(line_.bits());
    pixelsPerLine_ = line_.bytesPerLine() / static_cast<int>(sizeof(QRgb));
    lineWidth_ = size.width();
}

void TerminalLinePainter::fill(int x, int width, int top, int height, QRgb colour) {
    const int end = std::max(x, std::min(x + width, lineWidth_));
    for (int y = top; y < top + height; ++y) {
        QRgb* pixels = pixels_ + y * pixelsPerLine_;
        std::fill(pixels + x, pixels + end, colour);
    }
}

void TerminalLinePainter::blend(int x, const TerminalGlyphMask& mask, QRgb colour) {
    const uchar* source = mask.image.constBits();
    const qsizetype sourceStride = mask.image.bytesPerLine();
    if (mask.coloured) {
        const QRect ink = mask.ink.intersected(QRect(-x, 0, lineWidth_, deviceCell_.height()));
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            composeRow(pixels_ + y * pixelsPerLine_ + x + ink.left(),
                       reinterpret_cast<const QRgb*>(source + y * sourceStride) + ink.left(), ink.width());
        }
        return;
    }
    // Whole rows of the glyph's cells rather than its ink's columns: pixels it does not cover stay as they
    // are, and rows of one length let the compiler mix many bytes at a time. The mask is as tall as the line.
    const int width = std::min(mask.image.width(), lineWidth_ - x);
    glyphColour_.assign(static_cast<std::size_t>(width), colour);
    const auto* colourBytes = reinterpret_cast<const uchar*>(glyphColour_.data());
    for (int y = mask.ink.top(); y <= mask.ink.bottom(); ++y) {
        mixBytes(reinterpret_cast<uchar*>(pixels_ + y * pixelsPerLine_ + x), source + y * sourceStride,
                 colourBytes, width * static_cast<int>(sizeof(QRgb)));
    }
}

// The cell's text and background colours as drawn: defaults, reverse video, selection and caret applied.
TerminalLinePainter::CellColours TerminalLinePainter::coloursOf(const TerminalCell& cell, int column,
                                                                const TerminalLineColours& colours) {
    const TerminalCellStyle& style = cell.style;
    CellColours result{
        style.foreground == terminalDefaultForeground ? colours.foreground : rgbOf(style.foreground),
        style.background == terminalDefaultBackground ? colours.background : rgbOf(style.background)};
    const bool selected = column >= colours.selectedFrom && column < colours.selectedEnd;
    if (style.reverse != colours.reverseScreen || selected) {
        std::swap(result.foreground, result.background);
    }
    if (column >= colours.caretFrom && column < colours.caretEnd) {
        result = {colours.background, colours.caret};
    }
    return result;
}

void TerminalLinePainter::paintLine(QPainter& painter, int top, const std::vector<TerminalCell>& cells,
                                    const TerminalLineColours& colours) {
    useDevicePixelRatio(painter.device()->devicePixelRatioF());
    const int columns = static_cast<int>(cells.size());
    prepareLine(columns);
    const int cellWidth = deviceCell_.width();
    foregrounds_.resize(cells.size());
    // Backgrounds on the first pixel row, copied to the others at once; then glyphs and lines over them.
    for (int column = 0; column < columns; ++column) {
        const CellColours cellColours = coloursOf(cells[static_cast<std::size_t>(column)], column, colours);
        foregrounds_[static_cast<std::size_t>(column)] = cellColours.foreground;
        fill(column * cellWidth, cellWidth, 0, 1, cellColours.background);
    }
    for (int y = 1; y < deviceCell_.height(); ++y) {
        std::copy_n(pixels_, lineWidth_, pixels_ + y * pixelsPerLine_);
    }
    for (int column = 0; column < columns; ++column) {
        const TerminalCell& cell = cells[static_cast<std::size_t>(column)];
        const QRgb foreground = foregrounds_[static_cast<std::size_t>(column)];
        const int x = column * cellWidth;
        const int span = std::max(1, cell.width);
        if (showsGlyph(cell.text)) {
            blend(x, masks_.mask(cell.text, span, faceOf(cell.style)), foreground);
        }
        // The caret's glyph goes without them.
        const bool underCaret = column >= colours.caretFrom && column < colours.caretEnd;
        if (cell.style.underline != TerminalUnderline::none && !underCaret) {
            fill(x, span * cellWidth, underlineTop_, lineThickness_, foreground);
        }
        if (cell.style.strike && !underCaret) {
            fill(x, span * cellWidth, strikeTop_, lineThickness_, foreground);
        }
    }
    painter.drawImage(QPointF(0, top), line_);
}

} // namespace zentik
