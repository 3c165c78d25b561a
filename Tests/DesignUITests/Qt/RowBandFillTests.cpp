/*
 * Checks that drawing in row bands gives exactly the picture that one undivided drawing gives, and
 * which drawings are split at all. The comparison test runs once for each data row and paints the
 * same shape twice through pictureOf(), first in one call and then through the band helpers. Since
 * both pictures share all painter settings, any difference comes from the banding. The last test
 * asks rowBandsOf() directly for the number of bands.
 */
#include "DesignUI/Controls/RowBandFill.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTest>

#include <functional>

namespace zentik {

namespace {

using Drawing = std::function<void(QPainter&)>;

// A picture of 96 x 160 points at `ratio` over an opaque backdrop, clipped as a tile is, with the painter
// placed at a fraction of a device pixel and turned by `degrees`.
QImage pictureOf(double ratio, double opacity, double degrees, const Drawing& draw) {
    QImage picture(static_cast<int>(96 * ratio), static_cast<int>(160 * ratio),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0xF4, 0xF1, 0xEA));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before the painter is moved and turned, so the clip stays upright in the picture's own
    // points while the drawing rotates beneath it.
    painter.setClipRect(QRectF(2, 3, 90, 150));
    // The odd fractions keep edges off the pixel grid: at ratio 2 the shift of 3.37 points is 6.74
    // pixels. Edge pixels are then partly covered, which is where a seam between bands would show.
    painter.translate(3.37, 5.71);
    painter.rotate(degrees);
    painter.setOpacity(opacity);
    draw(painter);
    return picture;
}

QPainterPath roundedBox() {
    QPainterPath path;
    path.addRoundedRect(QRectF(4.3, 2.6, 70.4, 131.9), 9, 9);
    return path;
}

// Values other than 0 and 1 give the radial gradient. Kind 5 gets one too, but draws an image and
// leaves the brush unused.
QBrush brushOf(int kind) {
    if (kind == 0) {
        return QColor(0xE1, 0x1D, 0x48, 0x8C);
    }
    if (kind == 1) {
        QLinearGradient linear(QPointF(4, 2), QPointF(74, 134));
        linear.setColorAt(0, QColor(0x25, 0x63, 0xEB));
        linear.setColorAt(1, QColor(0x55, 0xA6, 0x30, 0xC0));
        return linear;
    }
    QRadialGradient radial(QPointF(40, 70), 50);
    radial.setColorAt(0, QColor(0xF2, 0x64, 0x19));
    radial.setColorAt(1, QColor(0x2E, 0x86, 0xAB));
    return radial;
}

// An image of four coloured quarters, scaled up smoothly as an image command draws it.
QImage quarters() {
    QImage image(20, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x2E, 0x86, 0xAB));
    QPainter painter(&image);
    painter.fillRect(0, 0, 10, 15, QColor(0xF2, 0x64, 0x19));
    // Blended over the opaque fill, so the image itself stays opaque although this colour is half
    // transparent.
    painter.fillRect(10, 15, 10, 15, QColor(0x55, 0xA6, 0x30, 0x80));
    return image;
}

} // namespace

// Translucent cases matter most here: a row painted twice at an opacity of 0.55 would end up about
// 80 percent covered (1 - 0.45 x 0.45), so overlapping bands cannot go unnoticed.
class RowBandFillTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void bandedDrawingKeepsEveryPixel_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<int>("kind");
        // Kinds 0-2 fill the rounded box (translucent colour, linear and radial gradient), 3 and 4 fill it
        // with an opaque colour, 5 draws a scaled image.
        for (const double ratio : {1.0, 2.0, 1.5}) {
            for (const int kind : {0, 1, 2, 3, 5}) {
                QTest::addRow("ratio %g kind %d", ratio, kind) << ratio << 1.0 << 0.0 << kind;
            }
            QTest::addRow("ratio %g opaque at opacity", ratio) << ratio << 0.55 << 0.0 << 3;
            QTest::addRow("ratio %g turned gradient", ratio) << ratio << 1.0 << 17.0 << 1;
            QTest::addRow("ratio %g turned image", ratio) << ratio << 0.8 << -9.0 << 5;
        }
    }

    void bandedDrawingKeepsEveryPixel() {
        QFETCH(double, ratio);
        QFETCH(double, opacity);
        QFETCH(double, degrees);
        QFETCH(int, kind);
        const QPainterPath box = roundedBox();
        const QBrush brush = kind == 3 ? QBrush(QColor(0x7C, 0x3A, 0xED)) : brushOf(kind);
        const QImage image = quarters();
        // Enlarges the 20 x 30 image four times in each direction, so smooth scaling mixes
        // neighbouring source pixels and a band edge must not disturb that mixing.
        const QRectF target(1.5, 4.25, 80, 120);
        const QImage whole = pictureOf(ratio, opacity, degrees, [&](QPainter& painter) {
            if (kind == 5) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(target, image);
            } else {
                painter.fillPath(box, brush);
            }
        });
        const QImage banded = pictureOf(ratio, opacity, degrees, [&](QPainter& painter) {
            if (kind == 5) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                // The image helper takes a callback that draws the full target, while the path
                // helper below receives the path and the brush themselves.
                drawImageInRowBands(painter, target, [&] { painter.drawImage(target, image); });
            } else {
                fillPathInRowBands(painter, box, brush);
            }
        });
        // The images must be equal pixel for pixel, with no tolerance for rounding.
        QCOMPARE(banded, whole);
    }

    // Only a drawing taller than one band on whole device rows is split.
    void onlyTallDrawingsOnWholeRowsAreSplit() {
        QImage picture(64, 64, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(2);
        QPainter painter(&picture);
        // At two pixels per point, 7.5 points are 15 device rows, which is not enough for a split,
        // and the result is empty.
        QCOMPARE(rowBandsOf(painter, QRectF(0, 0, 10, 7.5)).size(), std::size_t(0));
        // Runs from device row 0.5 to 60.5 and so touches 61 rows, which are expected to make five
        // bands.
        QCOMPARE(rowBandsOf(painter, QRectF(0, 0.25, 10, 30)).size(), std::size_t(5));
        // An endless height must give no bands rather than an endless list of them.
        QCOMPARE(rowBandsOf(painter, QRectF(0, 0, 10, qInf())).size(), std::size_t(0));
        // The same 30 points make 45 rows here, which would be tall enough, so the fractional
        // ratio alone is what prevents the split.
        QImage oddRatio(64, 64, QImage::Format_ARGB32_Premultiplied);
        oddRatio.setDevicePixelRatio(1.5);
        QPainter oddPainter(&oddRatio);
        QCOMPARE(rowBandsOf(oddPainter, QRectF(0, 0, 10, 30)).size(), std::size_t(0));
    }
};

ZENTIK_QT_TEST(RowBandFillTests)

} // namespace zentik

#include "RowBandFillTests.moc"
