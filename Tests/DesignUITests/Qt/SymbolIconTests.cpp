/*
 * Checks the symbol drawing of SymbolIcons through its pixels. The helpers turn a pixmap into an
 * image in one fixed format and count what is drawn in it, and the test slots compare those images
 * with each other, with the placeholder or with the tint. Keeping drawings is tested separately
 * through pixmap cache keys, since equal pixels alone cannot show that a picture was reused. The
 * slots pass no state to one another and can run in any order.
 */
#include "DesignUI/Theme/SymbolIconTable.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QImage>
#include <QTest>

#include <string_view>
#include <vector>

namespace zentik {

namespace {

// One common format lets images be compared whatever format the pixmap came in, and ARGB32 holds
// colour that is not multiplied by alpha, so a faint pixel can still be compared with the tint.
QImage imageOf(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// How many pixels are drawn at all, and whether every drawn pixel has the tint's colour.
struct Coverage {
    int drawnPixels = 0;
    bool allInTint = true;
};

// Walks every pixel and skips the fully transparent ones, which carry no colour. An image with
// nothing drawn therefore returns 0 pixels with allInTint still true, so callers have to check the
// count as well.
Coverage coverageOf(const QPixmap& pixmap, const QColor& tint) {
    const QImage image = imageOf(pixmap);
    Coverage coverage;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0) {
                continue;
            }
            ++coverage.drawnPixels;
            // Premultiplied storage rounds faint pixels: compare the colour of well-covered ones.
            if (pixel.alpha() > 128 &&
                (std::abs(pixel.red() - tint.red()) > 2 || std::abs(pixel.green() - tint.green()) > 2 ||
                 std::abs(pixel.blue() - tint.blue()) > 2)) {
                coverage.allInTint = false;
            }
        }
    }
    return coverage;
}

// The length is passed along because a string_view need not end in a null character.
QString nameText(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

// QTest runs each private slot as a test function. A failed check leaves the slot at once, so the
// loops below report the first failing case, named by its label.
class SymbolIconTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void everySymbolOfTheTableDrawsItsArtwork() {
        const QColor tint(20, 120, 200);
        // Drawn with the same size and tint as the symbols below, so a symbol that fell back to
        // the placeholder would compare equal to it.
        const QImage placeholder = imageOf(SymbolIcons::placeholder(16, tint));
        for (const SymbolIconEntry& entry : symbolIconTable()) {
            // Both variants are asked of every entry, including those without filled artwork,
            // where the plain artwork has to answer for the filled one.
            for (const SymbolVariant variant : {SymbolVariant::plain, SymbolVariant::filled}) {
                const QString label =
                    nameText(entry.name) + (variant == SymbolVariant::filled ? " (filled)" : "");
                QVERIFY2(SymbolIcons::hasArtwork(entry.name, variant), qPrintable(label));
                const QPixmap pixmap = SymbolIcons::pixmap(entry.name, 16, tint, variant);
                QVERIFY2(!pixmap.isNull(), qPrintable(label));
                QCOMPARE(pixmap.size(), QSize(16, 16));
                QVERIFY2(imageOf(pixmap) != placeholder, qPrintable(label));
                const Coverage coverage = coverageOf(pixmap, tint);
                // The count guards the tint check after it, which an empty picture would pass. At
                // 16 by 16, 12 of 256 pixels are enough.
                QVERIFY2(coverage.drawnPixels >= 12, qPrintable(label));
                QVERIFY2(coverage.allInTint, qPrintable(label));
            }
        }
    }

    void filledVariantIsOtherArtworkWhereTheTableHasOne() {
        const QColor tint(Qt::black);
        QVERIFY(imageOf(SymbolIcons::pixmap("square", 16, tint, SymbolVariant::filled)) !=
                imageOf(SymbolIcons::pixmap("square", 16, tint)));
        // Without a filled variant the plain artwork stands for both.
        QCOMPARE(imageOf(SymbolIcons::pixmap("trash", 16, tint, SymbolVariant::filled)),
                 imageOf(SymbolIcons::pixmap("trash", 16, tint)));
    }

    void unknownNameDrawsThePlaceholder() {
        const QColor tint(Qt::red);
        QVERIFY(!SymbolIcons::hasArtwork("no.such.symbol"));
        const QPixmap pixmap = SymbolIcons::pixmap("no.such.symbol", 24, tint);
        QCOMPARE(imageOf(pixmap), imageOf(SymbolIcons::placeholder(24, tint)));
        // The placeholder has to be visible: equal but empty images would satisfy the comparison
        // above.
        QVERIFY(coverageOf(pixmap, tint).drawnPixels > 24);
    }

    void sizesFollowTheDevicePixelRatio() {
        const QPixmap pixmap = SymbolIcons::pixmap("folder", 24, Qt::black, SymbolVariant::plain, 2.0);
        // The size asked for is in logical pixels, and the pixmap holds 24 * 2.0 = 48 device
        // pixels a side.
        QCOMPARE(pixmap.size(), QSize(48, 48));
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
    }

    // A symbol drawn once is kept for what it was drawn with: asked again, the kept picture; asked with any
    // one of the name, size, tint, variant or ratio changed, a picture of its own.
    void keepsEachDrawingApart() {
        struct Asked {
            std::string_view name;
            int size;
            QColor tint;
            SymbolVariant variant;
            qreal ratio;
        };
        const Asked first{"square", 16, QColor(20, 120, 200), SymbolVariant::plain, 1.0};
        // Tint is varied twice, by a single step of blue and by alpha alone, so telling tints
        // apart needs all four channels at full precision.
        const Asked cases[] = {
            first,
            {"circle", 16, QColor(20, 120, 200), SymbolVariant::plain, 1.0},
            {"square", 17, QColor(20, 120, 200), SymbolVariant::plain, 1.0},
            {"square", 16, QColor(20, 120, 201), SymbolVariant::plain, 1.0},
            {"square", 16, QColor(20, 120, 200, 128), SymbolVariant::plain, 1.0},
            {"square", 16, QColor(20, 120, 200), SymbolVariant::filled, 1.0},
            {"square", 16, QColor(20, 120, 200), SymbolVariant::plain, 1.5},
            {"square", 16, QColor(20, 120, 200), SymbolVariant::plain, 2.0},
        };
        const auto drawn = [](const Asked& asked) {
            return SymbolIcons::pixmap(asked.name, asked.size, asked.tint, asked.variant, asked.ratio);
        };
        std::vector<QPixmap> pictures;
        for (const Asked& asked : cases) {
            pictures.push_back(drawn(asked));
        }
        for (std::size_t index = 0; index < pictures.size(); ++index) {
            // Copies of a QPixmap share a cache key, while a fresh drawing gets a new one even if
            // its pixels are equal. Asking only after all eight cases were drawn also shows that
            // later drawings did not push out earlier ones.
            QCOMPARE(drawn(cases[index]).cacheKey(), pictures[index].cacheKey());
            // Stopping below index compares each pair once, 28 pairs for the eight cases.
            for (std::size_t other = 0; other < index; ++other) {
                QVERIFY2(pictures[index].cacheKey() != pictures[other].cacheKey(),
                         qPrintable(QStringLiteral("case %1 against %2").arg(index).arg(other)));
                QVERIFY(imageOf(pictures[index]) != imageOf(pictures[other]) ||
                        pictures[index].devicePixelRatio() != pictures[other].devicePixelRatio());
            }
        }
    }

    void iconDrawsTheSymbolAtTheSizeAskedFor() {
        const QIcon icon = SymbolIcons::icon("trash", Qt::black);
        const QPixmap pixmap = icon.pixmap(QSize(20, 20));
        QCOMPARE(pixmap.size(), QSize(20, 20));
        QCOMPARE(imageOf(pixmap), imageOf(SymbolIcons::pixmap("trash", 20, Qt::black)));
    }

    void disabledIconShowsTheTintFaded() {
        const QColor tint(200, 60, 10);
        const QImage disabled = imageOf(
            SymbolIcons::icon("square", tint, SymbolVariant::filled).pixmap(QSize(16, 16), QIcon::Disabled));
        // The centre lies inside the filled square, away from its edges, so its alpha comes from
        // the fading alone and not from partial coverage.
        const QColor centre = disabled.pixelColor(8, 8);
        QCOMPARE(centre.alpha(), qRound(255 * SymbolIcons::disabledOpacity));
        // Storing a faded colour multiplied by its alpha loses some precision, so red may come
        // back as 198 to 202 for a tint of 200.
        QVERIFY(std::abs(centre.red() - tint.red()) <= 2);
    }
};

ZENTIK_QT_TEST(SymbolIconTests)

} // namespace zentik

#include "SymbolIconTests.moc"
