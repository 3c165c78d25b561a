/*
 * Holds drawElidedLine and ShapedLine to Qt's own result: eliding with QFontMetrics, then drawing
 * with QPainter::drawText. For the drawing tests, drawnLine renders each case onto equally
 * prepared images, once through the painter and once through the code under test, and the two must
 * be equal pixel for pixel, with no tolerance. The shared texts run through two fonts, several
 * widths and two pixel ratios. Measuring and right-to-left painters have tests of their own.
 */
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/ElidedLine.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <functional>

namespace zentik {

namespace {

using LineDrawing = std::function<void(QPainter&, const QRect&, const QString&)>;

// Sizes are in logical units: the 260 by 40 canvas becomes 520 by 80 pixels at ratio 2, while
// frame keeps the same coordinates. Font, pen and background are fixed here, so two results can
// differ only through draw.
QImage drawnLine(const QFont& font, const QRect& frame, double ratio, const QString& text,
                 const LineDrawing& draw) {
    QImage picture(static_cast<int>(std::ceil(260 * ratio)), static_cast<int>(std::ceil(40 * ratio)),
                   QImage::Format_ARGB32_Premultiplied);
    // Must come before the painter is opened on the image, which takes its scale from this ratio.
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0xF4, 0xF1, 0xEA));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.setPen(QColor(0x1D, 0x1D, 0x1F));
    draw(painter, frame, text);
    return picture;
}

void drawnByThePainter(QPainter& painter, const QRect& frame, const QString& text) {
    // The reference drawing. Without Qt::TextSingleLine a line feed still breaks the line, and
    // without Qt::TextShowMnemonic an ampersand is drawn as it stands.
    const QString shown = QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, frame.width());
    painter.drawText(frame, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// Covers combining marks, right-to-left and mixed direction, Chinese, a symbol, trailing space,
// tab, line feed, ampersands and a null string. The tests below compare their counts with 13
// entries, so adding a text means changing those products too.
const QString lineTexts[] = {
    QStringLiteral("p1-n23"),
    QStringLiteral("Hero title"),
    QStringLiteral("A rather long layer name that no sidebar row can hold"),
    QStringLiteral("Ünïcödé ñame e\u0301"),
    QStringLiteral("عنوان رئيسي"),
    QStringLiteral("Logo عنوان 12"),
    QStringLiteral("标题文本 title"),
    QStringLiteral("Star \u2B50 badge"),
    QStringLiteral("Name with trailing space "),
    QStringLiteral("Tab\there"),
    QStringLiteral("Line\nbreak"),
    QStringLiteral("Save && &close"),
    QString(),
};

// A row's font and a segmented picker's.
QList<QFont> lineFonts() {
    return {EditorDesignSystem::Typography::row(),
            EditorDesignSystem::Typography::interfaceFont(12, QFont::Medium)};
}

} // namespace

class ElidedLineTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Every text at widths around its own, in a row's frame and in one too low for it, at both pixel ratios:
    // the same pixels as eliding the text and drawing what is left.
    void drawsThePixelsOfElidingThenDrawing() {
        QFont medium = EditorDesignSystem::Typography::row();
        medium.setWeight(QFont::Medium);
        int compared = 0;
        for (const QFont& font : {EditorDesignSystem::Typography::row(), medium}) {
            for (const QString& text : lineTexts) {
                const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
                // The widths sit on both sides of the point where eliding starts. An advance of
                // 61.4 gives 0, 60, 61, 62, 63 and 240.
                const int widths[] = {0,
                                      static_cast<int>(std::floor(advance)) - 1,
                                      static_cast<int>(std::floor(advance)),
                                      static_cast<int>(std::ceil(advance)),
                                      static_cast<int>(std::ceil(advance)) + 1,
                                      240};
                for (const int width : widths) {
                    for (const int height : {20, 9}) {
                        for (const double ratio : {1.0, 2.0}) {
                            // The null text has advance 0, so its second width is -1; the frame is
                            // held at 0.
                            const QRect frame(7, 5, std::max(0, width), height);
                            const QImage expected = drawnLine(font, frame, ratio, text, drawnByThePainter);
                            const QImage drawn = drawnLine(font, frame, ratio, text, drawElidedLine);
                            QVERIFY2(drawn == expected, qPrintable(QStringLiteral("%1 at %2x%3, ratio %4")
                                                                       .arg(text)
                                                                       .arg(width)
                                                                       .arg(height)
                                                                       .arg(ratio)));
                            ++compared;
                        }
                    }
                }
            }
        }
        // 624 comparisons. A mismatch has already left the function through QVERIFY2, so this
        // catches a loop that silently ran over fewer cases.
        QCOMPARE(compared, 2 * 13 * 6 * 2 * 2);
    }

    // A line shaped once and drawn twice, left or centred, in a frame wider or narrower than the room it is
    // elided to: the pixels of eliding the text to that room and drawing what is left, each time.
    void drawsAKeptLineAsElidingToItsRoomThenDrawing() {
        const int flagsCases[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter | Qt::TextSingleLine,
                                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine};
        int compared = 0;
        for (const QFont& font : lineFonts()) {
            for (const QString& text : lineTexts) {
                // Shaped once per font and text, outside the inner loops, so the same object
                // serves all 48 combinations of flags, room, slack and ratio. Any state that one
                // draw left behind would show in a later one.
                const ShapedLine line(text, font);
                const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
                const int rooms[] = {0, static_cast<int>(std::floor(advance)) - 1,
                                     static_cast<int>(std::ceil(advance)), 240};
                for (const int flags : flagsCases) {
                    for (const int room : rooms) {
                        for (const int slack : {-7, 6}) {
                            for (const double ratio : {1.0, 2.0}) {
                                // Room decides where the text is elided, the frame where it is
                                // aligned. Room 60 gives frames 53 and 66 wide. Only the frame is
                                // held at 0: a room of -1, from the null text, reaches both
                                // drawings unchanged.
                                const QRect frame(7, 5, std::max(0, room + slack), 20);
                                const auto byThePainter = [&](QPainter& painter, const QRect& within,
                                                              const QString& shown) {
                                    painter.drawText(
                                        within, flags,
                                        QFontMetrics(painter.font()).elidedText(shown, Qt::ElideRight, room));
                                };
                                // The text argument goes unused, since the line was built from the
                                // same text and font.
                                const auto kept = [&](QPainter& painter, const QRect& within,
                                                      const QString&) {
                                    line.draw(painter, within, flags, room);
                                };
                                const QImage expected = drawnLine(font, frame, ratio, text, byThePainter);
                                // Draws the kept line a second time only if the first picture
                                // matched, so that repeating a draw is checked as well.
                                QVERIFY2(drawnLine(font, frame, ratio, text, kept) == expected &&
                                             drawnLine(font, frame, ratio, text, kept) == expected,
                                         qPrintable(QStringLiteral("%1 flags %2 room %3 slack %4 ratio %5")
                                                        .arg(text)
                                                        .arg(flags)
                                                        .arg(room)
                                                        .arg(slack)
                                                        .arg(ratio)));
                                ++compared;
                            }
                        }
                    }
                }
            }
        }
        QCOMPARE(compared, 2 * 13 * 3 * 4 * 2 * 2);
    }

    // A control measures its title by the kept line: the advance that font metrics give, to the pixel.
    void measuresAsTheFontMetrics() {
        for (const QFont& font : lineFonts()) {
            for (const QString& text : lineTexts) {
                const ShapedLine line(text, font);
                // Exact equality of floating-point widths is meant; the next check rounds to whole
                // pixels and compares with the integer metrics.
                QVERIFY2(line.width() == QFontMetricsF(font).horizontalAdvance(text), qPrintable(text));
                QCOMPARE(qRound(line.width()), QFontMetrics(font).horizontalAdvance(text));
            }
        }
    }

    // A painter laid out right to left aligns the line to its right, as drawing the text does.
    void followsAPainterLaidOutRightToLeft() {
        const QRect frame(7, 5, 200, 20);
        const auto rightToLeft = [](const LineDrawing& draw) {
            // Takes its own copy of draw, so the returned function does not depend on the
            // temporary the argument was converted to. The direction is set on the painter of one
            // picture and cannot leak into another.
            return [draw](QPainter& painter, const QRect& frame, const QString& text) {
                painter.setLayoutDirection(Qt::RightToLeft);
                draw(painter, frame, text);
            };
        };
        const QString text = QStringLiteral("Hero title");
        const QFont font = EditorDesignSystem::Typography::row();
        const QImage expected = drawnLine(font, frame, 1.0, text, rightToLeft(drawnByThePainter));
        QCOMPARE(drawnLine(font, frame, 1.0, text, rightToLeft(drawElidedLine)), expected);
        // Guards the comparison above: if the direction had no effect, both drawings would agree
        // without proving anything.
        QVERIFY(expected != drawnLine(font, frame, 1.0, text, drawnByThePainter));
    }
};

ZENTIK_QT_TEST(ElidedLineTests)

} // namespace zentik

#include "ElidedLineTests.moc"
