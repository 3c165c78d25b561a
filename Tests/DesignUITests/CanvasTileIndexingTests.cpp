#include "DesignUI/Canvas/CanvasScale.hpp"
#include "DesignUI/Canvas/CanvasTileCache.hpp"
#include "DesignUI/Canvas/CommandGridIndex.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Canvas/RenderInvalidation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

// A 10 x 10 rectangle of node `id` at (x, y).
TiledCommand square(const std::string& id, double x, double y, const std::string& fill = "#3366FF") {
    return TiledCommand(RenderRect{NodeID(id), {x, y, 10, 10}, RenderStyle{.fill = Paint(ColorValue(fill))}},
                        std::nullopt, {});
}

// The reaches at scale 1.
std::vector<QRectF> reachesOf(std::initializer_list<TiledCommand> commands) {
    std::vector<QRectF> reaches;
    for (const TiledCommand& item : commands) {
        reaches.push_back(item.reach.at(1));
    }
    return reaches;
}

// The display list a tiled list was made from.
std::vector<SceneCommand> sourcesOf(const std::vector<TiledCommand>& commands) {
    std::vector<SceneCommand> sources;
    for (const TiledCommand& item : commands) {
        sources.push_back({&item.command, item.animationPreview, item.offset});
    }
    return sources;
}

// A reach over exactly `area` at every scale; none for an empty area.
PageReach reachOver(const QRectF& area) {
    return area.isEmpty() ? PageReach() : PageReach{area, 0};
}

std::vector<PageReach> reachesOver(const std::vector<QRectF>& areas) {
    std::vector<PageReach> reaches;
    for (const QRectF& area : areas) {
        reaches.push_back(reachOver(area));
    }
    return reaches;
}

// Places across and around the commands of the tables, each about a cell of the grid index or larger.
std::vector<QRectF> probes() {
    std::vector<QRectF> areas{{-1e4, -1e4, 2e4, 2e4}};
    for (double x = -256; x < 1024; x += 128) {
        for (double y = -256; y < 512; y += 128) {
            areas.emplace_back(x, y, 128, 128);
        }
    }
    return areas;
}

// The shown list `before` updated to `after`: the areas it dirties, after checking that the list and its
// grid index are those made whole from `after`.
std::vector<QRectF> updatedAreas(const std::vector<TiledCommand>& before,
                                 const std::vector<TiledCommand>& after) {
    std::vector<TiledCommand> commands = before;
    CommandGridIndex index = gridIndexOf(commands);
    const std::vector<SceneCommand> next = sourcesOf(after);
    std::vector<QRectF> areas = updateTiledCommands(commands, index, next, 1);
    EXPECT_EQ(commands.size(), after.size());
    for (std::size_t position = 0; position < std::min(commands.size(), after.size()); ++position) {
        EXPECT_TRUE(commands[position].isMadeFrom(next[position])) << position;
        EXPECT_TRUE(commands[position].reach == after[position].reach) << position;
    }
    const CommandGridIndex whole = gridIndexOf(after);
    for (const QRectF& probe : probes()) {
        EXPECT_EQ(index.indicesMeeting(probe, 1), whole.indicesMeeting(probe, 1));
    }
    return areas;
}

struct InvalidationCase {
    const char* name;
    std::vector<TiledCommand> before;
    std::vector<TiledCommand> after;
    std::vector<QRectF> expected;
};

TEST(RenderInvalidationTests, DirtiesTheOldAndNewReachOfWhatChangedOnly) {
    const TiledCommand a = square("a", 0, 0);
    const TiledCommand b = square("b", 100, 0);
    const TiledCommand c = square("c", 200, 0);
    const TiledCommand d = square("d", 300, 0);
    const TiledCommand movedB = square("b", 150, 50);
    const TiledCommand recolouredC = square("c", 200, 0, "#FF0000");
    const TiledCommand shiftedC = TiledCommand(c.command, std::nullopt, {4, 0});
    const TiledCommand previewedA = TiledCommand(a.command, EditorResolvedAnimationPreview{0.5}, {});
    const std::vector<InvalidationCase> cases{
        {"unchanged", {a, b, c}, {a, b, c}, {}},
        {"moved", {a, b, c}, {a, movedB, c}, reachesOf({b, movedB})},
        {"recoloured", {a, b, c}, {a, b, recolouredC}, reachesOf({c, recolouredC})},
        {"drag offset", {a, b, c}, {a, b, shiftedC}, reachesOf({c, shiftedC})},
        {"animation preview", {a, b, c}, {previewedA, b, c}, reachesOf({a, previewedA})},
        {"removed", {a, b, c}, {a, c}, reachesOf({b})},
        {"added", {a, c}, {a, b, c}, reachesOf({b})},
        // Brought from the back to the front: only it left the longest common order.
        {"reordered", {a, b, c, d}, {b, c, d, a}, reachesOf({a})},
        {"sent back", {a, b, c, d}, {d, a, b, c}, reachesOf({d})},
        // Changes at both ends are compared in place, the stretch between them searched for a common order.
        {"changed at both ends around a reorder",
         {a, b, c, d, square("e", 400, 0)},
         {square("a", 0, 0, "#FF0000"), c, b, d, square("e", 400, 0, "#FF0000")},
         reachesOf(
             {a, square("a", 0, 0, "#FF0000"), c, square("e", 400, 0), square("e", 400, 0, "#FF0000")})},
        // A reorder, an insert and a delete in one change, one of them moved as well.
        {"reordered, inserted and deleted",
         {a, b, c, d},
         {c, square("e", 500, 300), a, movedB},
         reachesOf({c, square("e", 500, 300), b, movedB, d})},
        // A node's second command counts apart from its first.
        {"second command of a node", {a, square("a", 50, 50)}, {a}, reachesOf({square("a", 50, 50)})},
        {"all replaced", {a, b}, {c, d, movedB}, reachesOf({c, d, a, b, movedB})},
        {"emptied", {a, b}, {}, reachesOf({a, b})},
    };
    // Alone, most of each list changes and the grid index is made whole; behind a tail of unchanged
    // commands, the index takes the change entry by entry.
    for (const std::size_t tail : {0, 16}) {
        for (InvalidationCase row : cases) {
            SCOPED_TRACE(std::string(row.name) + " with a tail of " + std::to_string(tail));
            for (std::size_t index = 0; index < tail; ++index) {
                const TiledCommand unchanged = square("t" + std::to_string(index), 40.0 * index, 300);
                row.before.push_back(unchanged);
                row.after.push_back(unchanged);
            }
            EXPECT_EQ(updatedAreas(row.before, row.after), row.expected);
        }
    }
}

TEST(RenderInvalidationTests, CommandsThatEnterNoTileGiveNoArea) {
    const double infinity = std::numeric_limits<double>::infinity();
    for (const Rect frame : {Rect{std::nan(""), 0, 10, 10}, Rect{0, 0, infinity, 10}, Rect{3e9, 0, 10, 10},
                             Rect{-2e9, -2e9, 4e9, 10}}) {
        const TiledCommand unplaced = TiledCommand(RenderRect{NodeID("x"), frame, {}}, std::nullopt, {});
        EXPECT_TRUE(unplaced.reach.at(1).isEmpty());
        std::vector<TiledCommand> commands;
        CommandGridIndex index = gridIndexOf(commands);
        EXPECT_TRUE(updateTiledCommands(commands, index, sourcesOf({unplaced}), 1).empty());
        EXPECT_TRUE(
            CommandGridIndex({unplaced.reach}, 256).indicesMeeting({-1e9, -1e9, 2e9, 2e9}, 1).empty());
    }
}

TEST(RenderInvalidationTests, ATextReachesAsFarAsItsCharactersCan) {
    const RenderText text{NodeID("t"), {10, 20, 40, 18}, "A long single line", ColorValue("#000000"), 16};
    const QRectF reach = TiledCommand(text, std::nullopt, {}).reach.at(1);
    EXPECT_TRUE(std::isfinite(reach.width()));
    EXPECT_GE(reach.right(), 10 + 18 * 16);
    // Antialiasing and the box's rounding to whole points at any scale.
    EXPECT_LE(reach.bottom(), 20 + 18 + 2.5);
    // One whose height hugs runs below its box: as far as a line per character of 1.25 ems.
    const QRectF below = TiledCommand(text, std::nullopt, {}, true).reach.at(1);
    EXPECT_GE(below.bottom(), 20 + 18 * 1.25 * 16);
    EXPECT_EQ(below.left(), reach.left());
    EXPECT_EQ(below.right(), reach.right());
}

// Scales from the least zoom to the largest, with those within the distance of 1 that scaling ignores.
constexpr std::array<double, 8> scales{minimumCanvasScale, 0.1, 0.48, 0.99995, 1, 1.00005, 2.5, 32};

TEST(RenderInvalidationTests, APageReachHoldsTheReachOfTheScaledCommandAtEveryScale) {
    RenderStyle shadowed{.fill = Paint(ColorValue("#3366FF")),
                         .stroke = Paint(ColorValue("#000000")),
                         .strokeWidth = 3,
                         .cornerRadius = 6};
    shadowed.effects = {{StyleEffect::Kind::shadow, ColorValue("#000000"), 4, 6, 10, 0.3},
                        {StyleEffect::Kind::shadow, ColorValue("#000000"), -2, 0, 0.2, 0.3}};
    const EditorResolvedAnimationPreview turned{
        .transformX = 40, .transformY = -12, .scale = 1.7, .rotation = 30};
    const EditorResolvedAnimationPreview farShift{.transformX = 90'000, .transformY = 0, .scale = 0.5};
    const std::vector<RenderCommand> commands{
        RenderRect{NodeID("r"), {10.3, 20.7, 40.2, 30.1}, shadowed},
        RenderEllipse{NodeID("e"), {-30.25, 5.5, 0.2, 0.3}, shadowed},
        RenderText{NodeID("t"), {10.4, 20.6, 0.3, 12.2}, "Wide text", ColorValue("#000000"), 13},
        RenderText{NodeID("u"), {100.5, 7.49, 120.5, 0.2}, "", ColorValue("#000000"), 9},
        RenderImage{NodeID("i"), AssetID("a"), {3.3, 4.4, 50, 60}, ImageContentMode::fill, {}}};
    for (const RenderCommand& command : commands) {
        for (const std::optional<EditorResolvedAnimationPreview>& preview :
             {std::optional<EditorResolvedAnimationPreview>(), std::optional(turned),
              std::optional(farShift)}) {
            for (const QPointF offset : {QPointF(), QPointF(12.5, -7.25)}) {
                const PageReach reach = pageReach(command, preview, offset);
                for (const double scale : scales) {
                    SCOPED_TRACE(commandNodeId(command).rawValue() + " at " + std::to_string(scale));
                    const QRectF drawn = commandReach(scaled(command, scale), preview, scale)
                                             .translated(offset * appliedScale(scale));
                    // The offset is scaled apart from the frame when drawn: the two may round apart.
                    const QRectF held = reach.at(scale).adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
                    EXPECT_LE(held.left(), drawn.left());
                    EXPECT_LE(held.top(), drawn.top());
                    EXPECT_GE(held.right(), drawn.right());
                    EXPECT_GE(held.bottom(), drawn.bottom());
                }
            }
        }
    }
}

TEST(CommandGridIndexTests, PicksWhatMeetsAPartAtEveryScale) {
    // Page areas in a row and a column, each with a margin that does not scale, among them one far larger.
    std::vector<PageReach> reaches;
    for (int index = 0; index < 40; ++index) {
        reaches.push_back(
            PageReach{QRectF(index * 37.5, (index % 7) * 53.0, 20 + index, 10), 1.0 + index % 4});
    }
    reaches.push_back(PageReach{QRectF(-5000, -5000, 20000, 20000), 1});
    reaches.push_back(PageReach());
    const CommandGridIndex index(reaches, 256);
    for (const double scale : scales) {
        for (const QRectF& probe : probes()) {
            const QRectF area(probe.topLeft() * scale, probe.size() * scale);
            std::vector<std::size_t> expected;
            for (std::size_t position = 0; position < reaches.size(); ++position) {
                if (reaches[position].at(scale).intersects(area)) {
                    expected.push_back(position);
                }
            }
            EXPECT_EQ(index.indicesMeeting(area, scale), expected) << scale;
        }
    }
}

TEST(CommandGridIndexTests, PicksTheAreasMeetingAPartInListOrder) {
    const std::vector<QRectF> areas{{600, 600, 50, 50}, {0, 0, 10, 10},        {5, 5, 700, 700}, {},
                                    {-300, 0, 20, 20},  {-1e8, -1e8, 2e8, 2e8}};
    const CommandGridIndex index(reachesOver(areas), 256);
    EXPECT_EQ(index.indicesMeeting({0, 0, 20, 20}, 1), (std::vector<std::size_t>{1, 2, 5}));
    EXPECT_EQ(index.indicesMeeting({590, 590, 20, 20}, 1), (std::vector<std::size_t>{0, 2, 5}));
    EXPECT_EQ(index.indicesMeeting({-400, -50, 150, 100}, 1), (std::vector<std::size_t>{4, 5}));
    EXPECT_TRUE(index.indicesMeeting({}, 1).empty());
    // At another scale the page areas scale with the drawing.
    EXPECT_EQ(index.indicesMeeting({1190, 1190, 20, 20}, 2), (std::vector<std::size_t>{0, 2, 5}));
    EXPECT_EQ(index.indicesMeeting({1420, 1420, 20, 20}, 2), (std::vector<std::size_t>{5}));
}

// The positions of the areas that meet `probe`, found one by one.
std::vector<std::size_t> positionsMeeting(const std::vector<QRectF>& areas, const QRectF& probe) {
    std::vector<std::size_t> positions;
    for (std::size_t position = 0; position < areas.size(); ++position) {
        if (areas[position].intersects(probe)) {
            positions.push_back(position);
        }
    }
    return positions;
}

TEST(CommandGridIndexTests, AnEditedIndexPicksWhatTheListHoldsNow) {
    std::vector<QRectF> list{{600, 600, 50, 50}, {0, 0, 10, 10}, {5, 5, 700, 700}, {}, {-300, 0, 20, 20}};
    CommandGridIndex index(reachesOver(list), 256);
    const auto verify = [&](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(index.size(), list.size());
        for (const QRectF& probe : probes()) {
            EXPECT_EQ(index.indicesMeeting(probe, 1), positionsMeeting(list, probe));
        }
    };
    const auto setArea = [&](std::size_t position, const QRectF& area) {
        index.setReach(index.entryAt(position), reachOver(area));
        list[position] = area;
    };
    setArea(1, {20, 20, 10, 10});
    verify("moved within its cells");
    setArea(0, {900, 300, 50, 50});
    verify("moved to other cells");
    setArea(2, {});
    setArea(3, {100, 100, 30, 30});
    verify("emptied, and placed from empty");
    setArea(4, {-1e8, -1e8, 2e8, 2e8});
    verify("spanning too many cells to list");

    // The last brought to the front: no entry changes its cells.
    std::vector<CommandGridIndex::EntryId> order{index.entryAt(4)};
    for (std::size_t position = 0; position < 4; ++position) {
        order.push_back(index.entryAt(position));
    }
    index.place(0, 5, order);
    std::rotate(list.begin(), list.begin() + 4, list.end());
    verify("reordered");

    index.remove(index.entryAt(2));
    index.place(2, 1, {});
    list.erase(list.begin() + 2);
    verify("removed");
    const std::array<CommandGridIndex::EntryId, 2> added{index.add(reachOver({300, 40, 60, 60})),
                                                         index.add(PageReach())};
    index.place(1, 0, added);
    list.insert(list.begin() + 1, {{300, 40, 60, 60}, {}});
    verify("added between");
    index.remove(index.entryAt(0));
    index.remove(index.entryAt(5));
    const std::array<CommandGridIndex::EntryId, 1> last{index.add(reachOver({450, 450, 20, 20}))};
    index.place(0, 1, {});
    index.place(4, 1, last);
    list.erase(list.begin());
    list.back() = {450, 450, 20, 20};
    verify("removed at both ends and replaced");
}

QImage tileImage() {
    return QImage(canvasTileSize, canvasTileSize, QImage::Format_ARGB32_Premultiplied);
}

TEST(CanvasTileCacheTests, EvictsTheLeastRecentlyUsedTilesToStayWithinItsBudget) {
    const std::int64_t tileBytes = tileImage().sizeInBytes();
    CanvasTileCache cache(3 * tileBytes);
    cache.insert({0, 0}, tileImage());
    cache.insert({1, 0}, tileImage());
    cache.insert({2, 0}, tileImage());
    EXPECT_NE(cache.find({0, 0}), nullptr);
    cache.insert({3, 0}, tileImage());
    EXPECT_EQ(cache.byteCount(), 3 * tileBytes);
    EXPECT_EQ(cache.evictionCount(), 1U);
    EXPECT_FALSE(cache.contains({1, 0}));
    EXPECT_TRUE(cache.contains({0, 0}));

    cache.markStale(QRectF(600, 10, 1, 1), 1);
    EXPECT_FALSE(cache.isStale({0, 0}));
    EXPECT_FALSE(cache.isStale({2, 0}));
    cache.markStale(QRectF(1100, 10, 1, 1), 1);
    EXPECT_TRUE(cache.isStale({2, 0}));
    // Grown to whole pixels, and held as one rectangle over every stale area.
    cache.markStale(QRectF(1124.5, 20.25, 2, 3), 1);
    EXPECT_EQ(cache.staleArea({2, 0}), QRect(QPoint(76, 10), QPoint(102, 23)));
    EXPECT_TRUE(cache.staleArea({0, 0}).isEmpty());
    cache.insert({2, 0}, tileImage());
    EXPECT_FALSE(cache.isStale({2, 0}));

    cache.setByteBudget(tileBytes - 1);
    EXPECT_EQ(cache.byteCount(), 0);
    cache.insert({0, 0}, tileImage());
    EXPECT_EQ(cache.tileCount(), 0U);
}

} // namespace
} // namespace zentik
