#include "DesignUI/Canvas/CanvasTileBlit.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QTest>

#include <functional>
#include <vector>

namespace zentik {

namespace {

constexpr QSize targetPixels{1000, 700};

// A tile whose pixels change along each row and column and from one seed to the next, a quarter of them
// translucent over the target, so that a row laid down twice, shifted or left out shows.
QImage patternedTile(QSize pixels, double ratio, int seed) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const int alpha = (x + y) % 4 == 0 ? (x * 7 + y * 3 + seed) % 256 : 255;
            row[x] = qRgba((x + seed) % 256 * alpha / 255, (y * 5 + seed) % 256 * alpha / 255,
                           (x ^ y) % 256 * alpha / 255, alpha);
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

// A grid of 3 x 2 tiles from the painter's origin, listed out of order.
std::vector<PlacedTileImage> gridOf(const std::vector<QImage>& images) {
    const QSizeF side = images.front().deviceIndependentSize();
    std::vector<PlacedTileImage> tiles;
    for (const int index : {4, 1, 5, 0, 3, 2}) {
        tiles.push_back({QPointF(index % 3 * side.width(), index / 3 * side.height()), &images[index]});
    }
    return tiles;
}

// A target of the ratio, filled, with a painter moved by `shift` device pixels and clipped to `clip` where
// it is not empty, as the canvas's painter stands when it lays the tiles.
QImage paintedTarget(double ratio, QPoint shift, const QRectF& clip,
                     const std::function<void(QPainter&)>& paint) {
    QImage target(targetPixels, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    target.fill(QColor(0x2E, 0x86, 0xAB));
    QPainter painter(&target);
    painter.translate(QPointF(shift) / ratio);
    if (!clip.isEmpty()) {
        painter.setClipRect(clip);
    }
    paint(painter);
    return target;
}

} // namespace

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
        QVERIFY(whole != paintedTarget(ratio, shift, clip, [](QPainter&) {}));
        QVERIFY(banded == whole);
    }
};

ZENTIK_QT_TEST(CanvasTileBlitTests)

} // namespace zentik

#include "CanvasTileBlitTests.moc"
