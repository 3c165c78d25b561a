#include "DesignUI/Canvas/CanvasBackdrop.hpp"
#include "DesignUI/Canvas/CanvasGrids.hpp"
#include "DesignUI/Canvas/CanvasTileScene.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTest>

#include <cmath>
#include <functional>

namespace zentik {

namespace {

using Drawing = std::function<void(QPainter&)>;

// A picture of `size` points at `ratio`, as many pixels as a fill of it covers, over a colour the backdrop
// never has so that a pixel left out shows, clipped to `exposed` as a widget's paint is.
QImage pictureOf(QSize size, double ratio, const QRegion& exposed, const Drawing& draw) {
    QImage picture(static_cast<int>(std::lround(size.width() * ratio)),
                   static_cast<int>(std::lround(size.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0xFF, 0x00, 0xFF));
    QPainter painter(&picture);
    painter.setClipRegion(exposed);
    draw(painter);
    return picture;
}

// The backdrop as the canvas drew it before: the colour, then every grid line stroked in one path.
void strokedBackdrop(QPainter& painter, const QRect& area, const DesignEditorTheme& theme) {
    painter.fillRect(area, toQColor(theme.canvasBackground()));
    QPen pen(backdropGridLineColor(theme), 1);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    const Rect bounds{double(area.x()), double(area.y()), double(area.width()), double(area.height())};
    painter.drawPath(gridPath(GridBackground().lines(bounds)));
}

// The first pixel where the pictures differ, for the failure's message.
QString firstDifference(const QImage& expected, const QImage& actual) {
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) != actual.pixel(x, y)) {
                return QStringLiteral("pixel (%1, %2): expected %3, painted %4")
                    .arg(x)
                    .arg(y)
                    .arg(expected.pixel(x, y), 8, 16)
                    .arg(actual.pixel(x, y), 8, 16);
            }
        }
    }
    return {};
}

} // namespace

class CanvasBackdropTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void backdropKeepsTheStrokedPixels_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRegion>("exposed");
        for (const double ratio : {1.0, 2.0, 1.25, 1.5, 3.0}) {
            for (const bool dark : {false, true}) {
                // Whole cells put lines on the far edges; odd sizes cut cells off.
                for (const QSize size : {QSize(128, 96), QSize(101, 70), QSize(45, 257)}) {
                    QTest::addRow("ratio %g %s %dx%d", ratio, dark ? "dark" : "light", size.width(),
                                  size.height())
                        << ratio << dark << size << QRegion(QRect(QPoint(0, 0), size));
                }
            }
            // A paint of a few exposed parts, crossings and cell edges among them.
            QRegion parts(QRect(0, 0, 40, 20));
            parts += QRect(31, 50, 70, 45);
            parts += QRect(90, 5, 11, 90);
            QTest::addRow("ratio %g parts", ratio) << ratio << true << QSize(101, 96) << parts;
        }
    }

    void backdropKeepsTheStrokedPixels() {
        QFETCH(double, ratio);
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        QFETCH(QRegion, exposed);
        const DesignEditorTheme theme{dark ? ColorScheme::dark : ColorScheme::light};
        const QRect area(QPoint(0, 0), size);
        const QImage stroked = pictureOf(size, ratio, exposed,
                                         [&](QPainter& painter) { strokedBackdrop(painter, area, theme); });
        const QImage filled = pictureOf(size, ratio, exposed, [&](QPainter& painter) {
            paintCanvasBackdrop(painter, area, exposed, theme);
        });
        QVERIFY2(filled == stroked, qPrintable(firstDifference(stroked, filled)));

        // The lines and a crossing are there to compare: a crossing is blended once more than a line.
        const auto pixel = [&](double x, double y) {
            return stroked.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
        };
        QVERIFY(pixel(32, 58) != pixel(40, 58));
        QVERIFY(pixel(32, 64) != pixel(32, 58));

        // One device pixel off would show.
        const QImage shifted = pictureOf(size, ratio, exposed, [&](QPainter& painter) {
            painter.translate(1 / ratio, 0);
            paintCanvasBackdrop(painter, area, exposed, theme);
        });
        QVERIFY(shifted != stroked);
    }
};

ZENTIK_QT_TEST(CanvasBackdropTests)

} // namespace zentik

#include "CanvasBackdropTests.moc"
