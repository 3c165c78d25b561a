#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RenderTesting.hpp"

#include <QTest>

#include <string>
#include <vector>

namespace zentik {

using test_support::RenderSetup;

namespace {

// Twelve texts of two lines each and six rectangles with shadows, apart from one another on a 240 x 160
// image.
std::vector<RenderCommand> textsAndShadows() {
    std::vector<RenderCommand> commands;
    for (int index = 0; index < 12; ++index) {
        const double x = (index % 4) * 60;
        const double y = (index / 4) * 30;
        commands.push_back(RenderText{"fixed",
                                      {x, y, 50, 28},
                                      "Text " + std::to_string(index) + " wraps",
                                      "#203040",
                                      11,
                                      std::nullopt,
                                      index % 3 == 0 ? 0.5 : 1});
    }
    for (int index = 0; index < 6; ++index) {
        RenderStyle style;
        style.fill = Paint(ColorValue("#3366FF"));
        style.cornerRadius = index;
        style.effects = {
            StyleEffect{StyleEffect::Kind::shadow, ColorValue("#00000080"), 2, 3, 4.0 + index, 1}};
        commands.push_back(RenderRect{"fixed", {10.0 + index * 38, 110, 24, 24}, style});
    }
    return commands;
}

// Four fills that blend with what lies below, over an opaque backdrop: a translucent colour, a colour at half
// opacity, a linear and a radial gradient, on a 240 x 160 image.
std::vector<RenderCommand> blendedFills() {
    RenderStyle backdrop;
    backdrop.fill = Paint(ColorValue("#FFFFFF"));
    RenderStyle translucent;
    translucent.fill = Paint(ColorValue("#3366FF80"));
    translucent.cornerRadius = 6;
    RenderStyle halfOpaque;
    halfOpaque.fill = Paint(ColorValue("#E11D48"));
    halfOpaque.opacity = 0.5;
    RenderStyle linear;
    linear.fill = Paint::linearGradient({{"#F43F5E", 0}, {"#6366F1", 1}}, {0, 0}, {1, 1});
    RenderStyle radial;
    radial.fill = Paint::radialGradient({{"#FFFFFF", 0}, {"#0EA5E980", 1}}, {0.5, 0.5}, 30);
    return {
        RenderRect{"fixed", {0, 0, 240, 160}, backdrop},
        RenderRect{"fixed", {10.25, 10.5, 100, 60}, translucent},
        RenderEllipse{"fixed", {60, 40, 90, 70}, halfOpaque},
        RenderRect{"fixed", {130.5, 12, 100, 130}, linear},
        RenderEllipse{"fixed", {20, 80, 120, 70.75}, radial},
    };
}

constexpr std::size_t blendedFillCount = 4;

RenderCacheBudgets budgetsOf(std::size_t textSpriteBytes, std::size_t shadowImageBytes,
                             std::size_t blendedLayerBytes = RenderCacheBudgets{}.blendedLayerBytes) {
    RenderCacheBudgets budgets;
    budgets.textSpriteBytes = textSpriteBytes;
    budgets.shadowImageBytes = shadowImageBytes;
    budgets.blendedLayerBytes = blendedLayerBytes;
    return budgets;
}

// The commands drawn on a 240 x 160 image with the drawing's origin `shift` points from the image's.
QImage shiftedRender(RenderSetup& setup, const std::vector<RenderCommand>& commands, QPointF shift) {
    QImage image(240, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(shift);
    const DrawContext context{setup.document, std::nullopt, 1, std::nullopt, 1, setup.caches};
    for (const RenderCommand& command : commands) {
        RenderCommandView::draw(painter, command, context);
    }
    painter.end();
    return image;
}

// The commands drawn with nothing kept, as every frame drew them before anything was kept.
QImage uncachedRender(const std::vector<RenderCommand>& commands, double deviceScale) {
    RenderSetup setup(nullptr, budgetsOf(0, 0, 0));
    return setup.render(commands, {240, 160}, deviceScale);
}

} // namespace

class RenderCacheBudgetTests : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aRedrawTakesEveryTextAndShadowFromTheCachesWithTheSamePixels() {
        const std::vector<RenderCommand> commands = textsAndShadows();
        for (const double deviceScale : {1.0, 2.0}) {
            RenderSetup setup;
            const QImage first = setup.render(commands, {240, 160}, deviceScale);
            const RenderCacheCounters sprites = setup.caches.textSprites().counters();
            const RenderCacheCounters shadows = setup.caches.shadowImages().counters();
            QCOMPARE(sprites.misses, std::uint64_t{12});
            QCOMPARE(sprites.entries, std::size_t{12});
            QCOMPARE(shadows.misses, std::uint64_t{6});
            QCOMPARE(shadows.entries, std::size_t{6});

            const QImage second = setup.render(commands, {240, 160}, deviceScale);
            QCOMPARE(setup.caches.textSprites().counters().hits, std::uint64_t{12});
            QCOMPARE(setup.caches.textSprites().counters().misses, std::uint64_t{12});
            QCOMPARE(setup.caches.shadowImages().counters().hits, std::uint64_t{6});
            QCOMPARE(second, first);
            QCOMPARE(first, uncachedRender(commands, deviceScale));
        }
    }

    // A text that showed whole where it was first drawn is drawn from its sprite wherever it shows next, as a
    // tile takes the sprites of the frame drawn before its tiles; one cut off at the edge of what could show
    // is made afresh where more of it shows.
    void aTextShownWholeIsTakenFromTheCacheWhereverItShows() {
        const std::vector<RenderCommand> commands = textsAndShadows();
        struct Case {
            QPointF firstShift;
            std::uint64_t hits;
            std::uint64_t misses;
        };
        // Every text lies within the image at a shift of (6, 4); at (-25, 0) the first column is cut at its
        // left edge and the first row's ink would reach past its top.
        for (const Case& each : {Case{{6, 4}, 12, 12}, Case{{-25, 0}, 6, 18}}) {
            RenderSetup setup;
            shiftedRender(setup, commands, each.firstShift);
            RenderSetup uncached(nullptr, budgetsOf(0, 0, 0));
            QCOMPARE(shiftedRender(setup, commands, {5, 3}), shiftedRender(uncached, commands, {5, 3}));
            QCOMPARE(setup.caches.textSprites().counters().hits, each.hits);
            QCOMPARE(setup.caches.textSprites().counters().misses, each.misses);
        }
    }

    // A budget that holds a few entries drops the least recently used ones and keeps its byte count within
    // the budget, and what is drawn stays right however many entries were dropped.
    void aSmallBudgetStaysWithinItsBytesAndDrawsTheSamePixels() {
        const std::vector<RenderCommand> commands = textsAndShadows();
        const QImage expected = uncachedRender(commands, 1);
        RenderSetup setup(nullptr, budgetsOf(12'000, 20'000));
        for (int frame = 0; frame < 5; ++frame) {
            QCOMPARE(setup.render(commands, {240, 160}), expected);
            const RenderCacheCounters sprites = setup.caches.textSprites().counters();
            const RenderCacheCounters shadows = setup.caches.shadowImages().counters();
            QVERIFY(sprites.bytes <= 12'000);
            QVERIFY(shadows.bytes <= 20'000);
            QVERIFY(sprites.entries > 0 && sprites.entries < 12);
            QVERIFY(shadows.entries > 0 && shadows.entries < 6);
        }
        QVERIFY(setup.caches.textSprites().counters().evictions > 0);
        QVERIFY(setup.caches.shadowImages().counters().evictions > 0);
    }

    // A budget smaller than any one entry keeps nothing and still draws everything.
    void aBudgetBelowOneEntryKeepsNothing() {
        const std::vector<RenderCommand> commands = textsAndShadows();
        RenderSetup setup(nullptr, budgetsOf(10, 10));
        QCOMPARE(setup.render(commands, {240, 160}), uncachedRender(commands, 1));
        QCOMPARE(setup.caches.textSprites().counters().entries, std::size_t{0});
        QCOMPARE(setup.caches.shadowImages().counters().bytes, std::size_t{0});
    }

    void aRedrawTakesEveryBlendedFillFromTheCacheWithTheSamePixels() {
        const std::vector<RenderCommand> commands = blendedFills();
        for (const double deviceScale : {1.0, 2.0}) {
            RenderSetup setup;
            const QImage first = setup.render(commands, {240, 160}, deviceScale);
            QCOMPARE(setup.caches.blendedLayers().counters().misses, std::uint64_t{blendedFillCount});
            QCOMPARE(setup.caches.blendedLayers().counters().entries, blendedFillCount);

            const QImage second = setup.render(commands, {240, 160}, deviceScale);
            QCOMPARE(setup.caches.blendedLayers().counters().hits, std::uint64_t{blendedFillCount});
            QCOMPARE(second, first);
            QCOMPARE(first, uncachedRender(commands, deviceScale));
        }
    }

    // A blended fill changed in colour or size, or drawn a fraction of a pixel further along, is made afresh.
    void aChangedOrShiftedBlendedFillIsNotTakenFromTheCache() {
        RenderSetup setup;
        std::vector<RenderCommand> commands = blendedFills();
        shiftedRender(setup, commands, {0, 0});
        std::get<RenderRect>(commands[1]).style.fill = Paint(ColorValue("#10B98180"));
        std::get<RenderEllipse>(commands[2]).frame.width = 80;
        QCOMPARE(shiftedRender(setup, commands, {0, 0}), uncachedRender(commands, 1));
        QCOMPARE(setup.caches.blendedLayers().counters().misses, std::uint64_t{blendedFillCount + 2});
        for (const QPointF shift : {QPointF(0.5, 0), QPointF(0, 0.25), QPointF(3, 2)}) {
            RenderSetup uncached(nullptr, budgetsOf(0, 0, 0));
            QCOMPARE(shiftedRender(setup, commands, shift), shiftedRender(uncached, commands, shift));
        }
    }

    void aBlendedLayerBudgetBelowOneLayerKeepsNothing() {
        const std::vector<RenderCommand> commands = blendedFills();
        RenderSetup setup(nullptr, budgetsOf(0, 0, 10));
        QCOMPARE(setup.render(commands, {240, 160}), uncachedRender(commands, 1));
        QCOMPARE(setup.caches.blendedLayers().counters().entries, std::size_t{0});
        QCOMPARE(setup.caches.blendedLayers().counters().bytes, std::size_t{0});
    }

    // The same text and shape drawn elsewhere, or in another colour, is made afresh: no stale pixels.
    void aChangedTextOrShapeIsNotTakenFromTheCache() {
        RenderSetup setup;
        std::vector<RenderCommand> commands = textsAndShadows();
        setup.render(commands, {240, 160});
        std::get<RenderText>(commands[0]).color = ColorValue("#FF0000");
        std::get<RenderText>(commands[1]).frame.x += 0.5;
        std::get<RenderRect>(commands[12]).style.effects[0].y = 6;
        std::get<RenderRect>(commands[13]).frame.width = 20;
        QCOMPARE(setup.render(commands, {240, 160}), uncachedRender(commands, 1));
        QCOMPARE(setup.caches.textSprites().counters().misses, std::uint64_t{14});
        QCOMPARE(setup.caches.shadowImages().counters().misses, std::uint64_t{8});
    }
};

ZENTIK_QT_TEST(RenderCacheBudgetTests)

} // namespace zentik

#include "RenderCacheBudgetTests.moc"
