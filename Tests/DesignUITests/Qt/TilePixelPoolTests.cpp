/*
 * Exercises a pool that lends out transparent images and keeps the pixels of dropped ones for
 * later use. The tests drop images by assigning an empty one, shrinking a vector or leaving a
 * scope, then read what the pool holds. Pixels come back when the last QImage sharing them is
 * gone, and a count limit and a byte limit decide whether they are kept.
 */
#include "DesignUI/Canvas/TilePixelPool.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QTest>

#include <cstddef>
#include <limits>
#include <vector>

namespace zentik {

namespace {

constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

// A pixel of 0 has no alpha and no colour. An image without pixels counts as transparent.
bool isTransparent(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

class TilePixelPoolTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void droppedPixelsServeTheNextImageCleared() {
        TilePixelPool pool(4, 1, unlimited);
        QImage first = pool.transparentImage();
        QCOMPARE(first.size(), QSize(4, 4));
        QCOMPARE(first.format(), QImage::Format_ARGB32_Premultiplied);
        QVERIFY(isTransparent(first));
        first.fill(Qt::red);
        // constBits does not detach, so this is the address of the pixels that the copy will share
        // too.
        const uchar* pixels = first.constBits();
        QImage copy = first;
        first = QImage();
        QCOMPARE(pool.keptCount(), std::size_t(0)); // the copy still shows them
        QCOMPARE(copy.pixel(1, 1), QColor(Qt::red).rgba());
        copy = QImage();
        QCOMPARE(pool.keptCount(), std::size_t(1));
        const QImage again = pool.transparentImage();
        // The same address proves the reuse, and the next line that the red is gone.
        QCOMPARE(again.constBits(), pixels);
        QVERIFY(isTransparent(again));
        QCOMPARE(pool.keptCount(), std::size_t(0));
    }

    void thePoolKeepsNoMoreThanItsLimit() {
        TilePixelPool pool(4, 1, unlimited);
        {
            const QImage first = pool.transparentImage();
            const QImage second = pool.transparentImage();
        }
        QCOMPARE(pool.keptCount(), std::size_t(1));
    }

    // The images out and the pixels kept stay within the byte limit together.
    void thePoolKeepsOnlyWhatTheByteLimitLeaves() {
        constexpr std::size_t imageBytes = 4 * 4 * 4;
        // The limit of 16 images is never reached, so the 192 bytes decide. Four images out take
        // 256; after one drop the three left fill the limit, and after the second 128 bytes out
        // leave room for one kept image of 64.
        TilePixelPool pool(4, 16, 3 * imageBytes);
        {
            std::vector<QImage> images;
            for (int made = 0; made < 4; ++made) {
                images.push_back(pool.transparentImage());
            }
            // Four out: nothing more may be kept.
            images.pop_back();
            QCOMPARE(pool.keptCount(), std::size_t(0));
            images.pop_back();
            QCOMPARE(pool.keptCount(), std::size_t(1));
        }
        QCOMPARE(pool.keptBytes(), 3 * imageBytes);
        // Lowering the limit gives up kept pixels at once, without waiting for the next image.
        pool.setByteLimit(imageBytes);
        QCOMPARE(pool.keptCount(), std::size_t(1));
        pool.setByteLimit(0);
        QCOMPARE(pool.keptCount(), std::size_t(0));
    }

    // An image outliving its pool frees its pixels itself (LeakSanitizer checks).
    void imagesOutliveThePool() {
        QImage kept;
        {
            TilePixelPool pool(4, 2, unlimited);
            kept = pool.transparentImage();
        }
        kept.fill(Qt::blue);
        QCOMPARE(kept.pixel(0, 0), QColor(Qt::blue).rgba());
    }
};

ZENTIK_QT_TEST(TilePixelPoolTests)

} // namespace zentik

#include "TilePixelPoolTests.moc"
