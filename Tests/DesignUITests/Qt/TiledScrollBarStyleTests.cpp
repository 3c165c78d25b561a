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

// A bar of `size` points, its handle a third of the way down, drawn by `style` at `ratio` over a coloured
// backdrop at an offset, under a clip of two rectangles as a partly dirty widget has.
QImage barPicture(const QStyle& style, Qt::Orientation orientation, QSize size, double ratio,
                  QStyle::SubControl pressed) {
    QScrollBar bar(orientation);
    bar.resize(size);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.rect = QRect(QPoint(3, 5), size);
    option.orientation = orientation;
    if (orientation == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
    }
    option.subControls = QStyle::SC_All;
    option.minimum = 0;
    option.maximum = 900;
    option.pageStep = 300;
    option.singleStep = 20;
    option.sliderPosition = option.sliderValue = 300;
    option.activeSubControls = pressed;
    if (pressed != QStyle::SC_None) {
        option.state |= QStyle::State_Sunken;
    }
    QImage picture(static_cast<int>((size.width() + 10) * ratio),
                   static_cast<int>((size.height() + 10) * ratio), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0x2E, 0x86, 0xAB));
    QPainter painter(&picture);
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
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("pressed");
        for (const double ratio : {1.0, 2.0, 1.5}) {
            QTest::addRow("tall vertical at %g", ratio)
                << int(Qt::Vertical) << QSize(14, 719) << ratio << int(QStyle::SC_None);
            QTest::addRow("wide horizontal at %g", ratio)
                << int(Qt::Horizontal) << QSize(1003, 14) << ratio << int(QStyle::SC_None);
            QTest::addRow("pressed handle at %g", ratio)
                << int(Qt::Vertical) << QSize(14, 213) << ratio << int(QStyle::SC_ScrollBarSlider);
            QTest::addRow("one tile at %g", ratio)
                << int(Qt::Vertical) << QSize(14, 20) << ratio << int(QStyle::SC_ScrollBarAddLine);
        }
    }

    void tiledBarKeepsEveryPixel() {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(double, ratio);
        QFETCH(int, pressed);
        QObject owner;
        const TiledScrollBarStyle tiled(&owner);
        const auto control = static_cast<QStyle::SubControl>(pressed);
        const auto direction = static_cast<Qt::Orientation>(orientation);
        QCOMPARE(barPicture(tiled, direction, size, ratio, control),
                 barPicture(*QApplication::style(), direction, size, ratio, control));
    }

    // A scroll area's bars take the tiled style and keep their look and extent.
    void scrollAreaBarsDrawAsBefore() {
        QListWidget plain;
        QListWidget tiled;
        drawScrollBarsInTiles(tiled);
        for (QListWidget* list : {&plain, &tiled}) {
            for (int row = 0; row < 200; ++row) {
                list->addItem(QStringLiteral("Row %1").arg(row));
            }
            list->resize(180, 320);
            list->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&tiled));
        QVERIFY(qobject_cast<TiledScrollBarStyle*>(tiled.verticalScrollBar()->style()) != nullptr);
        QCOMPARE(tiled.verticalScrollBar()->width(), plain.verticalScrollBar()->width());
        QCOMPARE(tiled.verticalScrollBar()->grab().toImage(), plain.verticalScrollBar()->grab().toImage());
    }
};

ZENTIK_QT_TEST(TiledScrollBarStyleTests)

} // namespace zentik

#include "TiledScrollBarStyleTests.moc"
