/*
 * Draws scroll bars with the tiled style and with the application's own style and requires the
 * same pixels from both. A helper renders one bar into an image from a hand-filled option, and the
 * data rows vary orientation, size, offset, pixel ratio and pressed part. A last test switches the
 * bars of a real list to the tiled style and compares pictures taken before and after.
 */
#include "DesignUI/Theme/TiledScrollBarStyle.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

namespace zentik {

namespace {

// A bar of `size` points at `offset`, its handle a third of the way down, drawn by `style` at `ratio` over a
// coloured backdrop, under a clip of two rectangles as a partly dirty widget has.
QImage barPicture(const QStyle& style, Qt::Orientation orientation, QSize size, QPoint offset, double ratio,
                  QStyle::SubControl pressed) {
    // Never shown: it lends its palette and state to the option and is the widget passed to the
    // style.
    QScrollBar bar(orientation);
    bar.resize(size);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    // Set after initFrom, which would otherwise leave the widget's own rectangle at the origin.
    option.rect = QRect(offset, size);
    option.orientation = orientation;
    if (orientation == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
    }
    option.subControls = QStyle::SC_All;
    option.minimum = 0;
    // The handle takes 300 / (900 + 300), a quarter of the groove, and stands at 300 / 900, a
    // third of its travel.
    option.maximum = 900;
    option.pageStep = 300;
    option.singleStep = 20;
    option.sliderPosition = option.sliderValue = 300;
    option.activeSubControls = pressed;
    if (pressed != QStyle::SC_None) {
        option.state |= QStyle::State_Sunken;
    }
    // The spare 10 points hold the offset. The image is sized in device pixels, so a bar 14 wide
    // at 1.5 gets 24 * 1.5 = 36, while the painter works in points once the ratio is set.
    QImage picture(static_cast<int>((size.width() + 10) * ratio),
                   static_cast<int>((size.height() + 10) * ratio), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0x2E, 0x86, 0xAB));
    QPainter painter(&picture);
    // The two rectangles leave a gap of 7 points, and the lower one covers only the left part. A
    // style that replaced the clip instead of respecting it would paint where the reference does
    // not.
    painter.setClipRegion(QRegion(0, 0, size.width() + 10, size.height() / 2) +
                          QRegion(0, size.height() / 2 + 7, size.width() / 2, size.height()));
    style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
    return picture;
}

} // namespace

class TiledScrollBarStyleTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void tiledBarKeepsEveryPixel_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("pressed");
        // At 1.5 this becomes (3, 6), so the bar starts on a whole device pixel at each ratio in
        // the loop.
        const QPoint even(2, 4);
        for (const double ratio : {1.0, 2.0, 1.5}) {
            QTest::addRow("tall vertical at %g", ratio)
                << int(Qt::Vertical) << QSize(14, 719) << even << ratio << int(QStyle::SC_None);
            QTest::addRow("wide horizontal at %g", ratio)
                << int(Qt::Horizontal) << QSize(1003, 14) << even << ratio << int(QStyle::SC_None);
            QTest::addRow("pressed handle at %g", ratio)
                << int(Qt::Vertical) << QSize(14, 213) << even << ratio << int(QStyle::SC_ScrollBarSlider);
            QTest::addRow("one tile at %g", ratio)
                << int(Qt::Vertical) << QSize(14, 20) << even << ratio << int(QStyle::SC_ScrollBarAddLine);
        }
        // At 1.5 an odd point falls between device pixels, where a placed picture would be resampled.
        QTest::addRow("between device pixels")
            << int(Qt::Vertical) << QSize(14, 300) << QPoint(3, 5) << 1.5 << int(QStyle::SC_None);
    }

    void tiledBarKeepsEveryPixel() {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(QPoint, offset);
        QFETCH(double, ratio);
        QFETCH(int, pressed);
        // Declared before the style, so it is destroyed after it.
        QObject owner;
        const TiledScrollBarStyle tiled(&owner);
        const auto control = static_cast<QStyle::SubControl>(pressed);
        const auto direction = static_cast<Qt::Orientation>(orientation);
        QCOMPARE(barPicture(tiled, direction, size, offset, ratio, control),
                 barPicture(*QApplication::style(), direction, size, offset, ratio, control));
    }

    // A scroll area's bars take the tiled style and keep their look and extent.
    void scrollAreaBarsDrawAsBefore() {
        QListWidget list;
        // Far more rows than fit into 320, so that the vertical bar has something to scroll.
        for (int row = 0; row < 200; ++row) {
            list.addItem(QStringLiteral("Row %1").arg(row));
        }
        list.resize(180, 320);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Picture and width must be taken now, because the call below replaces the style of these
        // same bars.
        const QImage before = list.verticalScrollBar()->grab().toImage();
        const int extent = list.verticalScrollBar()->width();
        drawScrollBarsInTiles(list);
        QVERIFY(qobject_cast<TiledScrollBarStyle*>(list.verticalScrollBar()->style()) != nullptr);
        QVERIFY(qobject_cast<TiledScrollBarStyle*>(list.horizontalScrollBar()->style()) != nullptr);
        QCOMPARE(list.verticalScrollBar()->width(), extent);
        QCOMPARE(list.verticalScrollBar()->grab().toImage(), before);
    }
};

ZENTIK_QT_TEST(TiledScrollBarStyleTests)

} // namespace zentik

#include "TiledScrollBarStyleTests.moc"
