#include "DesignUI/Theme/BandedScrollBarStyle.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

namespace zentik {

namespace {

// A bar of `size` points in `style`, its handle a third of the way along (pressed when `pressesHandle`),
// rendered at `offset` at `ratio` over a coloured backdrop.
QImage barPicture(QStyle& style, Qt::Orientation orientation, QSize size, QPoint offset, double ratio,
                  bool pressesHandle) {
    QScrollBar bar(orientation);
    bar.setStyle(&style);
    bar.setRange(0, 900);
    bar.setPageStep(300);
    bar.setValue(300);
    bar.resize(size);
    if (pressesHandle) {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = orientation;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.pageStep = bar.pageStep();
        option.sliderPosition = option.sliderValue = bar.value();
        if (orientation == Qt::Horizontal) {
            option.state |= QStyle::State_Horizontal;
        }
        const QRect handle =
            style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
        QTest::mousePress(&bar, Qt::LeftButton, {}, handle.center());
    }
    QImage picture(static_cast<int>((size.width() + 10) * ratio),
                   static_cast<int>((size.height() + 10) * ratio), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0x2E, 0x86, 0xAB));
    bar.render(&picture, offset, QRegion(), QWidget::DrawChildren);
    if (pressesHandle) {
        QTest::mouseRelease(&bar, Qt::LeftButton);
    }
    return picture;
}

} // namespace

class BandedScrollBarStyleTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void bandedBarKeepsEveryPixel_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("pressesHandle");
        const QPoint even(2, 4);
        for (const double ratio : {1.0, 2.0, 1.5}) {
            QTest::addRow("tall vertical at %g", ratio)
                << int(Qt::Vertical) << QSize(14, 719) << even << ratio << false;
            QTest::addRow("wide horizontal at %g", ratio)
                << int(Qt::Horizontal) << QSize(1003, 14) << even << ratio << false;
            QTest::addRow("pressed handle at %g", ratio)
                << int(Qt::Vertical) << QSize(14, 213) << even << ratio << true;
            QTest::addRow("one band at %g", ratio)
                << int(Qt::Vertical) << QSize(14, 20) << even << ratio << false;
        }
        // At 1.5 an odd point falls between device pixels, where a placed picture would be resampled.
        QTest::addRow("between device pixels")
            << int(Qt::Vertical) << QSize(14, 300) << QPoint(3, 5) << 1.5 << false;
    }

    void bandedBarKeepsEveryPixel() {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(QPoint, offset);
        QFETCH(double, ratio);
        QFETCH(bool, pressesHandle);
        QObject owner;
        BandedScrollBarStyle banded(&owner);
        const auto direction = static_cast<Qt::Orientation>(orientation);
        QCOMPARE(barPicture(banded, direction, size, offset, ratio, pressesHandle),
                 barPicture(*QApplication::style(), direction, size, offset, ratio, pressesHandle));
    }

    // A scroll area's bars take the banded style and keep their look and extent, also when the kept picture
    // of a bar no longer shows it.
    void scrollAreaBarsDrawAsBefore() {
        QListWidget list;
        for (int row = 0; row < 200; ++row) {
            list.addItem(QStringLiteral("Row %1").arg(row));
        }
        list.resize(180, 320);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QScrollBar& bar = *list.verticalScrollBar();
        const auto pictureAt = [&bar](int value) {
            bar.setValue(value);
            return bar.grab().toImage();
        };
        const QImage top = pictureAt(0);
        const QImage lower = pictureAt(bar.maximum() / 2);
        const int extent = bar.width();
        drawScrollBarsInBands(list);
        QVERIFY(qobject_cast<BandedScrollBarStyle*>(bar.style()) != nullptr);
        QVERIFY(qobject_cast<BandedScrollBarStyle*>(list.horizontalScrollBar()->style()) != nullptr);
        QCOMPARE(bar.width(), extent);
        QCOMPARE(pictureAt(0), top);
        QCOMPARE(pictureAt(bar.maximum() / 2), lower);
        QCOMPARE(pictureAt(0), top);
    }
};

ZENTIK_QT_TEST(BandedScrollBarStyleTests)

} // namespace zentik

#include "BandedScrollBarStyleTests.moc"
