#include "DesignUI/Canvas/TextSprite.hpp"
#include "DesignUI/Canvas/TextSpriteHelpers.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

namespace {

constexpr QSize imageSize(400, 200);

// `count` one-line texts in rows of four across a 400 x 200 image, repeating every `distinct`: a repeat is
// the same text in the same place, the same sprite.
struct Texts {
    Texts(int count, int distinct) {
        for (int index = 0; index < distinct; ++index) {
            words.push_back("Label " + std::to_string(index) + " of a view");
        }
        for (int index = 0; index < count; ++index) {
            const int shown = index % distinct;
            runs.push_back(TextRun{{(shown % 4) * 100.0, (shown / 4) * 9.0, 95, 9},
                                   words[static_cast<std::size_t>(shown)],
                                   7,
                                   TextWeight::regular,
                                   {0.1, 0.2, 0.3, 1}});
        }
    }

    std::vector<TextSpriteOrder> orders() const {
        std::vector<TextSpriteOrder> made;
        for (const TextRun& run : runs) {
            made.push_back(*textSpriteOrder(run, QRectF(QPointF(0, 0), imageSize), 1, 1));
        }
        return made;
    }

    std::vector<std::string> words;
    std::vector<TextRun> runs;
};

// The texts drawn in order on a transparent image, as the canvas draws them.
QImage drawn(const Texts& texts, TextLinesPainter& painter, TextSpriteCache& sprites,
             TextSpriteHelpers* helpers) {
    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter onImage(&image);
    for (const TextRun& run : texts.runs) {
        drawTextSprite(onImage, painter, sprites, helpers, run, 1, 1);
    }
    return image;
}

// The texts drawn with nothing kept and no helper.
QImage drawnAlone(const Texts& texts) {
    TextLinesPainter painter;
    TextSpriteCache nothingKept(0);
    return drawn(texts, painter, nothingKept, nullptr);
}

} // namespace

class TextSpriteHelpersTests : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The drawing goes on while the helpers work: it takes what they made, waits for what they make and
    // makes the rest, drawing what it draws alone; each text misses the cache once however often it comes.
    // Helpers of canvases that share their fonts, one after another, draw the same.
    void theDrawingDuringABatchDrawsWhatItDrawsAlone() {
        struct Case {
            int count;
            int distinct;
            std::size_t helperCount;
            bool sharesFonts = false;
        };
        const auto sharedFonts = std::make_shared<TextSpriteFonts>();
        for (const Case& each : {Case{48, 48, 1}, Case{48, 24, 1}, Case{48, 48, 3}, Case{64, 16, 3},
                                 Case{48, 48, 2, true}, Case{48, 24, 2, true}}) {
            const Texts texts(each.count, each.distinct);
            TextSpriteHelpers helpers(each.helperCount);
            if (each.sharesFonts) {
                helpers.shareFonts(sharedFonts);
            }
            TextSpriteCache sprites(64 * 1024 * 1024);
            TextLinesPainter painter;
            QImage image;
            {
                const TextSpriteHelpers::Batch batch = helpers.makeAhead(texts.orders(), sprites);
                QVERIFY(batch.isRunning());
                // Once the helpers have made one, the drawing takes at least that one from them.
                QTRY_VERIFY(helpers.spritesMade() > 0);
                image = drawn(texts, painter, sprites, &helpers);
            }
            QCOMPARE(image, drawnAlone(texts));
            QVERIFY(helpers.spritesTaken() > 0);
            QVERIFY(helpers.spritesTaken() <= helpers.spritesMade());
            QCOMPARE(sprites.counters().misses, std::uint64_t(each.distinct));
            QCOMPARE(sprites.counters().hits, std::uint64_t(each.count - each.distinct));
            QCOMPARE(sprites.counters().entries, std::size_t(each.distinct));
        }
    }

    // No helper starts where there is none, for fewer sprites than are worth a thread, beside a batch that
    // runs, or for sprites the cache keeps.
    void noBatchStartsWhereHelpersWouldNotPay() {
        const Texts many(48, 48);
        const Texts few(15, 15);
        TextSpriteCache sprites(64 * 1024 * 1024);
        QVERIFY(!TextSpriteHelpers(0).makeAhead(many.orders(), sprites).isRunning());
        TextSpriteHelpers helpers(1);
        QVERIFY(!helpers.makeAhead(few.orders(), sprites).isRunning());
        {
            const TextSpriteHelpers::Batch running = helpers.makeAhead(many.orders(), sprites);
            QVERIFY(running.isRunning());
            QVERIFY(!helpers.makeAhead(many.orders(), sprites).isRunning());
        }
        TextLinesPainter painter;
        drawn(many, painter, sprites, nullptr);
        QVERIFY(!helpers.makeAhead(many.orders(), sprites).isRunning());
    }
};

ZENTIK_QT_TEST(TextSpriteHelpersTests)

} // namespace zentik

#include "TextSpriteHelpersTests.moc"
