/*
 * Draws small paint swatches and reads single pixels back to check the outline, solid colours,
 * gradient geometry and the handling of paints that cannot be drawn. HostedSwatch builds a swatch
 * inside a host widget and samples it by coordinates, so each test comes down to a paint, a size
 * and a few points. On a 32 by 28 swatch the point (16, 14) is the middle and (16, 0) lies on the
 * outline.
 */
#include "DesignUI/Inspector/PaintPreviewSwatch.hpp"
#include "DesignUITests/Qt/InspectorColorTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QTest>

#include <optional>

namespace zentik {
namespace {

using test_support::pixelAt;

// A swatch inside a host.
struct HostedSwatch {
    QWidget host;
    // The host is the swatch's parent and deletes it, so this pointer must not be deleted here.
    PaintPreviewSwatch* swatch;

    HostedSwatch(std::optional<Paint> paint, int width, int height)
        : swatch(new PaintPreviewSwatch(std::move(paint), width, height, &host)) {}
    // fromRgba() keeps the alpha value. Building a QColor straight from a QRgb would make every
    // pixel opaque and defeat the transparency checks.
    QColor at(int x, int y) { return QColor::fromRgba(pixelAt(*swatch, {x, y})); }
};

const Paint::RadialGradient redToBlue(double radius) {
    return {{{"#FF0000", 0}, {"#0000FF", 1}}, {0.5, 0.5}, radius};
}

} // namespace

class PaintSwatchTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void withoutPaintOnlyTheOutlineShows() {
        HostedSwatch hosted(std::nullopt, 32, 28);
        QCOMPARE(hosted.at(16, 14).alpha(), 0);
        QVERIFY(hosted.at(16, 0).alpha() > 0);
        QVERIFY(hosted.at(0, 14).alpha() > 0);
    }

    void anUnreadableColourIsTransparentInside() {
        // Too few digits make no colour, so the inside stays clear while the outline is still
        // drawn. The second swatch shows that a leading # is not required.
        HostedSwatch unreadable(Paint("#12"), 32, 28);
        QCOMPARE(unreadable.at(16, 14).alpha(), 0);
        QVERIFY(unreadable.at(16, 0).alpha() > 0);
        HostedSwatch readable(Paint("2563EB"), 32, 28);
        QCOMPARE(readable.at(16, 14).rgba(), qRgb(0x25, 0x63, 0xEB));
    }

    void theRadialRadiusIsAHundredPixelsPerUnitWhateverTheSize() {
        // 0.75 ends 75 pixels out: the corners, about 20 pixels from the centre, are still mostly red.
        HostedSwatch wide(Paint(redToBlue(0.75)), 32, 28);
        // The point (3, 3) is about 17 pixels from the middle, and 17 of 75 is roughly 0.23. That
        // gives a blue near 58 and a red near 197, well inside the limits.
        const QColor corner = wide.at(3, 3);
        QVERIFY2(corner.red() > 150 && corner.blue() > 20 && corner.blue() < 100, qPrintable(corner.name()));
        // 0.01 would end at one pixel: the end colour four pixels from the centre.
        HostedSwatch narrow(Paint(redToBlue(0.01)), 32, 28);
        QCOMPARE(narrow.at(20, 14).rgba(), qRgb(0, 0, 0xFF));
        QCOMPARE(narrow.at(3, 14).rgba(), qRgb(0, 0, 0xFF));
    }

    void aLinearGradientDrawsItsStoredStopsBetweenItsPoints() {
        // One stop gives one flat colour across the whole swatch, wherever the stop sits.
        HostedSwatch single(Paint::linearGradient({{"#FF0000", 0.7}}, {0, 0}, {1, 1}), 32, 28);
        QCOMPARE(single.at(4, 14).rgba(), qRgb(0xFF, 0, 0));
        QCOMPARE(single.at(28, 14).rgba(), qRgb(0xFF, 0, 0));
        // Stored out of order, from left to right: white at the end, black at the start.
        HostedSwatch across(Paint::linearGradient({{"#FFFFFF", 1}, {"#000000", 0}}, {0, 0.5}, {1, 0.5}), 100,
                            26);
        // Five pixels into 100 is about 5 percent, or a grey near 13. The far side mirrors that
        // near 242, and the middle lies close to 128.
        QVERIFY(across.at(5, 13).red() < 30);
        QVERIFY(across.at(95, 13).red() > 225);
        QVERIFY(qAbs(across.at(50, 13).red() - 128) < 8);
    }

    void aGradientWithoutStopsIsTransparent() {
        // A QGradient without stops falls back to black and white, so an empty list has to be
        // handled before Qt draws it.
        HostedSwatch empty(Paint::linearGradient({}, {0, 0}, {1, 1}), 32, 28);
        QCOMPARE(empty.at(16, 14).alpha(), 0);
    }
};

ZENTIK_QT_TEST(PaintSwatchTests)

} // namespace zentik

#include "PaintSwatchTests.moc"
