/*
 * Compares a line painted by TerminalLinePainter with one composed here pixel by pixel. The same
 * cells feed both sides: the painter draws them in one call, while the reference takes each
 * glyph's coverage from TerminalGlyphMasks and blends the cell's two colours with the helpers
 * below. Font, cell size and ascent must be the same for both, or the glyphs would not line up.
 */
#include "DesignUI/Panels/Terminal/TerminalLinePainter.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <vector>

namespace zentik {

namespace {

// One channel of `over` at coverage `alpha` on `under`: the weighted sum divided by 255 the way Qt's raster
// blending divides, so that the terminal's glyphs shade as Qt's own text does.
int blendedChannel(int over, int under, int alpha) {
    // For 200 over 3 at coverage 128 the sum is 25981, and (25981 + 101 + 128) >> 8 gives 102, the
    // rounded value of 25981 / 255. Coverage 0 returns exactly the lower channel and 255 exactly
    // the upper one.
    const int sum = over * alpha + under * (255 - alpha);
    return (sum + (sum >> 8) + 128) >> 8;
}

QRgb blended(QRgb over, QRgb under, int alpha) {
    return qRgb(blendedChannel(qRed(over), qRed(under), alpha),
                blendedChannel(qGreen(over), qGreen(under), alpha),
                blendedChannel(qBlue(over), qBlue(under), alpha));
}

QRgb rgbOf(TerminalColor color) {
    return qRgb(color.red, color.green, color.blue);
}

TerminalFace faceOf(const TerminalCellStyle& style) {
    // Bold is bit 0 and italic bit 1, so both together give 3. The test's face loop sets the style
    // from the same bits.
    return static_cast<TerminalFace>((style.bold ? 1 : 0) | (style.italic ? 2 : 0));
}

struct CellColours {
    TerminalColor foreground;
    TerminalColor background;
};

} // namespace

class TerminalLinePainterTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Every pixel of a painted line is its cell's background with the glyph's colour laid over it at the
    // glyph's coverage: a faster composition must not shift a single channel of a single pixel.
    void everyPixelIsTheBackgroundBlendedWithTheGlyphAtItsCoverage() {
        const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        const QFontMetrics metrics(font);
        const QSize cellSize(metrics.horizontalAdvance(QLatin1Char('M')), metrics.height());
        // The last pair has equal colours, so its cells must come out as plain 40 whatever the
        // coverage.
        const std::vector<CellColours> colours{
            {{255, 255, 255}, {0, 0, 0}}, {{0, 0, 0}, {255, 255, 255}},       {{200, 17, 90}, {3, 250, 128}},
            {{1, 2, 3}, {254, 253, 252}}, {{128, 127, 129}, {127, 128, 126}}, {{40, 40, 40}, {40, 40, 40}}};
        const std::string text = "gMWj@%Qy{|}~0a&";
        std::vector<TerminalCell> cells;
        for (int face = 0; face < 4; ++face) {
            for (std::size_t index = 0; index < text.size(); ++index) {
                // Shifting by the face gives a character another colour pair in each style: the
                // first one takes pair 0 in face 0 and pair 3 in face 3.
                const CellColours& pair = colours[(index + static_cast<std::size_t>(face)) % colours.size()];
                TerminalCell cell{std::string(1, text[index]), 1, {}};
                cell.style.foreground = pair.foreground;
                cell.style.background = pair.background;
                cell.style.bold = (face & 1) != 0;
                cell.style.italic = (face & 2) != 0;
                cells.push_back(cell);
            }
        }

        TerminalLinePainter linePainter;
        linePainter.setFont(font, cellSize, metrics.ascent());
        // The image starts with undefined contents and is exactly as wide as the cells, so the
        // painter has to fill every pixel, backgrounds included, to match.
        QImage painted(cellSize.width() * static_cast<int>(cells.size()), cellSize.height(),
                       QImage::Format_RGB32);
        {
            // The inner scope ends the painter before the image is read.
            QPainter painter(&painted);
            linePainter.paintLine(painter, 0, cells, TerminalLineColours{});
        }

        TerminalGlyphMasks masks;
        // Ratio 1.0 gives one mask pixel per image pixel, as in the painted image.
        masks.setFont(font, cellSize, metrics.ascent(), 1.0);
        QImage expected(painted.size(), QImage::Format_RGB32);
        int partlyCovered = 0;
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const TerminalCell& cell = cells[column];
            const TerminalGlyphMask& mask = masks.mask(cell.text, 1, faceOf(cell.style));
            // The blend below uses only the mask's alpha, with the colour coming from the cell, so
            // it does not hold for a glyph that brings its own colours.
            QVERIFY(!mask.coloured);
            for (int y = 0; y < cellSize.height(); ++y) {
                for (int x = 0; x < cellSize.width(); ++x) {
                    const int coverage = qAlpha(mask.image.pixel(x, y));
                    partlyCovered += coverage != 0 && coverage != 255 ? 1 : 0;
                    expected.setPixel(
                        static_cast<int>(column) * cellSize.width() + x, y,
                        blended(rgbOf(cell.style.foreground), rgbOf(cell.style.background), coverage));
                }
            }
        }
        // Coverage 0 and 255 merely copy one of the two colours. Without some value in between,
        // the comparison would say nothing about the rounding of the blend.
        QVERIFY(partlyCovered > 0);
        QCOMPARE(painted, expected);
    }
};

ZENTIK_QT_TEST(TerminalLinePainterTests)

} // namespace zentik

#include "TerminalLinePainterTests.moc"
