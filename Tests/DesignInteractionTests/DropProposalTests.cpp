/*
 * Checks how a drag over a laid-out scene becomes a drop proposal and how that proposal becomes an
 * editor command. A drag session goes through DropNegotiator::proposal; its result, or a proposal
 * written by hand, goes through DropNegotiator::command. Tables of rows cover the ordinary cases,
 * while single tests first damage the document, the layout or the session to pin down what is
 * thrown or tolerated. The flow tests run both stages and apply the command, because a proposal
 * counts in-flow siblings whereas a command counts entries of the stored child list.
 */
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignCommands/PositioningCommands.hpp"
#include "DesignInteraction/DropProposal.hpp"
#include "InteractionTesting.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zentik {

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to live in the
// namespace of the type it prints.
inline void PrintTo(const DropNegotiatorError& error, std::ostream* out) {
    *out << error.what();
}
inline void PrintTo(const DropProposal& proposal, std::ostream* out) {
    *out << toText(proposal.kind) << " " << proposal.nodeId.rawValue() << " -> "
         << (proposal.targetParentId ? proposal.targetParentId->rawValue() : "none") << " index "
         << (proposal.insertionIndex ? std::to_string(*proposal.insertionIndex) : "none") << " at ";
    // The conditional expressions used above do not work here, since a Point and a string literal
    // have no common type.
    if (proposal.localPosition) {
        *out << *proposal.localPosition;
    } else {
        *out << "none";
    }
    *out << " " << proposal.confidence << " \"" << proposal.reason << '"';
}

namespace {

using namespace test_support;

// On one page:
// - a row (0, 0, 300, 100) with r1, r2, r3 side by side and an absolute child;
// - a column (0, 200, 200, 200) with col-a above a row "inner" (holding inner-a, 50 wide);
// - a card "Hero" (400, 200, 300, 300) over which a hidden row lies at its top, with an absolute badge;
// - a freeform board (700, 600, 250, 250) with an in-flow child.
DesignDocument dropDocument() {
    DesignDocument document = pageDocument();
    attach(document, "page", container("row", LayoutDirection::row, 0, 0, 300, 100));
    attach(document, "row", sized("r1", 100, 100));
    attach(document, "row", sized("r2", 100, 100));
    attach(document, "row", sized("r3", 100, 100));
    // Floats over r1 with its middle at x 20. Being out of the flow, it neither shifts r1 to r3
    // nor counts as a sibling when an insertion index is worked out.
    attach(document, "row", positioned(placed("row-float", 10, 10, 20, 20), PositioningMode::absolute));

    // The column stacks from y 200: col-a covers 200 to 300 and inner 300 to 400, which puts their
    // midpoints at y 250 and 350.
    attach(document, "page", container("col", LayoutDirection::column, 0, 200, 200, 200));
    attach(document, "col", sized("col-a", 200, 100));
    DesignNode inner = sized("inner", 200, 100, NodeType::frame);
    inner.authored.layout.direction = LayoutDirection::row;
    attach(document, "col", inner);
    attach(document, "inner", sized("inner-a", 50, 100));

    DesignNode hero = placed("hero", 400, 200, 300, 300, NodeType::card);
    // The reason of an overlay proposal speaks of the container by its name. The capital letter
    // tells the name apart from the id "hero".
    hero.name = "Hero";
    attach(document, "page", hero);
    // On the page this covers (400, 200, 300, 100). If hidden nodes were searched, a pointer at
    // (450, 250) would find a row to insert into instead of the card.
    DesignNode hidden = container("hidden-row", LayoutDirection::row, 0, 0, 300, 100);
    hidden.authored.isHidden = true;
    attach(document, "hero", hidden);
    attach(document, "hero", positioned(placed("badge", 200, 200, 20, 20), PositioningMode::absolute));

    // The board has no row or column direction, so its child keeps its own coordinates: free lies
    // at (710, 610, 50, 50) on the page.
    attach(document, "page", placed("board", 700, 600, 250, 250, NodeType::frame));
    attach(document, "board", placed("free", 10, 10, 50, 50));
    return document;
}

Scene dropScene() {
    return laidOut(dropDocument());
}

// A session as the canvas starts it, moved to `to`; drags beginDrag refuses are put together by hand.
DragSession dragSession(const Scene& scene, const std::vector<std::string>& texts, Point from, Point to) {
    const std::vector<NodeID> ids(texts.begin(), texts.end());
    const DragController controller;
    // The emptiness test must come first, as front() on an empty vector is undefined. Only the
    // first id is looked up, so a drag of several existing nodes still goes through the
    // controller.
    if (!ids.empty() && scene.document.contains(ids.front())) {
        return controller.update(controller.beginDrag(ids, from, scene.document, scene.layout), to);
    }
    // Such a session carries no start frames. That is enough for the rows using it, which expect a
    // refusal before a position is needed.
    DragSession session;
    session.draggedNodeIds = ids;
    session.startPointer = from;
    session.currentPointer = to;
    return session;
}

// The kind, target, index and position stay at their defaults. The same value serves as an
// expected refusal and as an input that command() must reject.
DropProposal invalid(const std::string& nodeId, const std::string& reason) {
    return DropProposal{.nodeId = NodeID(nodeId), .reason = reason};
}

// The index counts in-flow siblings with the dragged node and floating children left out; it is
// not yet a position in the stored child list. No local position is set, because the layout places
// the node.
DropProposal flow(DropProposalKind kind, const std::string& nodeId, const std::string& target,
                  std::int64_t index, double confidence, const std::string& reason) {
    return DropProposal{.kind = kind,
                        .nodeId = NodeID(nodeId),
                        .targetParentId = NodeID(target),
                        .insertionIndex = index,
                        .positioning = PositioningMode::inFlow,
                        .confidence = confidence,
                        .reason = reason};
}

// The local position is the dragged node's start frame moved by the pointer's travel, relative to
// the card. For r1 at (0, 0) dragged from (50, 50) to (500, 400), the corner moves to (450, 350);
// less the card's (400, 200) this is (50, 150).
DropProposal overlayInHero(const std::string& nodeId, Point local) {
    return DropProposal{.kind = DropProposalKind::reparentAsOverlay,
                        .nodeId = NodeID(nodeId),
                        .targetParentId = NodeID("hero"),
                        .positioning = PositioningMode::overlay,
                        .localPosition = local,
                        .confidence = 0.82,
                        .reason = "Pointer is over Hero, so the node can become an overlay inside it."};
}

const std::string noTarget = "No compatible drop target found.";
const std::string singleOnly = "Only single-node drops are supported.";

struct ProposalRow {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    std::string name;
    std::vector<std::string> dragged;
    // Where the pointer goes down. Positions depend on the travel from here to the end point, so
    // the spot at which the node is grabbed does not make it jump.
    Point from;
    Point to;
    DropProposal expected;
};

void PrintTo(const ProposalRow& row, std::ostream* out) {
    *out << row.name;
}

// The plain TEST(Proposal, ...) cases below do not use this fixture. They derive from
// testing::Test, and the rows are registered as Rows/Proposal, so both can share the name.
class Proposal : public testing::TestWithParam<ProposalRow> {};

TEST_P(Proposal, FollowsTheRulesInOrder) {
    const ProposalRow& row = GetParam();
    const Scene scene = dropScene();
    const DragSession session = dragSession(scene, row.dragged, row.from, row.to);
    EXPECT_EQ(DropNegotiator().proposal(session, scene.document, scene.layout), row.expected);
}

// A flow index is the place before the first candidate whose midpoint lies beyond the pointer.
// Without r2, the row's midpoints are 50 and 250: x 250 is not short of the second, giving index
// 2, while x 249 gives 1. At (25, 350) both col and inner are under the pointer, and the deeper
// one wins. Col ends at x 200: a pointer 48 past it proposes nothing, one 49 past it detaches.
// That last drag travels 199 to the right, so col-a, which began at the column's corner, gets
// (199, 0).
INSTANTIATE_TEST_SUITE_P(
    Rows, Proposal,
    testing::Values(
        ProposalRow{"TwoNodes", {"r1", "r2"}, {50, 50}, {500, 400}, invalid("r1", singleOnly)},
        ProposalRow{"NoNodes", {}, {50, 50}, {500, 400}, invalid("", singleOnly)},
        ProposalRow{"MissingNode", {"nowhere"}, {50, 50}, {500, 400}, invalid("nowhere", singleOnly)},
        ProposalRow{"InsideFreeformParent",
                    {"free"},
                    {720, 620},
                    {900, 800},
                    invalid("free", "Node is moving inside its current freeform parent.")},
        ProposalRow{"OutOfFreeformParentIntoRow",
                    {"free"},
                    {720, 620},
                    {120, 50},
                    flow(DropProposalKind::insertIntoFlow, "free", "row", 1, 0.9,
                         "Pointer is inside a compatible row layout.")},
        ProposalRow{"ReorderOnAMidpointIsNotBeyondIt",
                    {"r2"},
                    {150, 50},
                    {250, 50},
                    flow(DropProposalKind::reorderInsideFlow, "r2", "row", 2, 0.95,
                         "Pointer is inside the source row layout.")},
        ProposalRow{"ReorderJustBeforeAMidpoint",
                    {"r2"},
                    {150, 50},
                    {249, 50},
                    flow(DropProposalKind::reorderInsideFlow, "r2", "row", 1, 0.95,
                         "Pointer is inside the source row layout.")},
        ProposalRow{"InsertIntoAnotherColumn",
                    {"r1"},
                    {50, 50},
                    {150, 250},
                    flow(DropProposalKind::insertIntoFlow, "r1", "col", 1, 0.9,
                         "Pointer is inside a compatible column layout.")},
        ProposalRow{"FloatingChildOverItsOwnRow",
                    {"row-float"},
                    {15, 15},
                    {150, 50},
                    invalid("row-float", "Floating node is moving inside its current parent, so coordinates "
                                         "should update instead of reordering flow.")},
        ProposalRow{"RowInsideColumnIsTheTarget",
                    {"r1"},
                    {50, 50},
                    {25, 350},
                    flow(DropProposalKind::insertIntoFlow, "r1", "inner", 1, 0.9,
                         "Pointer is inside a compatible row layout.")},
        ProposalRow{"OverACard", {"r1"}, {50, 50}, {500, 400}, overlayInHero("r1", {50, 150})},
        ProposalRow{"HiddenRowIgnored", {"r1"}, {50, 50}, {450, 250}, overlayInHero("r1", {0, 0})},
        ProposalRow{"OwnOverlayParent",
                    {"badge"},
                    {610, 410},
                    {650, 450},
                    invalid("badge", "Node is already inside this freeform overlay container.")},
        ProposalRow{
            "NotYetBeyondTheDetachMargin", {"col-a"}, {50, 250}, {248, 250}, invalid("col-a", noTarget)},
        ProposalRow{
            "Detach",
            {"col-a"},
            {50, 250},
            {249, 250},
            DropProposal{.kind = DropProposalKind::detachFromParent,
                         .nodeId = NodeID("col-a"),
                         .targetParentId = NodeID("col"),
                         .positioning = PositioningMode::absolute,
                         .localPosition = Point{199, 0},
                         .confidence = 0.72,
                         .reason = "Pointer left the source layout, so the node can detach from flow."}},
        ProposalRow{
            "FreeformParentNeverDetaches", {"free"}, {720, 620}, {360, 800}, invalid("free", noTarget)}),
    [](const testing::TestParamInfo<ProposalRow>& info) { return info.param.name; });

TEST(Proposal, ChildListNamingAMissingNodeUnderThePointerFails) {
    Scene scene = dropScene();
    // Edited after the layout was made, so the frames are intact and only the document's child
    // list names a node that does not exist.
    edit(scene.document, "hero", [](DesignNode& hero) { hero.children.push_back(NodeID("ghost")); });
    const DropNegotiator negotiator;
    // Away from the card its list is never read.
    EXPECT_EQ(
        negotiator.proposal(dragSession(scene, {"r1"}, {50, 50}, {150, 250}), scene.document, scene.layout)
            .kind,
        DropProposalKind::insertIntoFlow);
    // This pointer lies on the card, so its children have to be looked up. The document's own
    // error comes through unchanged rather than being turned into a DropNegotiatorError.
    const auto failure = thrown<DesignDocumentError>([&] {
        negotiator.proposal(dragSession(scene, {"r1"}, {50, 50}, {500, 400}), scene.document, scene.layout);
    });
    EXPECT_EQ(failure, DesignDocumentError::childNotFound(NodeID("ghost")));
}

TEST(Proposal, DraggedNodeWithoutStartFrameFailsWhereAPositionIsNeeded) {
    const Scene scene = dropScene();
    DragSession session = dragSession(scene, {"r1"}, {50, 50}, {500, 400});
    // The drag is the one of the OverACard row, which needs r1's start frame for its local
    // position. With the frame gone the negotiator must throw instead of assuming an origin.
    session.originalFrames.clear();
    const auto failure = thrown<DropNegotiatorError>(
        [&] { DropNegotiator().proposal(session, scene.document, scene.layout); });
    EXPECT_EQ(failure, DropNegotiatorError::layoutMissing("r1"));
}

// A candidate without a layout entry is never the answer but keeps its place in the count.
TEST(Proposal, CandidateWithoutEntryKeepsItsPlace) {
    Scene scene = dropScene();
    const DragSession session = dragSession(scene, {"r3"}, {250, 50}, {20, 50});
    // The candidates are r1 and r2, with r3 left out as the dragged node. The pointer at x 20 is
    // short of r2's midpoint 150, and r1 still fills place 0, so the index is 1. With its entry,
    // r1's midpoint 50 would have given 0.
    scene.layout.nodesById.erase(NodeID("r1"));
    const DropProposal proposal = DropNegotiator().proposal(session, scene.document, scene.layout);
    EXPECT_EQ(proposal.kind, DropProposalKind::reorderInsideFlow);
    EXPECT_EQ(proposal.insertionIndex, 1);
}

// A cyclic child list under the pointer ends like any other.
TEST(Proposal, CyclicChildListUnderThePointerEnds) {
    Scene scene = dropScene();
    // Closes the loop col, inner, inner-a, col, and all three frames contain (25, 350). The edit
    // follows the layout, so only the search for a target meets the cycle.
    edit(scene.document, "inner-a", [](DesignNode& node) { node.children.push_back(NodeID("col")); });
    const DropProposal proposal = DropNegotiator().proposal(dragSession(scene, {"r1"}, {50, 50}, {25, 350}),
                                                            scene.document, scene.layout);
    EXPECT_EQ(proposal.targetParentId, NodeID("inner"));
}

// Forty nested 100 x 100 columns, each listing its child twice: the search takes each column once, and the
// deepest one, whose own list repeats nothing, takes the drop.
TEST(Proposal, RepeatedChildEntriesCountOnce) {
    // A search that followed each repeated entry would double its work at every level, reaching
    // the deepest frame about 2^39 times. The test would then not finish in any useful time.
    constexpr std::size_t levels = 40;
    DesignDocument document = test_support::duplicatedChildren(levels);
    // Equal fixed sizes put the pointer at (50, 50) inside the whole chain, so nothing but depth
    // decides which column is chosen.
    for (std::size_t level = 0; level < levels; ++level) {
        edit(document, "frame-" + std::to_string(level), [](DesignNode& frame) {
            frame.authored.layout.direction = LayoutDirection::column;
            frame.authored.layout.width = Dimension::fixed(100);
            frame.authored.layout.height = Dimension::fixed(100);
        });
    }
    // Starts well outside the 100 x 100 columns and out of flow, so the drag is an insertion and
    // not a reorder within a source column.
    attach(document, "page-1", positioned(placed("loose", 500, 500, 10, 10), PositioningMode::absolute));
    // Links the sibling by hand in three places: the parent's list here, then its own parentId and
    // the node table below. All three must agree before the document is laid out.
    edit(document, "frame-38", [](DesignNode& frame) { frame.children.push_back(NodeID("sibling")); });
    DesignNode sibling = sized("sibling", 100, 0);
    sibling.parentId = NodeID("frame-38");
    document.nodesById.insertOrAssign(sibling.id, sibling);
    const Scene scene = laidOut(document);

    const DropProposal proposal = DropNegotiator().proposal(
        dragSession(scene, {"loose"}, {505, 505}, {50, 50}), scene.document, scene.layout);
    EXPECT_EQ(proposal.targetParentId, NodeID("frame-39")) << proposal.reason;
    // frame-39 has no children, so the first place is the only one.
    EXPECT_EQ(proposal.insertionIndex, 0);

    // frame-38 lists [frame-39, frame-39, sibling]: frame-39 is one candidate, so the end is index 2.
    const DropProposal intoParent = flow(DropProposalKind::insertIntoFlow, "loose", "frame-38", 2, 0.9, "");
    const AnyEditorCommand command = DropNegotiator().command(intoParent, scene.document, scene.layout);
    // The command's index refers to the stored list with its three entries. Place 2 among the
    // candidates means after sibling, which is entry 3; passing 2 on unchanged would put the node
    // in front of sibling.
    EXPECT_EQ(command.as<InsertIntoLayoutCommand>()->index, 3);
}

using CommandExpected = std::variant<AnyEditorCommand, DropNegotiatorError>;

// Checks the command's type and fields against an expected command of the same type.
void expectSameCommand(const AnyEditorCommand& actual, const AnyEditorCommand& expected) {
    EXPECT_EQ(actual.label(), expected.label());
    // as() gives null when the command holds another type, so the chain selects its branch by what
    // is expected, and the actual command must then match that type.
    if (const auto* want = expected.as<InsertIntoLayoutCommand>()) {
        const auto* got = actual.as<InsertIntoLayoutCommand>();
        // A fatal assertion returns from this function only, which is why the function must return
        // void. It keeps the next lines from dereferencing null.
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(std::tie(got->nodeId, got->targetParentId, got->index),
                  std::tie(want->nodeId, want->targetParentId, want->index));
    } else if (const auto* want = expected.as<ReorderNodeCommand>()) {
        const auto* got = actual.as<ReorderNodeCommand>();
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(std::tie(got->nodeId, got->parentId, got->toIndex),
                  std::tie(want->nodeId, want->parentId, want->toIndex));
    } else if (const auto* want = expected.as<ReparentAsOverlayCommand>()) {
        const auto* got = actual.as<ReparentAsOverlayCommand>();
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(std::tie(got->nodeId, got->targetParentId, got->x, got->y),
                  std::tie(want->nodeId, want->targetParentId, want->x, want->y));
    } else if (const auto* want = expected.as<DetachFromLayoutCommand>()) {
        const auto* got = actual.as<DetachFromLayoutCommand>();
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(std::tie(got->nodeId, got->x, got->y), std::tie(want->nodeId, want->x, want->y));
    } else {
        // A command type without a branch above fails here rather than passing on its label alone.
        // Expecting a new type in the table therefore needs a new branch.
        ADD_FAILURE() << "unexpected command " << expected.label();
    }
}

struct CommandRow {
    std::string name;
    DropProposal proposal;
    // Holds either the command to be built or the error to be thrown; the test picks its checks by
    // the alternative stored.
    CommandExpected expected;
};

void PrintTo(const CommandRow& row, std::ostream* out) {
    *out << row.name;
}

class Command : public testing::TestWithParam<CommandRow> {};

TEST_P(Command, BuildsTheCommandOfTheKind) {
    const CommandRow& row = GetParam();
    Scene scene = dropScene();
    // Removed for all rows alike, but it matters only to the row that detaches free without giving
    // a position.
    scene.layout.nodesById.erase(NodeID("free"));
    // Filled inside the lambda and left empty when command() throws, so it may be read only after
    // the check that nothing was thrown.
    std::optional<AnyEditorCommand> command;
    const auto failure = thrown<DropNegotiatorError>(
        [&] { command = DropNegotiator().command(row.proposal, scene.document, scene.layout); });
    if (const auto* expectedFailure = std::get_if<DropNegotiatorError>(&row.expected)) {
        EXPECT_EQ(failure, *expectedFailure);
        return;
    }
    // The streamed text is evaluated only when the assertion fails, that is when failure holds an
    // error, so the dereference never meets an empty optional.
    ASSERT_EQ(failure, std::nullopt) << failure->what();
    expectSameCommand(*command, std::get<AnyEditorCommand>(row.expected));
}

// Without a local position the command falls back on where the node lies now, relative to its
// parent.
DropProposal detachProposal(const std::string& nodeId, std::optional<Point> local) {
    return DropProposal{
        .kind = DropProposalKind::detachFromParent, .nodeId = NodeID(nodeId), .localPosition = local};
}

// The first rows lack an index, a target or a position that their kind requires, and each is
// refused as invalid. Detaching inner without a position takes its layout: it lies at (0, 300) and
// col at (0, 200), giving (0, 100). That fallback needs an entry for the node and a parent to
// measure from, so the page, the unknown node and free without its entry end in layoutMissing. A
// given position is taken as it is, even when negative.
INSTANTIATE_TEST_SUITE_P(
    Rows, Command,
    testing::Values(CommandRow{"Invalid", invalid("r1", noTarget), DropNegotiatorError::invalidProposal()},
                    CommandRow{"FlowWithoutIndex",
                               DropProposal{.kind = DropProposalKind::insertIntoFlow,
                                            .nodeId = NodeID("r1"),
                                            .targetParentId = NodeID("col")},
                               DropNegotiatorError::invalidProposal()},
                    CommandRow{"ReorderWithoutTarget",
                               DropProposal{.kind = DropProposalKind::reorderInsideFlow,
                                            .nodeId = NodeID("r1"),
                                            .insertionIndex = 0},
                               DropNegotiatorError::invalidProposal()},
                    CommandRow{"OverlayWithoutPosition",
                               DropProposal{.kind = DropProposalKind::reparentAsOverlay,
                                            .nodeId = NodeID("r1"),
                                            .targetParentId = NodeID("hero")},
                               DropNegotiatorError::invalidProposal()},
                    CommandRow{"Insert", flow(DropProposalKind::insertIntoFlow, "r1", "col", 1, 0, ""),
                               InsertIntoLayoutCommand("r1", "col", 1)},
                    CommandRow{"Reorder", flow(DropProposalKind::reorderInsideFlow, "r2", "row", 2, 0, ""),
                               ReorderNodeCommand("r2", "row", 2)},
                    CommandRow{"Overlay", overlayInHero("r1", {50, 150}),
                               ReparentAsOverlayCommand("r1", "hero", 50, 150)},
                    CommandRow{"DetachAtItsPosition", detachProposal("inner", Point{7, -3}),
                               DetachFromLayoutCommand("inner", 7, -3)},
                    CommandRow{"DetachWhereItIs", detachProposal("inner", std::nullopt),
                               DetachFromLayoutCommand("inner", 0, 100)},
                    CommandRow{"DetachWithoutEntry", detachProposal("free", std::nullopt),
                               DropNegotiatorError::layoutMissing("free")},
                    CommandRow{"DetachOfAPage", detachProposal("page", std::nullopt),
                               DropNegotiatorError::layoutMissing("page")},
                    CommandRow{"DetachOfAMissingNode", detachProposal("nowhere", std::nullopt),
                               DropNegotiatorError::layoutMissing("nowhere")}),
    [](const testing::TestParamInfo<CommandRow>& info) { return info.param.name; });

// Flow drops into lists that also hold floating children: the node lands where the pointer is.
struct ListRow {
    std::string name;
    std::vector<std::string>
        children;        // names starting with "O" float as overlays, the others are 100 wide in flow
    std::string dragged; // a child, or "X" from a freeform shelf elsewhere
    double pointerX;
    // The complete child list after the command has been applied, floating children included.
    std::vector<std::string> expected;
};

void PrintTo(const ListRow& row, std::ostream* out) {
    *out << row.name;
}

class FlowDropPlace : public testing::TestWithParam<ListRow> {};

TEST_P(FlowDropPlace, CommandPutsTheNodeWhereThePointerIs) {
    const ListRow& row = GetParam();
    DesignDocument document = pageDocument();
    attach(document, "page", container("flow", LayoutDirection::row, 0, 0, 600, 100));
    // Overlays take no room in the row, so the in-flow children stand side by side from x 0 in
    // list order, with midpoints at 50, 150, 250 whatever floats between them.
    for (const std::string& child : row.children) {
        attach(document, "flow",
               child.front() == 'O' ? positioned(placed(child, 0, 0, 10, 10), PositioningMode::overlay)
                                    : sized(child, 100, 100));
    }
    // The shelf stands at y 500, clear of the row, and is added for all rows, even those that drag
    // a child of the row itself.
    attach(document, "page", placed("shelf", 0, 500, 200, 200, NodeType::frame));
    attach(document, "shelf", placed("X", 0, 0, 100, 100));
    const Scene scene = laidOut(document);

    const Rect start = scene.layout[NodeID(row.dragged)]->globalFrame;
    const Point from{start.x + 5, start.y + 5};
    // The row is 100 high, so y 50 keeps the pointer inside it and only x decides the place.
    const DragSession session = dragSession(scene, {row.dragged}, from, {row.pointerX, 50});
    const DropNegotiator negotiator;
    const DropProposal proposal = negotiator.proposal(session, scene.document, scene.layout);
    // Fatal, because command() throws for an invalid proposal and would hide the reason printed
    // here.
    ASSERT_TRUE(proposal.kind == DropProposalKind::insertIntoFlow ||
                proposal.kind == DropProposalKind::reorderInsideFlow)
        << proposal.reason;
    const AnyEditorCommand command = negotiator.command(proposal, scene.document, scene.layout);
    // The scene is const, and a command changes the document it is applied to. Validating first
    // shows that the command is acceptable before anything is altered.
    DesignDocument copy = scene.document;
    command.validate(copy);
    command.apply(copy);
    const std::vector<NodeID> expected(row.expected.begin(), row.expected.end());
    EXPECT_EQ(copy.find(NodeID("flow"))->children, expected);
}

// In OverlayBeforeInsertion, x 100 is past A's midpoint 50 and short of B's 150, so the flow index
// is 1, which becomes entry 2 because O comes first in the list. In AfterTheLastInFlowChild both
// midpoints are passed, and X goes right behind B rather than to the end behind O2. With only an
// overlay in the list there is no in-flow neighbour to follow, and X lands after O.
INSTANTIATE_TEST_SUITE_P(
    Rows, FlowDropPlace,
    testing::Values(
        ListRow{"OverlayBeforeInsertion", {"O", "A", "B"}, "X", 100, {"O", "A", "X", "B"}},
        ListRow{"OverlayBeforeReorder", {"A", "O", "B", "C"}, "A", 200, {"O", "B", "A", "C"}},
        ListRow{"AfterTheLastInFlowChild", {"O1", "A", "B", "O2"}, "X", 250, {"O1", "A", "B", "X", "O2"}},
        ListRow{"OnlyInFlowSiblings", {"A", "B", "C"}, "X", 150, {"A", "B", "X", "C"}},
        ListRow{"OnlyAnOverlayChild", {"O"}, "X", 50, {"O", "X"}}),
    [](const testing::TestParamInfo<ListRow>& info) { return info.param.name; });

// Without floating siblings the command's index is the proposal's.
TEST(FlowDropPlace, OnlyInFlowSiblingsKeepTheProposalsIndex) {
    const Scene scene = dropScene();
    const DropNegotiator negotiator;
    // With midpoints 50, 150 and 250 the three pointers give the places 0, 1 and 3. The row's
    // floating child is listed after r3, so even place 3 needs no shift.
    for (const double x : {10.0, 120.0, 260.0}) {
        const DropProposal proposal = negotiator.proposal(dragSession(scene, {"col-a"}, {50, 250}, {x, 50}),
                                                          scene.document, scene.layout);
        const AnyEditorCommand command = negotiator.command(proposal, scene.document, scene.layout);
        // Dragging col-a into another container must give an insertion, not a reorder; the fatal
        // check also guards the dereference that follows.
        ASSERT_NE(command.as<InsertIntoLayoutCommand>(), nullptr);
        EXPECT_EQ(command.as<InsertIntoLayoutCommand>()->index, proposal.insertionIndex) << x;
    }
}

TEST(DropNegotiatorError, TextIsTheCaseWithItsPayload) {
    // The STREQ form compares the characters. EXPECT_EQ on two C strings would compare their
    // addresses.
    EXPECT_STREQ(DropNegotiatorError::layoutMissing("n").what(), "layoutMissing(n)");
    EXPECT_STREQ(DropNegotiatorError::invalidProposal().what(), "invalidProposal");
}

} // namespace
} // namespace zentik
