/*
 * Checks how a press, or a press and a release, becomes the anchor of a comment: which node it
 * attaches to, whether it is a point or a region, and how much room a text counts as taking. Small
 * builder functions make a document and lay it out into a Scene, and tables of rows feed points to
 * one shared resolver. The target rows call targetNodeId alone, the anchor rows go through anchor,
 * and the hit box tests call the free function commentHitBox without a scene.
 */
#include "DesignInteraction/CommentAnchorResolver.hpp"
#include "InteractionTesting.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

// The 32 is the reach in points: a press 30 points from a node still finds it, and one 33 points
// away does not.
const CommentAnchorResolver resolver{32};

// A frame (100, 100, 300, 300) holding a card at (150, 150, 100, 100); a rectangle alone at (600, 100), and
// a hidden one at (600, 600).
Scene nesting() {
    DesignDocument document = pageDocument();
    attach(document, "page", placed("frame", 100, 100, 300, 300, NodeType::frame));
    // Positions are relative to the parent, so (50, 50) inside a frame at (100, 100) lands at
    // (150, 150).
    attach(document, "frame", placed("card", 50, 50, 100, 100, NodeType::card));
    attach(document, "page", placed("lone", 600, 100, 50, 50));
    DesignNode hidden = placed("hidden", 600, 600, 50, 50);
    hidden.authored.isHidden = true;
    attach(document, "page", hidden);
    return laidOut(std::move(document));
}

// The frame lists a child that has no node.
Scene nestingWithMissingChild() {
    Scene scene = nesting();
    // The id goes in front of the card, so the search has to get past it before it reaches the
    // card.
    edit(scene.document, "frame",
         [](DesignNode& frame) { frame.children.insert(frame.children.begin(), "ghost"); });
    return scene;
}

// The lone rectangle's frame has a coordinate that is not a number.
Scene nestingWithUnplacedRectangle() {
    Scene scene = nesting();
    // Changed after layout, so the document is untouched and just the resolved frame is bad. The
    // point tried, (620, 125), would otherwise fall inside this rectangle.
    scene.layout.nodesById.at(NodeID("lone")).globalFrame.x = std::numeric_limits<double>::quiet_NaN();
    return scene;
}

// Frames that fill their page within a point (one per page), and one that misses by a point and a half.
Scene backgrounds() {
    DesignDocument document = pageDocument("page");
    test_support::addRootPage(document, test_support::makePage("page-2"));
    // Against a 1000 x 1000 page this is 0.5 wider and 1 shorter, so both differences stay within
    // the point allowed.
    attach(document, "page", placed("background", 0, 0, 1000.5, 999, NodeType::frame));
    attach(document, "page-2", placed("almost-background", 0, 0, 998.5, 1000, NodeType::frame));
    return laidOut(std::move(document));
}

// An outer frame (100, 100, 100, 100) whose child covers its right half.
Scene nearby() {
    DesignDocument document = pageDocument();
    attach(document, "page", placed("outer", 100, 100, 100, 100, NodeType::frame));
    // Both frames share their right edge at x 200, so a point to the right is equally far from
    // each, while a point below the left half is nearer to the outer one.
    attach(document, "outer", placed("inner", 50, 0, 50, 100));
    return laidOut(std::move(document));
}

// A two-character 20-point text filling a 300 x 100 frame at (100, 100), inside a larger panel.
Scene shortLabel() {
    DesignDocument document = pageDocument();
    attach(document, "page", placed("panel", 50, 50, 500, 300, NodeType::frame));
    DesignNode label = placed("label", 50, 50, 300, 100, NodeType::text);
    // These values give an estimated glyph box of (92, 92, 38, 40). The point (250, 150) is inside
    // the label's frame but 120 points right of that box, beyond the reach of 32, so the panel
    // takes it.
    label.authored.text = "Hi";
    label.authored.style.fontSize = 20;
    attach(document, "panel", label);
    return laidOut(std::move(document));
}

// Two chains of frames ten levels deep, each level filling the one above, 40 points apart. Positions on
// such paths overflow a key that multiplies by 1000 per level.
Scene cousins() {
    DesignDocument document = pageDocument();
    for (const std::string chain : {"a", "b"}) {
        std::string parent = "page";
        // Ten levels take such a key to 10^30, far above the 64-bit limit of about 9.2 x 10^18.
        for (int level = 1; level <= 10; ++level) {
            const std::string id = chain + "-" + std::to_string(level);
            // Levels below the first sit at (0, 0) in their parent, so a whole chain shares one
            // global square. Chain a spans x 100 to 110 and chain b 150 to 160, which leaves (130,
            // 105) 20 points from all of them.
            const double x = level > 1 ? 0 : chain == "a" ? 100 : 150;
            const double y = level > 1 ? 0 : 100;
            attach(document, parent, placed(id, x, y, 10, 10, level < 10 ? NodeType::frame : NodeType::rect));
            parent = id;
        }
    }
    return laidOut(std::move(document));
}

struct TargetRow {
    std::string name;
    // A function instead of a built scene, so each row starts from a fresh document and layout.
    Scene (*scene)();
    Point point;
    std::optional<std::string> expected;
};

TEST(CommentTarget, RanksContainingThenNearerThenDeeperThenLater) {
    // For the nearby scene, (220, 150) is 20 points from both frames, so depth decides. From (140,
    // 220) the outer frame is 20 away and the inner one 10 across and 20 down, about 22.4, so
    // distance decides before depth is considered.
    const std::vector<TargetRow> rows{
        {"card in a frame", nesting, {200, 200}, "card"},
        {"frame outside the card", nesting, {350, 350}, "frame"},
        {"30 points right of a lone rectangle", nesting, {680, 125}, "lone"},
        {"33 points right of it", nesting, {683, 125}, std::nullopt},
        {"hidden rectangle", nesting, {620, 620}, std::nullopt},
        {"a missing child is left out", nestingWithMissingChild, {200, 200}, "card"},
        {"a frame with a NaN coordinate is left out", nestingWithUnplacedRectangle, {620, 125}, std::nullopt},
        {"full-page background frame", backgrounds, {500, 500}, std::nullopt},
        {"a frame 1.5 points smaller than its page", backgrounds, {1620, 500}, "almost-background"},
        {"equal distance: the deeper", nearby, {220, 150}, "inner"},
        {"the nearer before the deeper", nearby, {140, 220}, "outer"},
        {"inside a short label's glyphs", shortLabel, {110, 110}, "label"},
        {"150 right of the label's left edge", shortLabel, {250, 150}, "panel"},
        {"equidistant cousins ten levels deep: the later", cousins, {130, 105}, "b-10"},
    };
    for (const TargetRow& row : rows) {
        SCOPED_TRACE(row.name);
        const Scene scene = row.scene();
        const std::optional<NodeID> target = resolver.targetNodeId(row.point, scene.document, scene.layout);
        // Turns the expected name into an optional NodeID so that an empty one compares equal to
        // finding no target.
        EXPECT_EQ(target, row.expected ? std::optional<NodeID>(*row.expected) : std::nullopt)
            << (target ? target->rawValue() : "none");
    }
}

TEST(CommentAnchor, ClickUnderEightPointsOfTravelOtherwiseARegionOfAtLeastEight) {
    struct Row {
        std::string name;
        Point from;
        Point to;
        CommentAnchor expected;
    };
    // The limit applies to each axis by itself: 7.9 on both is about 11.2 in a straight line and
    // still a click. A region starts at the smaller x and y of the two ends, and each side is
    // raised to at least 8, so (730, 503) to (710, 500) measures 20 x 3 and becomes 20 x 8.
    const std::vector<Row> rows{
        {"7.9 apart on both axes", {700, 500}, {707.9, 507.9}, CommentAnchor::point({700, 500})},
        {"8 apart on x", {700, 500}, {708, 500}, CommentAnchor::rect({700, 500, 8, 8})},
        {"8 apart on y", {700, 500}, {700, 492}, CommentAnchor::rect({700, 492, 8, 8})},
        {"20 x 3 drag", {730, 503}, {710, 500}, CommentAnchor::rect({710, 500, 20, 8})},
        {"click on a node", {200, 200}, {201, 201}, CommentAnchor::pointOnNode({200, 200}, "card")},
        // The node comes from the press alone.
        {"region pressed on a node",
         {200, 200},
         {700, 500},
         CommentAnchor::rectOnNode({200, 200, 500, 300}, "card")},
        {"region released on a node", {700, 500}, {200, 200}, CommentAnchor::rect({200, 200, 500, 300})},
    };
    const Scene scene = nesting();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(resolver.anchor(row.from, row.to, scene.document, scene.layout), row.expected);
    }
}

// Without a font size the estimate uses its default, which the expected boxes put at 16.
DesignNode textNode(std::optional<std::string> text, std::optional<double> fontSize = std::nullopt) {
    DesignNode node = test_support::makeNode("text", NodeType::text);
    node.authored.text = std::move(text);
    node.authored.style.fontSize = fontSize;
    return node;
}

TEST(CommentHitBox, EstimatesWhereATextsGlyphsLie) {
    struct Row {
        std::string name;
        DesignNode node;
        Rect frame;
        Rect expected;
    };
    // The text boxes fit 0.55 of the font size per character and 1.2 per line, capped by the
    // frame, plus 8 on every side. Two characters at 20 give 22 x 24, then 38 x 40. Eleven at 16
    // need 96.8, two lines in a width of 50: 50 x 38.4, then 66 x 54.4.
    const std::vector<Row> rows{
        {"two characters at 20 points", textNode("Hi", 20), {100, 100, 300, 100}, {92, 92, 38, 40}},
        {"eleven characters wrapping twice",
         textNode("Hello world"),
         {100, 100, 50, 100},
         {92, 92, 66, 54.4}},
        {"wrapped lines limited to the frame", textNode("Hello world"), {100, 100, 50, 30}, {92, 92, 66, 46}},
        {"an empty text counts one character",
         textNode(std::nullopt, 10),
         {0, 0, 100, 100},
         {-8, -8, 21.5, 28}},
        {"a rectangle is its frame",
         test_support::makeNode("rect", NodeType::rect),
         {1, 2, 3, 4},
         {1, 2, 3, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(commentHitBox(row.node, row.frame), row.expected);
    }
}

TEST(CommentHitBox, CountsCharactersAsPeopleDo) {
    // "e" with a combining accent, then a family of four joined by zero-width joiners: two characters.
    const std::string text = test_support::decomposedE +
                             "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
                             "\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6";
    // Wide enough that no line is wrapped or capped, so the box width follows the count. Counting
    // code points would give nine here, two for the accented letter and seven for the family.
    const Rect frame{0, 0, 300, 100};
    EXPECT_EQ(commentHitBox(textNode(text), frame), commentHitBox(textNode("ab"), frame));
    // Rules out an estimate that gives the same box whatever the count is.
    EXPECT_NE(commentHitBox(textNode(text), frame), commentHitBox(textNode("abc"), frame));
}

} // namespace
} // namespace zentik
