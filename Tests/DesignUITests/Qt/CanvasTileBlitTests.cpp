/*
 * Checks that tile images laid down in bands, or in row parts given to a part runner, produce the
 * same picture as a simpler way of drawing them. Patterned tiles are placed in a grid, painted
 * onto a filled image and compared pixel for pixel. Bands are held against one drawImage call per
 * tile, and row parts are then held against bands, so the second comparison leans on the first. A
 * runner that records its calls shows whether the work was shared out, which equal pictures alone
 * would not tell.
 */
#include "DesignUI/Canvas/CanvasTileBlit.hpp"
#include "DesignUI/Services/PooledPartRunner.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QTest>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// In device pixels. Most grids here reach past it on the right and bottom: 3 x 2 tiles of 512
// pixels cover 1536 x 1024, so tiles are also cut by the target's edges.
constexpr QSize targetPixels{1000, 700};

// A tile whose pixels change along each row and column and from one seed to the next, a quarter of them
// translucent over the target, so that a row laid down twice, shifted or left out shows.
QImage patternedTile(QSize pixels, double ratio, int seed) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const int alpha = (x + y) % 4 == 0 ? (x * 7 + y * 3 + seed) % 256 : 255;
            // The format holds premultiplied colour, so each channel is scaled by alpha and cannot
            // exceed it. For x = 100, y = 0 and seed 0, alpha is 700 % 256 = 188, and red is 100 *
            // 188 / 255 = 73.
            row[x] = qRgba((x + seed) % 256 * alpha / 255, (y * 5 + seed) % 256 * alpha / 255,
                           (x ^ y) % 256 * alpha / 255, alpha);
        }
    }
    // Set after the pixels are written, since scanLine and the loops count raw pixels whatever the
    // ratio.
    image.setDevicePixelRatio(ratio);
    return image;
}

// A grid of 3 x 2 tiles from the painter's origin, listed out of order.
std::vector<PlacedTileImage> gridOf(const std::vector<QImage>& images) {
    // Kept fractional: 512 pixels at ratio 1.5 are 341.33 units wide, and a rounded side would
    // move the later columns off whole device pixels. The first image's size stands for all six.
    const QSizeF side = images.front().deviceIndependentSize();
    std::vector<PlacedTileImage> tiles;
    for (const int index : {4, 1, 5, 0, 3, 2}) {
        // Index 4 lands in column 1 of row 1. Each entry points into `images`, so that vector must
        // outlive the tiles and must not grow while they are in use.
        tiles.push_back({QPointF(index % 3 * side.width(), index / 3 * side.height()), &images[index]});
    }
    return tiles;
}

// Six patterned tiles of the ratio, each of `pixels`.
std::vector<QImage> patternedTiles(QSize pixels, double ratio) {
    std::vector<QImage> images;
    for (int seed = 0; seed < 6; ++seed) {
        // The seeds run from 0 to 205, below the pattern's period of 256, so no two tiles are
        // alike.
        images.push_back(patternedTile(pixels, ratio, seed * 41));
    }
    return images;
}

// A target of the ratio, filled, with a painter moved by `shift` device pixels and clipped to `clip` where
// it is not empty, as the canvas's painter stands when it lays the tiles.
QImage paintedTarget(double ratio, QPoint shift, const QRectF& clip,
                     const std::function<void(QPainter&)>& paint,
                     QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage target(targetPixels, format);
    target.setDevicePixelRatio(ratio);
    target.fill(QColor(0x2E, 0x86, 0xAB));
    QPainter painter(&target);
    // The painter works in logical units, so the device shift is divided by the ratio: -293 at
    // ratio 2 becomes -146.5, which still falls on a whole device pixel.
    painter.translate(QPointF(shift) / ratio);
    if (!clip.isEmpty()) {
        // Set after the translation, so the clip is in the tiles' coordinates and moves with the
        // shift.
        painter.setClipRect(clip);
    }
    paint(painter);
    return target;
}

// Runs the parts as the canvas's runner does, three wide whatever the cores, and keeps how many parts each
// piece of work was shared out in.
class RecordingPartRunner final : public PartRunner {
  public:
    // A fixed width lets the tests expect the same number of parts on any machine.
    std::size_t width() const noexcept override { return 3; }
    void run(std::size_t count, const std::function<void(std::size_t part)>& part) const override {
        // Noted once per call, before any part starts, so the parts themselves do not write to the
        // list. It is mutable because run is const.
        counts_.push_back(count);
        pooled_.run(count, part);
    }
    const std::vector<std::size_t>& counts() const { return counts_; }

  private:
    PooledPartRunner pooled_;
    mutable std::vector<std::size_t> counts_;
};

// How the painter stands beyond its ratio and shift.
enum class PainterSetup { plain, antialiased, smooth, clipped, rotatedHalfTurn, halfOpaque, sourceMode };

// Applied on top of the ratio and shift already set by paintedTarget, so the clip and the turn
// below are relative to the shifted origin.
void setUp(QPainter& painter, PainterSetup setup) {
    switch (setup) {
    case PainterSetup::plain:
        break;
    case PainterSetup::antialiased:
        painter.setRenderHints(QPainter::Antialiasing);
        break;
    case PainterSetup::smooth:
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        break;
    case PainterSetup::clipped:
        painter.setClipRect(QRectF(100.5, 90, 230, 170));
        break;
    case PainterSetup::rotatedHalfTurn:
        // Whole pixels still, but no longer a scale: the painter draws these itself.
        painter.translate(QPointF(targetPixels.width(), targetPixels.height()) /
                          painter.device()->devicePixelRatioF());
        // The turn is about the painter's origin, hence the move to the far corner first; without
        // it the tiles would land above and left of the target. At ratio 2 and shift -64, the
        // grid's origin ends up at device pixel (936, 636) and the tiles extend up and left from
        // there.
        painter.rotate(180);
        break;
    case PainterSetup::halfOpaque:
        painter.setOpacity(0.5);
        break;
    case PainterSetup::sourceMode:
        // Translucent tile pixels now replace the target's colour instead of blending with it.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        break;
    }
}

// A widget that lays the tiles down from its top left as its paint.
class TilePaintingWidget final : public QWidget {
  public:
    explicit TilePaintingWidget(std::function<void(QPainter&)> paint) : paint_(std::move(paint)) {
        resize(400, 300);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(painter);
    }

  private:
    std::function<void(QPainter&)> paint_;
};

} // namespace

} // namespace zentik

// Stands outside the namespace because the macro specialises a Qt template, and ahead of the test
// class, which uses the enum as a data column.
Q_DECLARE_METATYPE(zentik::PainterSetup)

namespace zentik {

// Qt Test runs each slot once per row of the slot with the same name and `_data`. As Q_OBJECT is
// used in a source file, the generated .moc has to be included at its end.
class CanvasTileBlitTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void tilesLaidInBandsEqualEachTileDrawnWhole_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("tilePixels");
        QTest::addColumn<QPoint>("shift");
        QTest::addColumn<QRectF>("clip");
        QTest::newRow("ratio 1") << 1.0 << QSize(512, 512) << QPoint(-37, -21) << QRectF();
        QTest::newRow("ratio 2, odd pixels") << 2.0 << QSize(512, 512) << QPoint(-293, -171) << QRectF();
        QTest::newRow("ratio 1.5") << 1.5 << QSize(512, 512) << QPoint(-100, -64) << QRectF();
        // At ratio 2 this clip covers device columns 137 to 597 and rows 116 to 456. The tiles
        // meet at column 448 and row 448, so it takes in parts of four tiles.
        QTest::newRow("ratio 2, clipped across tiles")
            << 2.0 << QSize(512, 512) << QPoint(-64, -64) << QRectF(100.5, 90, 230, 170);
        // The last band of such a tile is shorter than the others.
        QTest::newRow("tiles of 300 rows") << 1.0 << QSize(400, 300) << QPoint(-13, -7) << QRectF();
    }

    void tilesLaidInBandsEqualEachTileDrawnWhole() {
        QFETCH(double, ratio);
        QFETCH(QSize, tilePixels);
        QFETCH(QPoint, shift);
        QFETCH(QRectF, clip);
        std::vector<QImage> images;
        for (int seed = 0; seed < 6; ++seed) {
            images.push_back(patternedTile(tilePixels, ratio, seed * 41));
        }
        const std::vector<PlacedTileImage> tiles = gridOf(images);
        const QImage whole = paintedTarget(ratio, shift, clip, [&](QPainter& painter) {
            for (const PlacedTileImage& tile : tiles) {
                painter.drawImage(tile.topLeft, *tile.image);
            }
        });
        const QImage banded =
            paintedTarget(ratio, shift, clip, [&](QPainter& painter) { drawTilesInBands(painter, tiles); });
        // Guards against a vacuous pass: two pictures with no tiles in them would be equal too.
        QVERIFY(whole != paintedTarget(ratio, shift, clip, [](QPainter&) {}));
        QVERIFY(banded == whole);
    }

    void tilesLaidInRowPartsEqualThemLaidInBands_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPoint>("shift");
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<PainterSetup>("setup");
        // Whether the runner is expected to be used. Where it is false, the picture must still
        // match the bands.
        QTest::addColumn<bool>("sharedOut");
        const QImage::Format premultiplied = QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("ratio 1") << 1.0 << QPoint(-37, -21) << premultiplied << PainterSetup::plain << true;
        QTest::newRow("ratio 1.5") << 1.5 << QPoint(-100, -64) << premultiplied << PainterSetup::plain
                                   << true;
        QTest::newRow("ratio 1.5, antialiased")
            << 1.5 << QPoint(-101, -63) << premultiplied << PainterSetup::antialiased << true;
        // Such a painter draws a tile that lies within rounding of whole pixels through its filter.
        QTest::newRow("ratio 1.5, smooth")
            << 1.5 << QPoint(-101, -63) << premultiplied << PainterSetup::smooth << false;
        QTest::newRow("ratio 2, odd pixels")
            << 2.0 << QPoint(-293, -171) << premultiplied << PainterSetup::plain << true;
        // Leaves the target's first 45 columns and 133 rows bare, so the tiles do not start at its
        // top row.
        QTest::newRow("ratio 2, moved into the target")
            << 2.0 << QPoint(45, 133) << premultiplied << PainterSetup::plain << true;
        QTest::newRow("opaque target")
            << 2.0 << QPoint(-3, -5) << QImage::Format_RGB32 << PainterSetup::plain << true;
        QTest::newRow("non-premultiplied target")
            << 2.0 << QPoint(-3, -5) << QImage::Format_ARGB32 << PainterSetup::plain << false;
        QTest::newRow("clipped") << 2.0 << QPoint(-64, -64) << premultiplied << PainterSetup::clipped
                                 << false;
        QTest::newRow("rotated") << 2.0 << QPoint(-64, -64) << premultiplied << PainterSetup::rotatedHalfTurn
                                 << false;
        QTest::newRow("half opaque") << 1.0 << QPoint(-9, -9) << premultiplied << PainterSetup::halfOpaque
                                     << false;
        QTest::newRow("source mode") << 1.0 << QPoint(-9, -9) << premultiplied << PainterSetup::sourceMode
                                     << false;
    }

    void tilesLaidInRowPartsEqualThemLaidInBands() {
        QFETCH(double, ratio);
        QFETCH(QPoint, shift);
        QFETCH(QImage::Format, format);
        QFETCH(PainterSetup, setup);
        QFETCH(bool, sharedOut);
        const std::vector<QImage> images = patternedTiles(QSize(512, 512), ratio);
        const std::vector<PlacedTileImage> tiles = gridOf(images);
        const auto laid = [&](const std::function<void(QPainter&)>& lay) {
            return paintedTarget(
                ratio, shift, QRectF(),
                [&](QPainter& painter) {
                    // Also applied for the picture without tiles, so that one differs only in what
                    // is laid.
                    setUp(painter, setup);
                    lay(painter);
                },
                format);
        };
        const RecordingPartRunner runner;
        const QImage inParts = laid([&](QPainter& painter) { drawTilesInRowParts(painter, tiles, runner); });
        const QImage inBands = laid([&](QPainter& painter) { drawTilesInBands(painter, tiles); });
        // The braces make a list with one entry of value 3: a single call to the runner with three
        // parts. The empty list means no call at all.
        QCOMPARE(runner.counts(), sharedOut ? std::vector<std::size_t>{3} : std::vector<std::size_t>{});
        QVERIFY(inBands != laid([](QPainter&) {}));
        QVERIFY(inParts == inBands);
    }

    // A widget rendered into an image paints through the image's engine, clipped by the region rendered.
    void tilesLaidInRowPartsByAWidgetEqualThemLaidInBands_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRegion>("region");
        QTest::newRow("whole widget") << 2.0 << QRegion();
        QTest::newRow("a rectangle") << 2.0 << QRegion(33, 17, 301, 211);
        QTest::newRow("two rectangles") << 2.0 << (QRegion(0, 0, 150, 120) + QRegion(120, 90, 250, 190));
        // Odd edges fall between device pixels at this ratio: 151 units are 226.5 pixels.
        QTest::newRow("ratio 1.5, two rectangles")
            << 1.5 << (QRegion(0, 0, 151, 121) + QRegion(121, 91, 250, 190));
    }

    void tilesLaidInRowPartsByAWidgetEqualThemLaidInBands() {
        QFETCH(double, ratio);
        QFETCH(QRegion, region);
        const std::vector<QImage> images = patternedTiles(QSize(512, 512), ratio);
        const std::vector<PlacedTileImage> tiles = gridOf(images);
        const auto rendered = [&](const std::function<void(QPainter&)>& lay) {
            TilePaintingWidget widget([&](QPainter& painter) {
                // Moves the grid by whole device pixels at both ratios, 156 and 84 at ratio 2, 117
                // and 63 at ratio 1.5.
                painter.translate(-78, -42);
                lay(painter);
            });
            QImage image((QSizeF(460, 340) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(0x2E, 0x86, 0xAB));
            // Empty render flags leave out the window background, so the tiles blend with the fill
            // above. An empty region means the whole widget, which at 400 x 300 fits the image
            // with the offset added.
            widget.render(&image, QPoint(12, 8), region, QWidget::RenderFlags());
            return image;
        };
        const RecordingPartRunner runner;
        const QImage inParts =
            rendered([&](QPainter& painter) { drawTilesInRowParts(painter, tiles, runner); });
        const QImage inBands = rendered([&](QPainter& painter) { drawTilesInBands(painter, tiles); });
        // Sharing out is expected for every region, even two rectangles, unlike a clip set on the
        // painter itself in the test above.
        QCOMPARE(runner.counts(), std::vector<std::size_t>{3});
        QVERIFY(inParts == inBands);
    }
};

ZENTIK_QT_TEST(CanvasTileBlitTests)

} // namespace zentik

#include "CanvasTileBlitTests.moc"
