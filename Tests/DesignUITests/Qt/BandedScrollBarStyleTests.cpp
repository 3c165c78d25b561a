/*
 * Checks that BandedScrollBarStyle draws scroll bars pixel for pixel like the application's own
 * style, which serves as the reference. Most tests build the same bar twice, once per style,
 * render both onto equal backdrops and compare whole images. One test covers bars drawn for the
 * first time at many sizes and pixel ratios, and one covers bars that change after a picture of
 * them was kept. The last swaps the style on a real list's bars and compares them with pictures
 * taken before the swap.
 */
#include "DesignUI/Theme/BandedScrollBarStyle.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

#include <memory>

namespace zentik {

namespace {

// Passes through the test table as an int and is cast back, so the enum needs no metatype
// registration.
enum class BarChange { resized, scrolled, disabled, darkTheme, handlePressed };

// The handle's middle in `bar`, as its style places it.
QPoint handleCentre(const QScrollBar& bar) {
    // QScrollBar's own initStyleOption is protected, so the option is filled by hand. The style
    // works out the handle's rectangle from the range, page step and position given here, so these
    // must match the bar.
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.pageStep = bar.pageStep();
    option.sliderPosition = option.sliderValue = bar.value();
    // initFrom does not set this flag, as it knows nothing of orientation, and styles may go by it
    // instead of the orientation field.
    if (bar.orientation() == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
    }
    return bar.style()
        ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar)
        .center();
}

// Called with the same change on the banded bar and on the plain one, so that both end in the same
// state before they are compared.
void apply(BarChange change, QScrollBar& bar) {
    switch (change) {
    case BarChange::resized:
        bar.resize(420, 14);
        break;
    case BarChange::scrolled:
        bar.setValue(800);
        break;
    case BarChange::disabled:
        bar.setEnabled(false);
        break;
    case BarChange::darkTheme:
        bar.setPalette(editorPalette(DesignEditorTheme{ColorScheme::dark}));
        break;
    case BarChange::handlePressed:
        // The button is left down on purpose, since the picture taken afterwards must show a
        // pressed handle. Aiming at the handle's centre matters, as a press beside it would page
        // the bar instead.
        QTest::mousePress(&bar, Qt::LeftButton, {}, handleCentre(bar));
        break;
    }
}

// `bar` rendered at `offset` at `ratio` over a coloured backdrop.
QImage renderedBar(QScrollBar& bar, QPoint offset, double ratio) {
    // The image is 10 points larger than the bar each way, so paint that strays over the edge
    // shows up as well. A bar of 14 by 719 at ratio 2 gives 48 by 1458 pixels.
    QImage picture(static_cast<int>((bar.width() + 10) * ratio),
                   static_cast<int>((bar.height() + 10) * ratio), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0x2E, 0x86, 0xAB));
    // DrawChildren without DrawWindowBackground leaves the coloured backdrop visible wherever the
    // style paints thinly or not at all, so differences in transparency count too.
    bar.render(&picture, offset, QRegion(), QWidget::DrawChildren);
    return picture;
}

// A bar of `size` points in `style` and the theme's colours, its handle a third of the way along (pressed
// when `pressesHandle`), rendered at `offset` at `ratio`.
QImage barPicture(QStyle& style, Qt::Orientation orientation, QSize size, QPoint offset, double ratio,
                  bool pressesHandle, ColorScheme scheme) {
    QScrollBar bar(orientation);
    // setStyle does not take ownership, so the caller's style has to outlive the bar.
    bar.setStyle(&style);
    bar.setPalette(editorPalette(DesignEditorTheme{scheme}));
    // The handle's share of the groove is 300 / (900 + 300), a quarter, and the value 300 of 900
    // puts it a third of the way along its travel. Both ends of the handle thus lie inside the
    // bar, with groove on either side.
    bar.setRange(0, 900);
    bar.setPageStep(300);
    bar.setValue(300);
    bar.resize(size);
    // Pressed after the resize, because the handle's place depends on the bar's final size.
    if (pressesHandle) {
        QTest::mousePress(&bar, Qt::LeftButton, {}, handleCentre(bar));
    }
    QImage picture = renderedBar(bar, offset, ratio);
    // Released after the rendering, so the picture still shows the press, and before the bar is
    // destroyed, so the next bar does not start with a button held down.
    if (pressesHandle) {
        QTest::mouseRelease(&bar, Qt::LeftButton);
    }
    return picture;
}

} // namespace

class BandedScrollBarStyleTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Five shapes at four ratios in two themes make 40 rows, and two special cases follow. The
    // last has its offset at (3, 5), which at 1.5 is 4.5 and 7.5 device pixels.
    void bandedBarKeepsEveryPixel_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("pressesHandle");
        QTest::addColumn<bool>("dark");
        // Whole device pixels at every ratio below.
        const QPoint whole(4, 8);
        for (const bool dark : {false, true}) {
            const char* const name = dark ? "dark" : "light";
            // 1.75 puts a bar's far edge inside a device pixel.
            for (const double ratio : {1.0, 2.0, 1.5, 1.75}) {
                // At 1.75 the offset (4, 8) falls on device pixels 7 and 14, while the bar's 719
                // points come to 1258.25, so the start is sharp and the far end is not.
                QTest::addRow("%s tall vertical at %g", name, ratio)
                    << int(Qt::Vertical) << QSize(14, 719) << whole << ratio << false << dark;
                QTest::addRow("%s wide horizontal at %g", name, ratio)
                    << int(Qt::Horizontal) << QSize(1003, 14) << whole << ratio << false << dark;
                QTest::addRow("%s pressed vertical handle at %g", name, ratio)
                    << int(Qt::Vertical) << QSize(14, 213) << whole << ratio << true << dark;
                QTest::addRow("%s pressed horizontal handle at %g", name, ratio)
                    << int(Qt::Horizontal) << QSize(606, 14) << whole << ratio << true << dark;
                QTest::addRow("%s one band at %g", name, ratio)
                    << int(Qt::Vertical) << QSize(14, 20) << whole << ratio << false << dark;
            }
        }
        // A horizontal bar taller than a band is cut between its rows.
        QTest::addRow("tall horizontal at 4")
            << int(Qt::Horizontal) << QSize(300, 15) << whole << 4.0 << false << false;
        // At 1.5 an odd point falls between device pixels, where a placed picture would be resampled.
        QTest::addRow("between device pixels")
            << int(Qt::Vertical) << QSize(14, 300) << QPoint(3, 5) << 1.5 << false << false;
    }

    void bandedBarKeepsEveryPixel() {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(QPoint, offset);
        QFETCH(double, ratio);
        QFETCH(bool, pressesHandle);
        QFETCH(bool, dark);
        const ColorScheme scheme = dark ? ColorScheme::dark : ColorScheme::light;
        // Declared before the style it parents: locals are destroyed in reverse order, so the
        // style leaves its owner first and the owner never tries to delete an object on the stack.
        QObject owner;
        BandedScrollBarStyle banded(&owner);
        const auto direction = static_cast<Qt::Orientation>(orientation);
        QCOMPARE(barPicture(banded, direction, size, offset, ratio, pressesHandle, scheme),
                 barPicture(*QApplication::style(), direction, size, offset, ratio, pressesHandle, scheme));
    }

    // A bar's kept picture is drawn anew when what it shows changes: its size, value, state or colours.
    void keptPictureFollowsTheBar_data() {
        QTest::addColumn<int>("change");
        QTest::addRow("resized") << int(BarChange::resized);
        QTest::addRow("scrolled") << int(BarChange::scrolled);
        QTest::addRow("disabled") << int(BarChange::disabled);
        QTest::addRow("dark theme") << int(BarChange::darkTheme);
        QTest::addRow("handle pressed") << int(BarChange::handlePressed);
    }

    void keptPictureFollowsTheBar() {
        QFETCH(int, change);
        QObject owner;
        BandedScrollBarStyle banded(&owner);
        // Both bars come from one recipe and differ in nothing but the style, so any difference
        // between the pictures is the style's doing. They are destroyed before `banded`, which
        // they use without owning it.
        const auto makeBar = [](QStyle& style) {
            auto bar = std::make_unique<QScrollBar>(Qt::Horizontal);
            bar->setStyle(&style);
            bar->setPalette(editorPalette(DesignEditorTheme{ColorScheme::light}));
            bar->setRange(0, 900);
            bar->setPageStep(300);
            bar->setValue(300);
            bar->resize(606, 14);
            return bar;
        };
        const auto bar = makeBar(banded);
        const auto plain = makeBar(*QApplication::style());
        // This first rendering gives the banded style a picture to keep. Without it the rendering
        // after the change would be a first drawing and could not reveal an outdated picture.
        const QImage before = renderedBar(*bar, QPoint(2, 4), 1);
        QCOMPARE(before, renderedBar(*plain, QPoint(2, 4), 1));
        apply(static_cast<BarChange>(change), *bar);
        apply(static_cast<BarChange>(change), *plain);
        const QImage after = renderedBar(*bar, QPoint(2, 4), 1);
        // The change has to be visible at all; if it were not, an outdated picture would pass the
        // comparison below unnoticed.
        QVERIFY(after != before);
        QCOMPARE(after, renderedBar(*plain, QPoint(2, 4), 1));
    }

    // A scroll area's bars take the banded style and keep their look and extent, also when the kept picture
    // of a bar no longer shows it.
    void scrollAreaBarsDrawAsBefore() {
        QListWidget list;
        // 200 rows are far more than fit in 320 points, so the vertical bar has a range to scroll
        // through and its middle differs from its top.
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
        // The reference pictures and the width must be taken before drawScrollBarsInBands replaces
        // the style, since afterwards the old look is gone from these bars.
        const QImage top = pictureAt(0);
        const QImage lower = pictureAt(bar.maximum() / 2);
        const int extent = bar.width();
        drawScrollBarsInBands(list);
        QVERIFY(qobject_cast<BandedScrollBarStyle*>(bar.style()) != nullptr);
        QVERIFY(qobject_cast<BandedScrollBarStyle*>(list.horizontalScrollBar()->style()) != nullptr);
        QCOMPARE(bar.width(), extent);
        QCOMPARE(pictureAt(0), top);
        QCOMPARE(pictureAt(bar.maximum() / 2), lower);
        // The top a second time: the picture kept by now shows the middle, so returning to 0 must
        // not bring up the wrong one.
        QCOMPARE(pictureAt(0), top);
    }
};

ZENTIK_QT_TEST(BandedScrollBarStyleTests)

} // namespace zentik

#include "BandedScrollBarStyleTests.moc"
