/*
 * Renders small lists of draw commands into off-screen images and checks the resulting pixels.
 * Nearly every test builds a `RenderSetup`, whose document and caches the draws use, calls
 * `render` with commands, a size and optionally a device scale, render scale and animation
 * preview, then samples points worked out from the command's geometry. Helpers reduce an image to
 * inked columns, rows, line counts or peak alpha, since text cannot be compared pixel by pixel.
 * The caches live as long as their setup, so repeated renders on one setup also exercise reuse.
 * The later image tests call `ImageCache` directly, because decode counts and file lookups do not
 * show in pixels.
 */
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RenderTesting.hpp"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sys/stat.h>

namespace zentik {

using test_support::blue;
using test_support::isClear;
using test_support::isNear;
using test_support::placeholderFill;
using test_support::red;
using test_support::RenderSetup;

namespace {

// Everything but the fill keeps its default, so a test adds just the stroke, radius, opacity or
// effects it is about.
RenderStyle filled(const char* color) {
    RenderStyle style;
    style.fill = Paint(color);
    return style;
}

// With the default blur of 0 the shadow is a sharp copy of the shape, so tests can compare exact
// colours a whole number of pixels away.
StyleEffect shadow(const char* color, double x, double y, double blur = 0, double opacity = 1) {
    return StyleEffect{StyleEffect::Kind::shadow, color, x, y, blur, opacity};
}

// Columns [first, last] of device pixels that hold any ink in the rows [top, bottom); {-1, -1} when none.
std::pair<int, int> inkedColumns(const QImage& image, int top = 0, int bottom = -1) {
    // A negative `bottom` stands for the image's full height. Rows from `top` up to but not
    // including `bottom` are searched, so (0, 40) looks at rows 0 to 39.
    bottom = bottom < 0 ? image.height() : bottom;
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = top; y < bottom; ++y) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                // Columns are visited left to right, so `first` is set once and `last` moves on
                // with each inked column. One inked pixel settles a column, hence the break.
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Rows [first, last] of device pixels that hold any ink.
std::pair<int, int> inkedRows(const QImage& image) {
    // As in `inkedColumns`, -1 stays in both values when the image is blank. An upper limit on
    // `second` alone would therefore pass on an empty image; callers also need a lower limit on
    // `first`.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// Antialiased edges lower a glyph's alpha, so the maximum is what reveals the alpha of the colour
// itself, taken from a pixel the glyph covers completely.
int highestAlpha(const QImage& image) {
    int highest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            highest = std::max(highest, qAlpha(image.pixel(x, y)));
        }
    }
    return highest;
}

// How many of the rows [0, height) hold ink, counting runs of inked rows separated by blank ones.
int inkedRowRuns(const QImage& image) {
    // Counts the changes from a blank row to an inked one: blank, ink, ink, blank, ink gives 2.
    // For text this is the number of lines, provided a blank row separates them and no letter's
    // detached part, such as the dot of an i, stands alone in its rows.
    int runs = 0;
    bool inRun = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x) {
            inked = qAlpha(image.pixel(x, y)) != 0;
        }
        runs += inked && !inRun ? 1 : 0;
        inRun = inked;
    }
    return runs;
}

// Comparisons such as `<=` are false for NaN, so a guard written as `width <= 0` lets it through;
// that is why the tests pass it beside zero and negative values.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// PNG bytes of a 20 x 10 image: its left half red, its right half blue.
std::vector<std::uint8_t> redBluePNG() {
    // PNG is lossless, so the two colours survive encoding and decoding exactly and can be
    // compared without a tolerance. The 2:1 shape makes fit, fill and stretch give different
    // results in a square box.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(red);
    for (int y = 0; y < 10; ++y) {
        for (int x = 10; x < 20; ++x) {
            image.setPixelColor(x, y, blue);
        }
    }
    const QByteArray bytes = test_support::pngBytes(image);
    return {bytes.begin(), bytes.end()};
}

// `assetId` has to match an id given to `addAsset`, unless the test wants an asset that cannot be
// found. The default mode stretches the picture over the frame, which puts the red and blue border
// at half the frame's width.
RenderImage imageCommand(const char* assetId, Rect frame, ImageContentMode mode = ImageContentMode::stretch,
                         ImageTransform transform = {}) {
    return RenderImage{"img", assetId, frame, mode, transform, 1};
}

// Add the asset before rendering a command that names it; the source is taken by value and moved
// into the document.
void addAsset(DesignDocument& document, const char* id, AssetSource source) {
    document.assets.insert(ImageAsset{AssetID(id), "image", std::move(source)});
}

// `QRect::right()` and `bottom()` name the last column and row inside the rectangle, so the loops
// include them: QRect(26, 26, 28, 28) covers 26 to 53. The area must lie inside the image.
int pixelsNotOf(const QImage& image, const QRect& area, const QColor& color) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixelColor(x, y) != color ? 1 : 0;
        }
    }
    return count;
}

} // namespace

// Qt Test runs the private slots as separate test functions. As the `Q_OBJECT` class is defined in
// a .cpp file, the .moc include at the end is needed to supply its meta-object code.
class RenderCommandViewTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void fillsShowTheirExactColourAtEveryScale() {
        for (const double deviceScale : {1.0, 2.0}) {
            for (const double renderScale : {0.5, 1.0, 2.0}) {
                RenderSetup setup;
                const QImage image = setup.render({RenderRect{"r", {10, 10, 40, 20}, filled("#3366CC")}},
                                                  {120, 80}, deviceScale, renderScale);
                // The box's centre is (30, 20) in the command's units, and both scales multiply
                // it: 0.5 and 1 give (15, 10), 2 and 2 give (120, 80). Pixel (1, 1) stays outside
                // throughout, because even at the smallest scale the box starts at 5.
                const int centreX = static_cast<int>(30 * renderScale * deviceScale);
                const int centreY = static_cast<int>(20 * renderScale * deviceScale);
                QCOMPARE(image.pixelColor(centreX, centreY), QColor(0x33, 0x66, 0xCC));
                QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
            }
        }
    }

    // A colour text is read as the PNG export reads it: what does not read draws nothing there, and nothing
    // here, whether fill, stroke, text or shadow; what reads there draws here.
    void coloursReadAsThePngExportReadsThem() {
        // The last two rows expect the value of the digits that read: `12345G` stops at the G and
        // leaves 0x012345, while the padded `0x1234` loses its spaces and prefix and leaves
        // 0x001234. The rows without a colour include the short form and a colour name, which must
        // not be accepted through Qt's own colour parsing.
        const struct {
            const char* color;
            std::optional<QColor> drawn;
        } rows[] = {
            {"#FDE68", std::nullopt},
            {"#FDE6", std::nullopt},
            {"#12 3456", std::nullopt},
            {"white", std::nullopt},
            {"#F00", std::nullopt},
            {"", std::nullopt},
            {"#FDE68A", QColor(0xFD, 0xE6, 0x8A)},
            {"#12345G", QColor(0x01, 0x23, 0x45)},
            {" #0x1234 ", QColor(0x00, 0x12, 0x34)},
        };
        for (const auto& row : rows) {
            RenderSetup setup;
            // One colour text goes into fill, stroke, shadow and label together, so a single use
            // that still draws an unreadable colour makes the `isClear` check fail.
            RenderStyle stroked = filled(row.color);
            stroked.stroke = Paint(row.color);
            stroked.strokeWidth = 6;
            stroked.effects = {shadow(row.color, 0, 30)};
            const QImage image =
                setup.render({RenderRect{"r", {0, 0, 40, 40}, stroked},
                              RenderText{"fixed", {50, 0, 60, 40}, "HHHH", ColorValue(row.color), 30}},
                             {120, 80});
            if (row.drawn) {
                // (20, 20) is fill. The stroke is 6 wide and centred on the edge, so it reaches 3
                // inwards and (1, 1) belongs to it. Box and stroke end at column 43, so ink beyond
                // column 50 in the top 40 rows comes from the label.
                QVERIFY2(image.pixelColor(20, 20) == *row.drawn, row.color);
                QVERIFY2(image.pixelColor(1, 1) == *row.drawn, row.color);
                QVERIFY2(inkedColumns(image, 0, 40).second > 50, row.color);
            } else {
                QVERIFY2(isClear(image), row.color);
            }
        }
    }

    void withoutFillOrStrokeNothingShowsNotEvenShadows() {
        RenderSetup setup;
        RenderStyle style;
        style.stroke = Paint("#000000");
        // A stroke whose width is zero, negative or NaN counts as no stroke, even though a paint
        // is set, and so it must not cast a shadow either.
        for (const double width : {0.0, -2.0, notANumber}) {
            style.strokeWidth = width;
            style.effects = {shadow("#FF0000", 4, 4, 3)};
            QVERIFY(isClear(setup.render({RenderRect{"r", {10, 10, 40, 20}, style}}, {80, 60})));
        }
        // The shadow from the loop is still on the style, so this covers a shape that has an
        // effect but no paint whatever.
        style.stroke.reset();
        QVERIFY(isClear(setup.render({RenderRect{"r", {10, 10, 40, 20}, style}}, {80, 60})));
    }

    void aTransparentFillCastsAShadowOnlyUnderItsStroke() {
        RenderSetup setup;
        // The last two of eight digits are the alpha, so this fill is present but fully
        // transparent. It must add nothing to the silhouette the shadow is made from.
        RenderStyle style = filled("#00000000");
        style.stroke = Paint("#000000");
        style.strokeWidth = 2;
        // The stroke's left edge covers columns 9 to 11, and moving it by 40 gives 49 to 51, hence
        // red at 50. Column 65 corresponds to 25, inside the box, where there is nothing to cast a
        // shadow.
        style.effects = {shadow("#FF0000", 40, 0)};
        const QImage image = setup.render({RenderRect{"r", {10, 10, 30, 30}, style}}, {100, 60});
        QCOMPARE(image.pixelColor(50, 25), red);             // the left edge, shifted
        QCOMPARE(qAlpha(image.pixel(65, 25)), 0);            // the inside, shifted
        QCOMPARE(image.pixelColor(10, 25), QColor(0, 0, 0)); // the stroke itself
    }

    void cornerRadiiAreClampedToHalfTheShorterSide() {
        RenderSetup setup;
        RenderStyle square = filled("#000000");
        // A negative radius acts as 0, so the corner pixel is fully covered.
        square.cornerRadius = -5;
        const QImage squared = setup.render({RenderRect{"r", {0, 0, 40, 20}, square}}, {40, 20});
        QCOMPARE(qAlpha(squared.pixel(0, 0)), 255);
        RenderStyle capsule = filled("#000000");
        // In a 40 x 20 box the radius ends up as 10, half the shorter side. That leaves the corner
        // at (1, 1) empty, the middle of the round end at (1, 10) covered, and the top edge
        // straight at x = 20.
        capsule.cornerRadius = 1e9;
        const QImage rounded = setup.render({RenderRect{"r", {0, 0, 40, 20}, capsule}}, {40, 20});
        QCOMPARE(qAlpha(rounded.pixel(1, 1)), 0);
        QCOMPARE(qAlpha(rounded.pixel(1, 10)), 255);
        QCOMPARE(qAlpha(rounded.pixel(20, 0)), 255);
    }

    void radialGradientsKeepTheirExtentAtEveryZoom() {
        RenderStyle style;
        // The colour stays red while the alpha falls from 255 to 0 over a radius of 10, so it
        // passes half at 5 from the centre. At render scale 2 that distance has to become 10
        // device pixels.
        style.fill = Paint::radialGradient({{"#FF0000", 0}, {"#FF000000", 1}}, {0.5, 0.5}, 10);
        // The radius where the gradient has faded to half, in device pixels.
        const auto halfway = [&](double renderScale) {
            RenderSetup setup;
            const QImage image =
                setup.render({RenderRect{"r", {0, 0, 40, 40}, style}}, {80, 80}, 1, renderScale);
            const int centre = static_cast<int>(20 * renderScale);
            int x = centre;
            // Walks right from the centre until the alpha is no longer above 128. The width check
            // ends the walk if the gradient never fades that far, and the distance then fails the
            // caller's comparison.
            while (x < image.width() && qAlpha(image.pixel(x, centre)) > 128) {
                ++x;
            }
            return x - centre;
        };
        QVERIFY(std::abs(halfway(1) - 5) <= 1);
        QVERIFY(std::abs(halfway(2) - 10) <= 1);
    }

    void unsortedStopsAreDrawnInLocationOrder() {
        RenderSetup setup;
        RenderStyle style;
        // By location the order is red at 0, blue at 1, green at 7. The location past the end
        // counts as 1, where green, being later, takes the place of blue; the right end is
        // therefore green.
        style.fill =
            Paint::linearGradient({{"#0000FF", 1}, {"#FF0000", 0}, {"#00FF00", 7}}, {0, 0.5}, {1, 0.5});
        const QImage image = setup.render({RenderRect{"r", {0, 0, 100, 10}, style}}, {100, 10});
        QVERIFY(isNear(image.pixelColor(0, 5), red, 6));
        QVERIFY(isNear(image.pixelColor(99, 5), QColor(0, 0xFF, 0), 6));
    }

    void aTranslucentStrokeOverAFillBlendsOnce() {
        RenderSetup setup;
        RenderStyle style = filled("#FF0000");
        style.stroke = Paint("#0000FF");
        style.strokeWidth = 10;
        // The opacity applies to the finished shape. Were fill and stroke each drawn at half
        // opacity, the overlap at (12, 30) would hold red as well and reach an alpha of about 191
        // instead of 128.
        style.opacity = 0.5;
        const QImage image = setup.render({RenderRect{"r", {10, 10, 40, 40}, style}}, {60, 60});
        // Inside the stroke's inner half the fill does not show through the stroke.
        QVERIFY(isNear(image.pixelColor(12, 30), QColor(0, 0, 0xFF, 128)));
        QVERIFY(isNear(image.pixelColor(30, 30), QColor(0xFF, 0, 0, 128)));
    }

    // A stroke drawn in two parts, each clipped to whole device pixels on either side of a column, puts down
    // the pixels of one drawing wherever the column falls, as the canvas's tiles need; thin strokes too.
    void strokesDrawnInClippedPartsAddUpToOneDrawing() {
        // The fractional widths, like the ellipse's fractional frame below, put antialiased edges
        // on most borders between pixels, which is where two clipped drawings could differ from
        // one.
        for (const double width : {0.6, 1.0, 2.5}) {
            RenderStyle style = filled("#10B981");
            style.stroke = Paint("#00000080");
            style.strokeWidth = width;
            const std::vector<RenderCommand> ellipse{RenderEllipse{"e", {7.6, 5.4, 43.8, 18.8}, style}};
            RenderSetup setup;
            const QImage whole = setup.render(ellipse, {60, 30});
            // `draw` is called directly here so that the clip can be set on the painter. The
            // context has to describe the same conditions as the plain `render` call above, or the
            // images would differ for reasons other than the clip.
            const DrawContext context{setup.document, std::nullopt, 1, std::nullopt, 1, setup.caches};
            // Starting at 1 and stopping before the width keeps both parts at least one column
            // wide. Column 20, for instance, splits the image into 0 to 19 and 20 to 59, with no
            // overlap and no gap.
            for (int column = 1; column < whole.width(); ++column) {
                // A new `QImage` holds uninitialised memory, so it is cleared before drawing. Its
                // format matters too, as images of different formats do not compare equal.
                QImage parts(whole.size(), QImage::Format_ARGB32_Premultiplied);
                parts.fill(Qt::transparent);
                QPainter painter(&parts);
                for (const QRect part : {QRect(0, 0, column, 30), QRect(column, 0, 60 - column, 30)}) {
                    // Restoring after the draw gives the second part a painter free of the first
                    // part's clip and of other state changed on the way.
                    painter.save();
                    painter.setClipRect(part);
                    RenderCommandView::draw(painter, ellipse.front(), context);
                    painter.restore();
                }
                // Ending the painter completes the drawing before the image's pixels are read.
                painter.end();
                QVERIFY2(parts == whole,
                         qPrintable(
                             QStringLiteral("width %1, parts meeting at column %2").arg(width).arg(column)));
            }
        }
    }

    // A blended fill's edge pixel that the shape half covers holds its colour at half the alpha, with
    // nothing darker mixed in, whether the fill is drawn through a layer of its own or one with shadows.
    void blendedFillsKeepTheirColourWhereTheyHalfCoverAPixel() {
        // Both stops are the same red, so the result is a flat colour that still takes the route
        // of a gradient fill.
        const Paint redGradient = Paint::linearGradient({{"#FF0000", 0}, {"#FF0000", 1}}, {0, 0}, {1, 1});
        struct Case {
            const char* name;
            Paint fill;
            double opacity;
            bool shadowed;
            int alpha;          // at the half-covered pixel
            double height = 20; // taller than the rows Qt blends at once, the layer is put down in bands
        };
        // The expected alpha is half coverage times opacity times the colour's own alpha: 0.5 x
        // 0.5 x 255 is about 64, 0.5 x 128 is 64, and an opaque gradient at full opacity gives
        // 128.
        const Case cases[] = {{"opaque colour at half opacity", Paint("#FF0000"), 0.5, false, 64},
                              {"translucent colour", Paint("#FF000080"), 1, false, 64},
                              {"gradient", redGradient, 1, false, 128},
                              {"gradient at half opacity", redGradient, 0.5, false, 64},
                              {"gradient with a shadow", redGradient, 1, true, 128},
                              {"tall, translucent colour", Paint("#FF000080"), 1, false, 64, 150},
                              {"tall gradient at half opacity", redGradient, 0.5, false, 64, 150}};
        for (const Case& row : cases) {
            RenderStyle style;
            style.fill = row.fill;
            style.opacity = row.opacity;
            if (row.shadowed) {
                // The box covers rows 10 to 30 and its shadow rows 50 to 70, so the shadow forces
                // the other kind of layer without tinting the pixel sampled in row 20.
                style.effects = {shadow("#0000FF", 0, 40)};
            }
            RenderSetup setup;
            const QImage image =
                setup.render({RenderRect{"r", {10.5, 10, 20, row.height}, style}}, {40, 180});
            // The box starts at 10.5, so it covers half of column 10. `pixelColor` reports the
            // colour apart from its alpha, which means a dark fringe would show as red below 0xFF.
            const QColor edge = image.pixelColor(10, 20);
            QVERIFY2(isNear(edge, QColor(0xFF, 0, 0, row.alpha), 3),
                     qPrintable(QStringLiteral("%1: %2").arg(row.name, edge.name(QColor::HexArgb))));
        }
    }

    void eachShadowIsCastByEverythingBeforeIt() {
        RenderSetup setup;
        RenderStyle style = filled("#000000");
        // Order matters: the red shadow falls 20 to the right of the box, then the blue one copies
        // both the box and the red shadow 20 down. So (25, 25) is blue, the shadow of a shadow,
        // and would be empty if only the box cast it.
        style.effects = {shadow("#FF0000", 20, 0), shadow("#0000FF", 0, 20)};
        const QImage image = setup.render({RenderRect{"r", {0, 0, 10, 10}, style}}, {40, 40});
        QCOMPARE(image.pixelColor(5, 5), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(25, 5), red);
        QCOMPARE(image.pixelColor(5, 25), blue);
        QCOMPARE(image.pixelColor(25, 25), blue);
        QCOMPARE(qAlpha(image.pixel(35, 35)), 0);
    }

    void shadowsAreBlurredAndTintedByTheirOpacity() {
        RenderSetup setup;
        RenderStyle style = filled("#000000");
        // The colour's alpha and the effect's opacity multiply: 128 x 0.5 is 64. The shadow covers
        // rows 30 to 50, and its middle at row 40 is far enough from the edges for the blur to
        // leave that value nearly whole.
        style.effects = {shadow("#FF000080", 0, 30, 8, 0.5)};
        const QImage image = setup.render({RenderRect{"r", {20, 0, 20, 20}, style}}, {60, 70});
        QVERIFY(isNear(image.pixelColor(30, 40), QColor(0xFF, 0, 0, 64), 3));
        QVERIFY(qAlpha(image.pixel(30, 30)) > 0 && qAlpha(image.pixel(30, 30)) < 64); // the blurred edge
    }

    void theAnimationPreviewShiftsByTheRenderScaleAndZoomsAboutTheNode() {
        RenderSetup setup;
        const RenderCommand corner = RenderRect{"r", {0, 0, 10, 10}, filled("#000000")};
        // The preview's offset of 10 is in unscaled units, so at render scale 2 it moves the 20
        // pixel square by 20, to columns 20 to 40. Column 10 is empty and columns 25 and 39 are
        // covered.
        const QImage shifted =
            setup.render({corner}, {60, 30}, 1, 2, EditorResolvedAnimationPreview{std::nullopt, 10, 0, 1, 0});
        QCOMPARE(qAlpha(shifted.pixel(10, 10)), 0);
        QCOMPARE(qAlpha(shifted.pixel(25, 10)), 255);
        QCOMPARE(qAlpha(shifted.pixel(39, 10)), 255);
        // Half size about the square's own centre (10, 10) leaves 5 to 15, so (2, 2) is empty.
        // Zooming about the origin would have covered it. The alpha of 128 comes from the
        // preview's opacity of 0.5.
        const QImage zoomed =
            setup.render({corner}, {60, 30}, 1, 2, EditorResolvedAnimationPreview{0.5, 0, 0, 0.5, 0});
        QCOMPARE(qAlpha(zoomed.pixel(2, 2)), 0);
        QVERIFY(isNear(zoomed.pixelColor(10, 10), QColor(0, 0, 0, 128)));
    }

    void nonFiniteFramesAndNegativeShapesDrawNothing() {
        RenderSetup setup;
        // The four commands share one image, so a mark from a single one fails the test. The last
        // has a width of -10 at x = 30, which must not be turned round into a box from 20 to 30.
        QVERIFY(isClear(setup.render({RenderRect{"r", {notANumber, 0, 10, 10}, filled("#000000")},
                                      RenderText{"fixed", {0, 0, notANumber, 10}, "Hi"},
                                      RenderEllipse{"e", {0, 0, 1.0 / 0.0, 10}, filled("#000000")},
                                      RenderRect{"r", {30, 30, -10, 10}, filled("#000000")}},
                                     {40, 40})));
    }

    void hostileNumbersDrawWithoutFailing() {
        RenderSetup setup;
        addAsset(setup.document, "pic", AssetSource::embeddedData(redBluePNG()));
        // No pixel is checked in this test; it passes when the draws come to an end. The values
        // aim at conversions to integers, sizes of blur layers and loops over text, where huge or
        // NaN input could crash or stall.
        RenderStyle extreme = filled("#000000");
        extreme.stroke = Paint::linearGradient({{"#FF0000", notANumber}}, {notANumber, 0}, {1, 1e300});
        extreme.strokeWidth = 1e9;
        extreme.cornerRadius = 1.0 / 0.0;
        extreme.opacity = notANumber;
        extreme.effects = {shadow("#000000", 1e12, notANumber, 5), shadow("#000000", 3, 3, 1e12, 2),
                           shadow("#000000", 1e6, -1e6, 1e6, 1)};
        RenderStyle radial;
        radial.fill = Paint::radialGradient({}, {notANumber, 1e300}, 1.0 / 0.0);
        const std::vector<RenderCommand> commands{
            RenderRect{"r", {0, 0, 30, 30}, extreme},
            RenderEllipse{"e", {-1e9, -1e9, 2e9, 2e9}, radial},
            RenderText{"fixed", {0, 0, 1e300, 1e300}, std::string(200'000, 'w'), "#000000", 12},
            RenderText{"fixed", {0, 0, 40, 40}, "Hi", "#000000", notANumber},
            RenderText{"fixed", {0, 0, 40, 40}, "Hi", "#000000", 1e9},
            RenderImage{"img", "pic", {0, 0, 40, 40}, ImageContentMode::fit, {notANumber, 1e300, 1e300}, 1},
        };
        for (const RenderCommand& command : commands) {
            // The commands are drawn one at a time, first at device scale 2 with a preview that is
            // itself NaN or huge, then at render scale 3 without a preview.
            setup.render({command}, {60, 60}, 2, 1,
                         EditorResolvedAnimationPreview{notANumber, notANumber, 1e300, notANumber, 1e300});
            setup.render({command}, {60, 60}, 1, 3);
        }
    }

    void aTextBoxIsAtLeastOnePointWide() {
        RenderSetup setup;
        // A box of width 0 still wraps, as if it were one point wide, so the two words land on
        // separate lines. The chosen letters have no descenders, which keeps a blank row between
        // the lines.
        const QImage image =
            setup.render({RenderText{"fixed", {0, 0, 0, 100}, "Ab Cd", "#000000", 16}}, {100, 100});
        QCOMPARE(inkedRowRuns(image), 2);
    }

    void translucentTextColoursStayTranslucent() {
        RenderSetup setup;
        // Size 30 makes the strokes wide enough to cover whole pixels, so the peak alpha is the
        // colour's own 0x80, or 128.
        const QImage image =
            setup.render({RenderText{"fixed", {0, 0, 200, 50}, "Hello", "#FF000080", 30, 900}}, {200, 50});
        QVERIFY(std::abs(highestAlpha(image) - 128) <= 2);
    }

    void aHuggingLabelStaysOnOneLinePastItsBox() {
        for (const double deviceScale : {1.0, 2.0}) {
            RenderSetup setup;
            // The box spans columns 10 to 40, so ink past 45 shows that the word was neither cut
            // nor wrapped. The text commands starting with `fixed` instead of `hug` are the ones
            // expected to break at the box's width.
            const QImage image =
                setup.render({RenderText{"hug", {10, 10, 30, 24}, "Continue", "#000000", 16, 600}}, {200, 60},
                             deviceScale);
            QCOMPARE(inkedRowRuns(image), 1);
            QVERIFY(inkedColumns(image).second > 45 * deviceScale);
            const auto rows = inkedRows(image);
            QVERIFY(rows.first >= 10 * deviceScale && rows.second < 34 * deviceScale);
        }
    }

    void fixedWidthTextBreaksBetweenWordsOnly() {
        RenderSetup setup;
        const QImage words =
            setup.render({RenderText{"fixed", {0, 0, 60, 100}, "Alpha Beta", "#000000", 16}}, {200, 100});
        QCOMPARE(inkedRowRuns(words), 2);
        // A blank image would pass this limit as well; the count of two lines before it rules that
        // out.
        QVERIFY(inkedColumns(words).second < 60);
        // A word wider than the box runs over its right edge on one line rather than being split,
        // so ink is expected past column 80 although the box ends at 60.
        const QImage word = setup.render(
            {RenderText{"fixed", {0, 0, 60, 100}, "Unbreakableword", "#000000", 16}}, {200, 100});
        QCOMPARE(inkedRowRuns(word), 1);
        QVERIFY(inkedColumns(word).second > 80);
    }

    void textIsClippedAtTheBoxTopAndBottom() {
        RenderSetup setup;
        const QImage image = setup.render(
            {RenderText{"fixed", {0, 10, 60, 12}, "Alpha Beta Gamma", "#000000", 16}}, {100, 60});
        const auto rows = inkedRows(image);
        // The box covers rows 10 to 21 and is too low for the wrapped lines. The lower limit also
        // fails on a blank image, where `first` is -1.
        QVERIFY(rows.first >= 10 && rows.second < 22);
    }

    void embeddedImagesFitFillOrStretch() {
        RenderSetup setup;
        addAsset(setup.document, "pic", AssetSource::embeddedData(redBluePNG()));
        const QImage stretched = setup.render({imageCommand("pic", {0, 0, 40, 20})}, {40, 40});
        QCOMPARE(stretched.pixelColor(5, 10), red);
        QCOMPARE(stretched.pixelColor(35, 10), blue);
        QCOMPARE(qAlpha(stretched.pixel(20, 30)), 0);
        // Fitting the 2:1 picture into a square of 40 gives 40 x 20, centred on rows 10 to 30, so
        // row 5 stays empty.
        const QImage fitted =
            setup.render({imageCommand("pic", {0, 0, 40, 40}, ImageContentMode::fit)}, {40, 40});
        QCOMPARE(qAlpha(fitted.pixel(20, 5)), 0);
        QCOMPARE(fitted.pixelColor(5, 20), red);
        // Filling scales the picture to 80 x 40 and shows its middle 40 columns. The colours still
        // meet at x = 20, and the corners are covered.
        const QImage filling =
            setup.render({imageCommand("pic", {0, 0, 40, 40}, ImageContentMode::fill)}, {40, 40});
        QCOMPARE(filling.pixelColor(2, 2), red);
        QCOMPARE(filling.pixelColor(37, 37), blue);
    }

    void theCropZoomsAboutTheBoxCentreShiftsAndClipsToTheBox() {
        RenderSetup setup;
        addAsset(setup.document, "pic", AssetSource::embeddedData(redBluePNG()));
        // A point p of the image lands at c + 2 (p - c) + (10, 0): x = 25 shows p = 17.5, still red.
        const QImage cropped = setup.render(
            {imageCommand("pic", {0, 0, 40, 40}, ImageContentMode::stretch, {10, 0, 2})}, {60, 60});
        QCOMPARE(cropped.pixelColor(25, 20), red);
        // By the same formula x = 38 shows p = 24, past the border at 20 and so blue. The zoomed
        // picture would reach x = 70, but the box ends at 40, so x = 45 stays empty.
        QCOMPARE(cropped.pixelColor(38, 20), blue);
        QCOMPARE(qAlpha(cropped.pixel(45, 20)), 0);
        // Crop offsets follow the render scale.
        const QImage scaledCrop = setup.render(
            {imageCommand("pic", {0, 0, 40, 40}, ImageContentMode::stretch, {10, 0, 2})}, {60, 60}, 1, 0.5);
        // At half scale the box is 20 wide, its centre is 10 and the offset 5, so x = 12 shows p =
        // 8.5, left of the border at 10. Column 25 lies outside the box.
        QCOMPARE(scaledCrop.pixelColor(12, 10), red);
        QCOMPARE(qAlpha(scaledCrop.pixel(25, 10)), 0);
    }

    void anImageIsDecodedOnceForManyDraws() {
        RenderSetup setup;
        addAsset(setup.document, "pic", AssetSource::embeddedData(redBluePNG()));
        // The renders share one setup and therefore one image cache, so the bytes are decoded by
        // the first draw alone.
        for (int draw = 0; draw < 100; ++draw) {
            setup.render({imageCommand("pic", {0, 0, 40, 20})}, {40, 20});
        }
        QCOMPARE(setup.caches.images().decodes(), std::size_t{1});
    }

    void theImageCacheKeepsItsBudgetAndFollowsTheSource() {
        // Both sources hold equal bytes but are separate objects. The cache is expected to treat
        // them as different under one id, so it goes by the source's identity and not by comparing
        // contents.
        const AssetSource::EmbeddedData first(redBluePNG());
        const AssetSource::EmbeddedData second(redBluePNG());
        // One decoded 20 x 10 image fits, two do not.
        ImageCache cache(20 * 10 * 4 + 100);
        QVERIFY(!cache.embeddedImage("a", first).isNull());
        cache.embeddedImage("b", second);
        cache.embeddedImage("b", second);
        QCOMPARE(cache.decodes(), std::size_t{2});
        // Storing b pushed a out of the budget, so a has to be decoded again, and this in turn
        // pushes b out.
        cache.embeddedImage("a", first);
        QCOMPARE(cache.decodes(), std::size_t{3});
        // Other bytes under the same id are decoded afresh.
        cache.embeddedImage("a", second);
        QCOMPARE(cache.decodes(), std::size_t{4});
        // In order: one image kept, its 800 bytes, one lookup answered from the cache (the second
        // b), four decodes, and two images put out for room. Replacing a's picture with the one
        // from other bytes does not count among the last.
        QCOMPARE(cache.counters(), (RenderCacheCounters{1, 20 * 10 * 4, 1, 4, 2}));

        QTemporaryDir folder;
        const std::filesystem::path path = folder.filePath("pic.png").toStdString();
        // The stream is a temporary, so it is closed and flushed at the end of the statement, and
        // the whole file is on disk before the next lookup.
        const auto write = [&](const std::vector<std::uint8_t>& bytes) {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        };
        write(redBluePNG());
        ImageCache files;
        QCOMPARE(files.localImage("pic", path).size(), QSize(20, 10));
        QCOMPARE(files.localImage("pic", path).size(), QSize(20, 10));
        QCOMPARE(files.decodes(), std::size_t{1});
        // The different width lets the size alone tell whether a lookup returned the new picture
        // or the old one.
        QImage wider(30, 10, QImage::Format_RGB32);
        wider.fill(red);
        const QByteArray larger = test_support::pngBytes(wider);
        write({larger.begin(), larger.end()});
        QCOMPARE(files.localImage("pic", path).size(), QSize(30, 10));
        QCOMPARE(files.decodes(), std::size_t{2});

        // A paint holds its lookups: the file rewritten under it keeps the picture read first, also past the
        // end of a hold taken inside it, and the next paint reads it again.
        {
            // The hold lasts for its scope. Ending the inner hold must not release the outer one,
            // which is why the file is rewritten after the inner scope has closed.
            const ImageCache::FileLookupHold paint = files.holdFileLookups();
            QCOMPARE(files.localImage("pic", path).size(), QSize(30, 10));
            { const ImageCache::FileLookupHold inner = files.holdFileLookups(); }
            write(redBluePNG());
            QCOMPARE(files.localImage("pic", path).size(), QSize(30, 10));
        }
        QCOMPARE(files.localImage("pic", path).size(), QSize(20, 10));
        // The lookups during the hold added no decode; the third one comes from the read after it
        // ended.
        QCOMPARE(files.decodes(), std::size_t{3});
    }

    // A paint resolves each asset's stored path once: the file rewritten under it keeps the picture read
    // first, while the same asset under another stored path or workspace is looked up anew; the next paint
    // reads the file again.
    void aPaintResolvesEachAssetsFileOnce() {
        QTemporaryDir folder;
        const std::filesystem::path root = folder.path().toStdString();
        std::filesystem::create_directories(root / "other");
        // Each file gets its own width, so the size returned identifies which file, and which
        // version of it, was read.
        const auto writePNG = [](const std::filesystem::path& path, int width) {
            QImage image(width, 10, QImage::Format_RGB32);
            image.fill(red);
            QVERIFY(image.save(QString::fromStdString(path.string()), "PNG"));
        };
        writePNG(root / "pic.png", 20);
        writePNG(root / "wide.png", 30);
        writePNG(root / "other" / "pic.png", 40);
        ImageCache files;
        {
            const ImageCache::FileLookupHold paint = files.holdFileLookups();
            QCOMPARE(files.localImage("pic", "pic.png", root).size(), QSize(20, 10));
            writePNG(root / "pic.png", 50);
            QCOMPARE(files.localImage("pic", "pic.png", root).size(), QSize(20, 10));
            QCOMPARE(files.localImage("pic", "wide.png", root).size(), QSize(30, 10));
            QCOMPARE(files.localImage("pic", "pic.png", root / "other").size(), QSize(40, 10));
            // The asset id is still `pic`, but the path is absolute and there is no workspace, so
            // it is looked up separately from the relative paths above.
            QCOMPARE(files.localImage("pic", (root / "wide.png").string(), std::nullopt).size(),
                     QSize(30, 10));
        }
        QCOMPARE(files.localImage("pic", "pic.png", root).size(), QSize(50, 10));
    }

    // As in every cache of the drawing, an image larger than the whole budget is not kept; it is still drawn.
    void anImageOverTheWholeBudgetIsDrawnButNotKept() {
        const AssetSource::EmbeddedData bytes(redBluePNG());
        // One byte less than the decoded picture needs. Both lookups return the picture, yet each
        // has to decode it, and the counters show nothing kept and nothing put out.
        ImageCache cache(20 * 10 * 4 - 1);
        QCOMPARE(cache.embeddedImage("a", bytes).size(), QSize(20, 10));
        QCOMPARE(cache.embeddedImage("a", bytes).size(), QSize(20, 10));
        QCOMPARE(cache.counters(), (RenderCacheCounters{0, 0, 0, 2, 0}));
    }

    void localImagesResolveAgainstTheWorkspaceAndHEIFDraws() {
        QTemporaryDir folder;
        const std::filesystem::path root = folder.path().toStdString();
        std::filesystem::create_directories(root / "Assets");
        std::filesystem::copy_file(std::filesystem::path(ZENTIK_TEST_DATA_DIR) / "quadrants.heic",
                                   root / "Assets" / "photo.heic");
        RenderSetup setup;
        // The folder `sub` is never created, so the `..` in the asset's path has to be resolved in
        // the path's text. Left to the file system, `sub/..` would fail on the absent folder.
        setup.workspaceRoot = root / "sub";
        addAsset(setup.document, "photo", AssetSource::localPath("../Assets/photo.heic"));
        const QImage image = setup.render({imageCommand("photo", {0, 0, 64, 64})}, {64, 64});
        // HEIF compression is lossy, so the colours are compared with a wide tolerance and sampled
        // near opposite corners, away from the borders between quadrants.
        QVERIFY(isNear(image.pixelColor(8, 8), red, 25));
        QVERIFY(isNear(image.pixelColor(56, 56), QColor(0xFF, 0xFF, 0xFF), 25));
    }

    void imagesThatCannotBeShownShowThePlaceholder() {
        QTemporaryDir folder;
        const std::filesystem::path root = folder.path().toStdString();
        // Opening a named pipe for reading waits until something writes to it, so a loader that
        // opened this path in the usual way would hang the test instead of failing it.
        QVERIFY(::mkfifo((root / "pipe.png").c_str(), 0600) == 0);
        { std::ofstream(root / "huge.png").put('x'); }
        // Resizing extends the one-byte file with zeros to 65 MiB without the test having to write
        // that much data.
        std::filesystem::resize_file(root / "huge.png", std::uintmax_t{65} * 1024 * 1024);
        {
            std::ofstream(root / "vector.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" "
                                                  "height=\"4\"><rect width=\"4\" height=\"4\"/></svg>";
        }
        RenderSetup setup;
        setup.workspaceRoot = root;
        addAsset(setup.document, "pipe", AssetSource::localPath("pipe.png"));
        addAsset(setup.document, "huge", AssetSource::localPath("huge.png"));
        addAsset(setup.document, "vector", AssetSource::localPath("vector.svg"));
        addAsset(setup.document, "missing", AssetSource::localPath("none.png"));
        addAsset(setup.document, "referenced", AssetSource::referencedAsset("pic"));
        addAsset(setup.document, "broken", AssetSource::embeddedData({1, 2, 3}));
        // No asset is added for `unknown`, so this id covers a command whose asset is not in the
        // document at all.
        for (const char* id : {"pipe", "huge", "vector", "missing", "referenced", "broken", "unknown"}) {
            const QImage image = setup.render({imageCommand(id, {0, 0, 80, 80})}, {80, 80});
            QVERIFY2(image.pixelColor(10, 10) == placeholderFill, id);
            QVERIFY2(image.pixelColor(0, 40) != placeholderFill, id);                      // the outline
            // The sampled area is the 28 pixel square at the centre of the 80 pixel frame, where
            // the symbol must differ from the fill in more than 50 pixels.
            QVERIFY2(pixelsNotOf(image, QRect(26, 26, 28, 28), placeholderFill) > 50, id); // the symbol
        }
        // The placeholder's symbol follows the device scale of each drawing.
        const QImage doubled = setup.render({imageCommand("missing", {0, 0, 80, 80})}, {80, 80}, 2);
        // `setup` has already drawn the placeholder at device scale 1, while this setup has drawn
        // nothing. Equal images show that a symbol kept from the smaller scale is not reused,
        // enlarged, at the larger one.
        RenderSetup fresh;
        fresh.workspaceRoot = root;
        addAsset(fresh.document, "missing", AssetSource::localPath("none.png"));
        QCOMPARE(doubled, fresh.render({imageCommand("missing", {0, 0, 80, 80})}, {80, 80}, 2));
    }
};

ZENTIK_QT_TEST(RenderCommandViewTests)

} // namespace zentik

#include "RenderCommandViewTests.moc"
