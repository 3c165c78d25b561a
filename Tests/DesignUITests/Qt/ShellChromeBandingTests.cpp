/*
 * Checks that chrome drawn through drawInRowBands gives the same image, pixel for pixel, as the
 * same drawing made in one go. A data row picks a device pixel ratio and one of three drawings;
 * the test paints it twice into equal pictures and compares them.
 */
#include "DesignUI/Controls/RowBandFill.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

namespace zentik {

namespace {

using Drawing = std::function<void(QPainter&)>;

// A picture of 64 x 240 points at `ratio` over an opaque backdrop, as a widget of the chrome paints it.
QImage pictureOf(double ratio, const Drawing& draw) {
    // At ratio 1.5 this is 96 x 360 pixels. The ratio is set before the painter opens, so the
    // drawings can go on using points.
    QImage picture(static_cast<int>(64 * ratio), static_cast<int>(240 * ratio),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0x1E, 0x1F, 0x22));
    QPainter painter(&picture);
    draw(painter);
    return picture;
}

const QColor translucentLine = QColor::fromRgbF(1, 1, 1, 0.115f);

} // namespace

// The chrome's translucent hairlines and outlined plates are drawn in row bands; these are their drawings.
class ShellChromeBandingTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void bandedChromeKeepsEveryPixel_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("kind");
        for (const double ratio : {1.0, 2.0, 1.5}) {
            QTest::addRow("ratio %g hairline", ratio) << ratio << 0;
            QTest::addRow("ratio %g outlined plate", ratio) << ratio << 1;
            QTest::addRow("ratio %g outline", ratio) << ratio << 2;
        }
    }

    void bandedChromeKeepsEveryPixel() {
        QFETCH(double, ratio);
        QFETCH(int, kind);
        // At ratio 1.5 the left edge lies at pixel 4.5, so the drawings also meet edges between
        // pixels.
        const QRect widget(3, 0, 57, 237);
        // Half a point inwards, the 1-point pen covers exactly the outermost point of the widget,
        // from x 3 to 4.
        const QRectF inside = QRectF(widget).adjusted(0.5, 0.5, -0.5, -0.5);
        const auto draw = [&](QPainter& painter) {
            if (kind == 0) {
                painter.fillRect(QRect(widget.x(), 0, 1, widget.height()), translucentLine);
                return;
            }
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(translucentLine, 1));
            painter.setBrush(kind == 1 ? QBrush(QColor(0x2C, 0x2C, 0x2E)) : QBrush(Qt::NoBrush));
            painter.drawRoundedRect(inside, 14, 14);
        };
        const QImage whole = pictureOf(ratio, draw);
        const QImage banded = pictureOf(ratio, [&](QPainter& painter) {
            drawInRowBands(painter, QRectF(widget), [&] { draw(painter); });
        });
        // Guards against two blank pictures comparing equal: the pixel on the left line, x 7 at
        // ratio 2, must differ from the bare backdrop at x 0.
        QVERIFY(whole.pixel(static_cast<int>((widget.x() + 0.5) * ratio), 100) != whole.pixel(0, 100));
        QCOMPARE(banded, whole);
    }
};

ZENTIK_QT_TEST(ShellChromeBandingTests)

} // namespace zentik

#include "ShellChromeBandingTests.moc"
