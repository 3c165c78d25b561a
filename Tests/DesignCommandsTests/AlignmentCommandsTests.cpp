/*
 * Runs the align and distribute commands through tables of cases: which ids they refuse and with
 * which error, where the accepted nodes end up, and what the inverse restores. floatingFixture
 * builds the starting document; aligned, distributed and refusedOnStanding wrap a command and its
 * expectations in a CommandCase, which runCase carries out. xBecomes and yBecomes describe the
 * result as edits to the starting document, so a change elsewhere counts as a failure. The fixture
 * also holds nodes that the commands must refuse, which the refusal rows name by id.
 */
#include "CommandTesting.hpp"
#include "DesignCommands/AlignmentCommands.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "TreeCommandFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;
using test_support::attach;
using test_support::makeNode;

struct Placed {
    std::string id;
    double x;
    double y;
    double width;
    double height;
};

// Sets what the commands need from a node: x, y and a fixed width and height. The special nodes of
// the fixture each depart from this in one respect, so a refusal has a single cause.
DesignNode floatingNode(const Placed& placed, PositioningMode positioning = PositioningMode::absolute) {
    DesignNode node = makeNode(placed.id, NodeType::rect);
    node.authored.layout.positioning = positioning;
    node.authored.layout.x = placed.x;
    node.authored.layout.y = placed.y;
    node.authored.layout.width = Dimension::fixed(placed.width);
    node.authored.layout.height = Dimension::fixed(placed.height);
    return node;
}

// page-1 lists frame-1 (freeform). The given nodes float (absolute) in turn under page-1 and frame-1, so
// neighbours in the list have different parents. Always present, each 10 x 10 unless said otherwise:
// in-flow (in flow, with x and y), hug (hug width), no-y (x only), locked, hidden (at 5, 5) and overlay
// (overlay at 300, 0, 20 x 10).
DesignDocument floatingFixture(const std::vector<Placed>& nodes) {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page-1"));
    attach(document, NodeID("page-1"), makeNode("frame-1", NodeType::frame));
    // Of A, B and C, for example, A and C go under page-1 and B under frame-1.
    bool underPage = true;
    for (const Placed& placed : nodes) {
        attach(document, NodeID(underPage ? "page-1" : "frame-1"), floatingNode(placed));
        underPage = !underPage;
    }
    attach(document, NodeID("frame-1"), floatingNode({"in-flow", 0, 0, 10, 10}, PositioningMode::inFlow));
    DesignNode hug = floatingNode({"hug", 0, 0, 10, 10});
    hug.authored.layout.width = Dimension::hug();
    attach(document, NodeID("page-1"), hug);
    DesignNode withoutY = floatingNode({"no-y", 0, 0, 10, 10});
    // The row for this node aligns to the leading edge: a missing y refuses the node even when
    // only x would move.
    withoutY.authored.layout.y = std::nullopt;
    attach(document, NodeID("page-1"), withoutY);
    DesignNode locked = floatingNode({"locked", 0, 0, 10, 10});
    locked.authored.isLocked = true;
    attach(document, NodeID("page-1"), locked);
    DesignNode hidden = floatingNode({"hidden", 5, 5, 10, 10});
    hidden.authored.isHidden = true;
    attach(document, NodeID("frame-1"), hidden);
    attach(document, NodeID("page-1"), floatingNode({"overlay", 300, 0, 20, 10}, PositioningMode::overlay));
    return document;
}

// A (0, w 10), B (50, w 20) and C (100, w 10), all at y 0 and 10 high.
DesignDocument standingFixture() {
    return floatingFixture({{"A", 0, 0, 10, 10}, {"B", 50, 0, 20, 10}, {"C", 100, 0, 10, 10}});
}

using Coordinates = std::vector<std::pair<std::string, double>>;

// Exactly these coordinates change; every other field of every node stays as it was.
EditCheck xBecomes(Coordinates values) {
    // The values are moved into the closure because the check runs later, after this function has
    // returned.
    return becomes([values = std::move(values)](DesignDocument& document) {
        for (const auto& value : values) {
            const double x = value.second;
            // withNode hands back an edited document, so assigning it lets the next pair build on
            // this one. A pair may repeat the value a node already has, which states that the node
            // stays put.
            document = withNode(document, value.first, [x](DesignNode& node) { node.authored.layout.x = x; });
        }
    });
}

EditCheck yBecomes(Coordinates values) {
    return becomes([values = std::move(values)](DesignDocument& document) {
        for (const auto& value : values) {
            const double y = value.second;
            document = withNode(document, value.first, [y](DesignNode& node) { node.authored.layout.y = y; });
        }
    });
}

// Each accepted case expects the same labels and a ReplaceDocumentCommand as inverse: undo puts
// back a whole document, not single coordinates.
CommandCase aligned(std::string name, DesignDocument before, Names ids, AlignEdge edge, EditCheck edit) {
    return {.name = std::move(name),
            .before = std::move(before),
            .command = AlignNodesCommand(idsOf(ids), edge),
            .label = "Align nodes",
            .edit = std::move(edit),
            .inverseKind = typeid(ReplaceDocumentCommand),
            .inverseLabel = "Undo align nodes"};
}

CommandCase distributed(std::string name, DesignDocument before, Names ids, DistributeAxis axis,
                        EditCheck edit) {
    return {.name = std::move(name),
            .before = std::move(before),
            .command = DistributeNodesCommand(idsOf(ids), axis),
            .label = "Distribute nodes",
            .edit = std::move(edit),
            .inverseKind = typeid(ReplaceDocumentCommand),
            .inverseLabel = "Undo distribute nodes"};
}

CommandCase refusedOnStanding(std::string name, AnyEditorCommand command, CommandError error,
                              std::string text = {}) {
    // Read before command is moved into the result below, since it cannot be relied on afterwards.
    std::string label = command.label();
    return {.name = std::move(name),
            .before = standingFixture(),
            .command = std::move(command),
            .label = std::move(label),
            .error = std::move(error),
            .errorText = std::move(text)};
}

// Spelling is exact: case counts, a leading space is not trimmed, and an unknown or empty text
// gives nullopt, or a JsonReadError when it comes from JSON. The loops run over allCases, so a
// value listed there is checked in both directions.
TEST(AlignEdgeTest, TextsAndJSON) {
    EXPECT_EQ(toText(AlignEdge::leading), "leading");
    EXPECT_EQ(toText(AlignEdge::centerX), "centerX");
    EXPECT_EQ(toText(AlignEdge::bottom), "bottom");
    EXPECT_EQ(toText(DistributeAxis::horizontal), "horizontal");
    EXPECT_EQ(toText(DistributeAxis::vertical), "vertical");
    for (const AlignEdge edge : allCases<AlignEdge>()) {
        EXPECT_EQ(fromText<AlignEdge>(toText(edge)), edge);
        const Json json = toJSON(edge);
        EXPECT_EQ(JsonReader(json).decode<AlignEdge>(), edge);
    }
    for (const DistributeAxis axis : allCases<DistributeAxis>()) {
        const Json json = toJSON(axis);
        EXPECT_EQ(JsonReader(json).decode<DistributeAxis>(), axis);
    }
    EXPECT_EQ(toJSON(AlignEdge::centerY).dump(), "\"centerY\"");
    for (const char* text : {"Leading", "centerx", " top", "middle", ""}) {
        EXPECT_EQ(fromText<AlignEdge>(text), std::nullopt) << text;
    }
    EXPECT_EQ(fromText<DistributeAxis>("Horizontal"), std::nullopt);
    for (const Json& json : {Json("middle"), Json("Vertical"), Json(1)}) {
        EXPECT_THROW((void)JsonReader(json).decode<DistributeAxis>(), JsonReadError) << json.dump();
        EXPECT_THROW((void)JsonReader(json).decode<AlignEdge>(), JsonReadError) << json.dump();
    }
}

// The checks run in a fixed order. The number of ids comes first: one or none is refused, and
// invalidIndex carries the count. Then the ids are taken in list order, and the first one that is
// missing or unusable gives the error, so in-flow before ghost reports in-flow, and ghost before
// in-flow reports ghost.
TEST(AlignNodesCommandTest, Table) {
    const DesignDocument standing = standingFixture();
    // P spans x 10 to 60 and Q 40 to 80. Leading moves both to 10. Trailing puts the right edges
    // at 80, so P goes to 80 - 50 = 30 and Q stays at 40.
    const DesignDocument leadingPair = floatingFixture({{"P", 10, 7, 50, 5}, {"Q", 40, 9, 40, 5}});
    // The line is the middle of the joint span 0 to 250, so 125, and not the mean of the two
    // centres, which would be 137.5. P goes to 125 - 50 = 75 and Q to 125 - 25 = 100.
    const DesignDocument centerPair = floatingFixture({{"P", 0, 3, 100, 5}, {"Q", 200, 4, 50, 5}});
    // The joint span is y 0 to 110. Its centre 55 gives 55 - 15 = 40 for P and 55 - 5 = 50 for Q;
    // bottom 110 gives 80 and 100, where Q already stands.
    const DesignDocument verticalPair = floatingFixture({{"P", 1, 0, 5, 30}, {"Q", 2, 100, 5, 10}});
    const std::vector<CommandCase> rows{
        refusedOnStanding("one id", AlignNodesCommand({NodeID("A")}, AlignEdge::leading),
                          CommandError::invalidIndex(1), "Index '1' is outside the valid insertion range."),
        refusedOnStanding("no ids", AlignNodesCommand({}, AlignEdge::top), CommandError::invalidIndex(0),
                          "Index '0' is outside the valid insertion range."),
        refusedOnStanding("the count comes before the lookups",
                          AlignNodesCommand({NodeID("ghost")}, AlignEdge::top),
                          CommandError::invalidIndex(1)),
        refusedOnStanding("second in flow, third missing",
                          AlignNodesCommand(idsOf({"A", "in-flow", "ghost"}), AlignEdge::top),
                          CommandError::invalidNodeType(NodeID("in-flow")),
                          "Node 'in-flow' cannot be used for this command."),
        refusedOnStanding("missing before in flow",
                          AlignNodesCommand(idsOf({"ghost", "in-flow"}), AlignEdge::top),
                          CommandError::nodeNotFound(NodeID("ghost")), "Node 'ghost' does not exist."),
        refusedOnStanding("hug width", AlignNodesCommand(idsOf({"A", "hug"}), AlignEdge::leading),
                          CommandError::invalidNodeType(NodeID("hug"))),
        refusedOnStanding("no y", AlignNodesCommand(idsOf({"A", "no-y"}), AlignEdge::leading),
                          CommandError::invalidNodeType(NodeID("no-y"))),
        refusedOnStanding("locked", AlignNodesCommand(idsOf({"A", "locked"}), AlignEdge::leading),
                          CommandError::invalidNodeType(NodeID("locked"))),
        refusedOnStanding("a page", AlignNodesCommand(idsOf({"A", "page-1"}), AlignEdge::leading),
                          CommandError::invalidNodeType(NodeID("page-1"))),
        aligned("leading, under different parents", leadingPair, {"P", "Q"}, AlignEdge::leading,
                xBecomes({{"P", 10}, {"Q", 10}})),
        aligned("trailing", leadingPair, {"P", "Q"}, AlignEdge::trailing, xBecomes({{"P", 30}, {"Q", 40}})),
        aligned("centerX keeps y", centerPair, {"P", "Q"}, AlignEdge::centerX,
                xBecomes({{"P", 75}, {"Q", 100}})),
        aligned("top", verticalPair, {"Q", "P"}, AlignEdge::top, yBecomes({{"P", 0}, {"Q", 0}})),
        aligned("centerY", verticalPair, {"P", "Q"}, AlignEdge::centerY, yBecomes({{"P", 40}, {"Q", 50}})),
        aligned("bottom", verticalPair, {"P", "Q"}, AlignEdge::bottom, yBecomes({{"P", 80}, {"Q", 100}})),
        aligned("hidden and overlay nodes are aligned", standing, {"hidden", "overlay"}, AlignEdge::leading,
                xBecomes({{"hidden", 5}, {"overlay", 5}})),
        aligned("a repeated id aligns the node once more to the same line", leadingPair, {"Q", "P", "Q"},
                AlignEdge::trailing, xBecomes({{"P", 30}, {"Q", 40}})),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

// The target is a line on the joint bounds, x 10 to 80 and y 0 to 30. centerX is therefore 45,
// where the mean of the two centres would be 47.5. The command holds no ids, since the line
// depends on the frames and the edge alone.
TEST(AlignNodesCommandTest, TargetValueOverFramesInListOrder) {
    const std::vector<Rect> frames{{10, 20, 50, 5}, {40, 0, 40, 30}};
    const std::vector<std::pair<AlignEdge, double>> targets{
        {AlignEdge::leading, 10}, {AlignEdge::centerX, 45}, {AlignEdge::trailing, 80},
        {AlignEdge::top, 0},      {AlignEdge::centerY, 15}, {AlignEdge::bottom, 30},
    };
    for (const auto& [edge, target] : targets) {
        const AlignNodesCommand command({}, edge);
        EXPECT_EQ(command.targetValue(frames), target) << toText(edge);
        // Without frames the answer is 0, and not the leftover starting value of a minimum or
        // maximum search.
        EXPECT_EQ(command.targetValue({}), 0) << toText(edge);
    }
}

// Repeated ids are dropped first, then at least three must remain, and only then are nodes looked
// up in list order. The nodes are sorted by position, with ties left in list order. The gap is the
// distance from the start of the first to the far edge of the last, less the sizes, divided by the
// number of gaps, so the first and last nodes keep their places.
TEST(DistributeNodesCommandTest, Table) {
    // The nodes run from 0 to 110 and their widths add up to 40, so the gap is (110 - 40) / 2 = 35
    // and B lands at 10 + 35 = 45. With hidden at 5 in place of A the gap is (105 - 40) / 2 =
    // 32.5, and B lands at 15 + 32.5 = 47.5.
    const DesignDocument standing = standingFixture();
    // A reaches to 100, beyond C, but the end is still taken from C: 30. The gap is (30 - 120) / 2
    // = -45, so B lands at 100 - 45 = 55 and C at 65 - 45 = 20. Clamping the gap at 0 would push C
    // out of its place.
    const DesignDocument overlapping =
        floatingFixture({{"A", 0, 0, 100, 10}, {"B", 10, 0, 10, 10}, {"C", 20, 0, 10, 10}});
    // Q and R share x 50 but differ in width, so their order decides which far edge is the end,
    // and the sort has to be stable.
    const DesignDocument tied =
        floatingFixture({{"P", 0, 0, 10, 10}, {"Q", 50, 0, 10, 10}, {"R", 50, 0, 30, 10}});
    const DesignDocument stacked =
        floatingFixture({{"A", 3, 0, 5, 10}, {"B", 4, 50, 5, 20}, {"C", 5, 100, 5, 10}});
    const std::vector<CommandCase> rows{
        refusedOnStanding("two ids", DistributeNodesCommand(idsOf({"A", "B"}), DistributeAxis::horizontal),
                          CommandError::invalidIndex(2), "Index '2' is outside the valid insertion range."),
        refusedOnStanding("no ids", DistributeNodesCommand({}, DistributeAxis::vertical),
                          CommandError::invalidIndex(0), "Index '0' is outside the valid insertion range."),
        refusedOnStanding("a repeat does not count",
                          DistributeNodesCommand(idsOf({"A", "A", "B"}), DistributeAxis::horizontal),
                          CommandError::invalidIndex(2)),
        refusedOnStanding("repeats are dropped before the lookups",
                          DistributeNodesCommand(idsOf({"ghost", "ghost", "A"}), DistributeAxis::horizontal),
                          CommandError::invalidIndex(2)),
        refusedOnStanding(
            "missing", DistributeNodesCommand(idsOf({"A", "ghost", "in-flow"}), DistributeAxis::horizontal),
            CommandError::nodeNotFound(NodeID("ghost"))),
        refusedOnStanding("locked",
                          DistributeNodesCommand(idsOf({"A", "B", "locked"}), DistributeAxis::horizontal),
                          CommandError::invalidNodeType(NodeID("locked"))),
        refusedOnStanding("in flow",
                          DistributeNodesCommand(idsOf({"in-flow", "B", "ghost"}), DistributeAxis::vertical),
                          CommandError::invalidNodeType(NodeID("in-flow"))),
        distributed("given C, A, B", standing, {"C", "A", "B"}, DistributeAxis::horizontal,
                    xBecomes({{"A", 0}, {"B", 45}, {"C", 100}})),
        distributed("a repeat is dropped", standing, {"A", "B", "A", "C"}, DistributeAxis::horizontal,
                    xBecomes({{"A", 0}, {"B", 45}, {"C", 100}})),
        distributed("the end is the far edge of the last in order; the gap stays negative", overlapping,
                    {"A", "B", "C"}, DistributeAxis::horizontal, xBecomes({{"A", 0}, {"B", 55}, {"C", 20}})),
        // R before Q: end 60, total 50, gap 5. In the other order: end 80, gap 15.
        distributed("equal x keeps list order", tied, {"R", "P", "Q"}, DistributeAxis::horizontal,
                    xBecomes({{"P", 0}, {"R", 15}, {"Q", 50}})),
        distributed("equal x keeps list order, the other way", tied, {"Q", "P", "R"},
                    DistributeAxis::horizontal, xBecomes({{"P", 0}, {"Q", 25}, {"R", 50}})),
        distributed("vertical", stacked, {"C", "B", "A"}, DistributeAxis::vertical,
                    yBecomes({{"A", 0}, {"B", 45}, {"C", 100}})),
        distributed("a hidden node is distributed", standing, {"hidden", "B", "C"},
                    DistributeAxis::horizontal, xBecomes({{"hidden", 5}, {"B", 47.5}, {"C", 100}})),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

// An inverse holds the document as it was before the command, and making one does not depend on
// whether the command could succeed.
TEST(AlignmentCommandsTest, InversesNeverFail) {
    const DesignDocument standing = standingFixture();
    // A and B do not exist in it, so applying the align command would fail, yet its inverse must
    // still be available.
    const DesignDocument empty = DesignDocument::empty("0.1");
    const std::vector<InverseCase> rows{
        {.name = "align",
         .before = empty,
         .command = AlignNodesCommand(idsOf({"A", "B"}), AlignEdge::top),
         .kind = typeid(ReplaceDocumentCommand),
         .label = "Undo align nodes",
         .fields =
             [&](const AnyEditorCommand& inverse) {
                 EXPECT_TRUE(sameDocument(held<ReplaceDocumentCommand>(inverse).replacement, empty));
             }},
        {.name = "distribute",
         .before = standing,
         .command = DistributeNodesCommand(idsOf({"A", "B", "C"}), DistributeAxis::vertical),
         .kind = typeid(ReplaceDocumentCommand),
         .label = "Undo distribute nodes",
         .fields =
             [&](const AnyEditorCommand& inverse) {
                 EXPECT_TRUE(sameDocument(held<ReplaceDocumentCommand>(inverse).replacement, standing));
             }},
    };
    for (const InverseCase& row : rows) {
        runInverseCase(row);
    }
}

} // namespace
} // namespace zentik
