/*
 * Checks the commands that move nodes between normal flow, absolute and overlay placement, and in
 * and out of laid-out parents. Expected results are put together from small edits: placed sets
 * mode and position, children sets a child list, parentOf sets the parent link, and becomesAll
 * joins them into one EditCheck. The same edits, run by edited, also prepare special start
 * documents. Each test builds its rows from treeFixture and passes them to runCase; the last test
 * passes inverse rows to runInverseCase.
 */
#include "CommandTesting.hpp"
#include "DesignCommands/PositioningCommands.hpp"
#include "TreeCommandFixtures.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

// Holds what the success rows of one command have in common: its label, the type of its inverse
// and the label of that inverse. Four of the five kinds are undone by a ReplaceDocumentCommand,
// which brings back the whole earlier document.
const CommandKind setPositioning{"Set positioning", typeid(ReplaceDocumentCommand), "Undo set positioning"};
const CommandKind overlay{"Reparent as overlay", typeid(ReplaceDocumentCommand), "Undo reparent as overlay"};
// The exception among the kinds: its inverse is another position update with the same label,
// carrying the old coordinates in place of a document.
const CommandKind absolutePosition{"Update absolute position", typeid(UpdateAbsolutePositionCommand),
                                   "Update absolute position"};
const CommandKind insertIntoLayout{"Insert into layout", typeid(ReplaceDocumentCommand),
                                   "Undo insert into layout"};
const CommandKind detach{"Detach from layout", typeid(ReplaceDocumentCommand), "Undo detach from layout"};

// Must match the reason inside the error word for word, since the row for the pinned node compares
// against an error built with it.
const std::string constraintsInFlowReason =
    "Constraints apply only inside freeform containers or to absolute/overlay children.";

// Wraps the error as AnyError, so that command errors and the document errors used further down
// can go through the same row helpers.
AnyError invalidNodeType(const char* id) {
    return CommandError::invalidNodeType(NodeID(id));
}
AnyError invalidParent(const char* id) {
    return CommandError::invalidParent(NodeID(id));
}

// Sets the node's positioning and position.
std::function<void(DesignDocument&)> placed(const char* id, PositioningMode positioning,
                                            std::optional<double> x, std::optional<double> y) {
    // The returned edit runs later, so it captures by value; id is only a pointer and has to come
    // from a string literal or something that lives as long. x and y are written even when empty,
    // so passing std::nullopt clears a coordinate and does not keep the old one.
    return [=](DesignDocument& document) {
        document = withNode(document, id, [&](DesignNode& node) {
            node.authored.layout.positioning = positioning;
            node.authored.layout.x = x;
            node.authored.layout.y = y;
        });
    };
}

std::function<void(DesignDocument&)> children(const char* id, Names list) {
    // Replaces the child list and leaves the parent links of the nodes alone. A move between
    // parents therefore takes three edits: the list of the old parent, the list of the new one,
    // and parentOf for the node.
    return [=](DesignDocument& document) { setChildren(document, id, list); };
}

std::function<void(DesignDocument&)> parentOf(const char* id, const char* parent) {
    // Sets only the link from the node up to its parent. Without matching children edits the two
    // directions would disagree.
    return [=](DesignDocument& document) {
        document = withNode(document, id, [&](DesignNode& node) { node.parentId = NodeID(parent); });
    };
}

// All of the edits, in order.
EditCheck becomesAll(std::vector<std::function<void(DesignDocument&)>> edits) {
    // The edits are copied into the lambda because the check outlives this call. They run in the
    // order given, so a later edit to the same field wins.
    return becomes([edits](DesignDocument& document) {
        for (const auto& edit : edits) {
            edit(document);
        }
    });
}

// Takes the document by value, so the caller's tree stays as it was and can serve the other rows.
DesignDocument edited(DesignDocument document, std::vector<std::function<void(DesignDocument&)>> edits) {
    for (const auto& edit : edits) {
        edit(document);
    }
    return document;
}

// Changes the layout direction and nothing else about the node. The insert rows use it to show
// that the direction, not the type of the node, makes a layout parent.
DesignDocument withDirection(DesignDocument document, const char* id, LayoutDirection direction) {
    return withNode(std::move(document), id,
                    [&](DesignNode& node) { node.authored.layout.direction = direction; });
}

// Short names to keep the rows readable. The third is called overlaid because overlay is already
// the CommandKind above.
constexpr auto inFlow = PositioningMode::inFlow;
constexpr auto absolute = PositioningMode::absolute;
constexpr auto overlaid = PositioningMode::overlay;

// The parent of an index is checked before the index itself: index 0 with absolute is an
// invalidIndex for m, but an invalidParent for a node without a usable parent. A page is refused
// with or without an index. Locked nodes are accepted.
TEST(SetPositioningModeCommandTest, Table) {
    const DesignDocument tree = treeFixture();
    // Position and index are both optional. In flow the position is ignored and cleared, while the
    // floating modes keep the old x and y if none is given. An index is accepted only together
    // with in flow.
    const auto set = [](const char* id, PositioningMode mode, std::optional<Point> position = std::nullopt,
                        std::optional<std::int64_t> index = std::nullopt) {
        return SetPositioningModeCommand(NodeID(id), mode, position, index);
    };
    DesignDocument repeated = tree;
    // Lists k twice. Index 3 is within the four entries, but once both k entries are taken out
    // only l and m remain, so k lands at the end and the result is {l, m, k}.
    setChildren(repeated, "column", {"k", "l", "k", "m"});

    // The moved node is already in the list, so the last valid index is the count minus one. With
    // {k, l, m}, index 0 for m gives {m, k, l}, while 3 and -1 are refused.
    const std::vector<CommandCase> rows{
        succeeds(setPositioning, "in flow clears the position", tree, set("u", inFlow),
                 becomesAll({placed("u", inFlow, std::nullopt, std::nullopt)})),
        succeeds(setPositioning, "in flow ignores a local position", tree, set("u", inFlow, Point{5, 7}),
                 becomesAll({placed("u", inFlow, std::nullopt, std::nullopt)})),
        succeeds(setPositioning, "a floating mode without local position keeps x and y", tree,
                 set("u", overlaid), becomesAll({placed("u", overlaid, 40, 60)})),
        succeeds(setPositioning, "absolute without position stays without", tree, set("y", absolute),
                 becomesAll({placed("y", absolute, std::nullopt, std::nullopt)})),
        succeeds(setPositioning, "overlay at a local position", tree, set("u", overlaid, Point{5, 7}),
                 becomesAll({placed("u", overlaid, 5, 7)})),
        succeeds(setPositioning, "the last of three to the first place", tree,
                 set("m", inFlow, std::nullopt, 0), becomesAll({children("column", {"m", "k", "l"})})),
        succeeds(setPositioning, "a locked node in a freeform parent", tree, set("v", inFlow, Point{1, 1}, 0),
                 becomesAll({children("B", {"v", "u"}), placed("v", inFlow, std::nullopt, std::nullopt)})),
        succeeds(setPositioning, "a repeated entry is kept once", repeated, set("k", inFlow, std::nullopt, 3),
                 becomesAll({children("column", {"l", "m", "k"})})),
        refused(setPositioning, "index 3 among three", tree, set("m", inFlow, std::nullopt, 3),
                CommandError::invalidIndex(3), "Index '3' is outside the valid insertion range."),
        refused(setPositioning, "index -1", tree, set("m", inFlow, std::nullopt, -1),
                CommandError::invalidIndex(-1)),
        refused(setPositioning, "an index with absolute", tree, set("m", absolute, std::nullopt, 0),
                CommandError::invalidIndex(0)),
        refused(setPositioning, "an index with overlay", tree, set("m", overlaid, Point{0, 0}, 1),
                CommandError::invalidIndex(1)),
        refused(setPositioning, "a page without index", tree, set("p1", absolute), invalidNodeType("p1"),
                "Node 'p1' cannot be used for this command."),
        refused(setPositioning, "a page with index", tree, set("p1", inFlow, std::nullopt, 0),
                invalidNodeType("p1")),
        refused(setPositioning, "missing", tree, set("ghost", inFlow),
                CommandError::nodeNotFound(NodeID("ghost"))),
        refused(setPositioning, "an index without parent", withOrphan(tree, std::nullopt),
                set("orphan", absolute, std::nullopt, 0), invalidParent("orphan")),
        refused(setPositioning, "an index under a missing parent", withOrphan(tree, "gone"),
                set("orphan", absolute, std::nullopt, 0), invalidParent("gone"),
                "Node 'gone' cannot be used as a parent for this command."),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

// The node is taken out of its old list and appended to the target's, even when the two are the
// same: a in {a, b, c} gives {b, c, a}. A target is refused if it is the node itself, a text, one
// of its descendants or part of a parent cycle. A missing target is reported before the node is
// found to be a page.
TEST(ReparentAsOverlayCommandTest, Table) {
    const DesignDocument tree = treeFixture();
    // The trailing underscore is needed because float is a keyword. The coordinates 3 and -4
    // differ in size and sign, so swapping them would show.
    const auto float_ = [](const char* id, const char* target) {
        return ReparentAsOverlayCommand(NodeID(id), NodeID(target), 3, -4);
    };
    const std::vector<CommandCase> rows{
        succeeds(overlay, "onto its own parent it goes last", tree, float_("a", "row"),
                 becomesAll({children("row", {"b", "c", "a"}), placed("a", overlaid, 3, -4)})),
        succeeds(overlay, "onto another parent", tree, float_("y", "B"),
                 becomesAll({children("A", {"x"}), children("B", {"u", "v", "y"}), parentOf("y", "B"),
                             placed("y", overlaid, 3, -4)})),
        succeeds(overlay, "a locked node into a column", tree, float_("v", "column"),
                 becomesAll({children("B", {"u"}), children("column", {"k", "l", "m", "v"}),
                             parentOf("v", "column"), placed("v", overlaid, 3, -4)})),
        refused(overlay, "onto itself", tree, float_("x", "x"), invalidParent("x"),
                "Node 'x' cannot be used as a parent for this command."),
        refused(overlay, "onto a text", tree, float_("a", "label"), invalidParent("label")),
        refused(overlay, "onto a child", tree, float_("x", "x-child"), invalidParent("x-child")),
        refused(overlay, "onto a grandchild", tree, float_("x", "x-grand"), invalidParent("x-grand")),
        refused(overlay, "onto a parent cycle", withParentCycle(tree), float_("a", "loop-2"),
                invalidParent("loop-2")),
        refused(overlay, "a page", tree, float_("p2", "A"), invalidNodeType("p2")),
        refused(overlay, "a missing target comes before a page", tree, float_("p2", "ghost"),
                CommandError::parentNotFound(NodeID("ghost"))),
        refused(overlay, "missing", tree, float_("ghost", "A"), CommandError::nodeNotFound(NodeID("ghost"))),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

// Whether a node may be positioned depends on its mode and its parent. An absolute child of a row
// may be moved, an in-flow child of a row or column may not, and an in-flow child of a freeform
// frame gets coordinates but stays in flow. A locked node is refused in either mode.
TEST(UpdateAbsolutePositionCommandTest, Table) {
    const DesignDocument tree = treeFixture();
    // Makes b absolute inside the row, so the row with b differs from the one with a only in the
    // mode of the child, which shows that the row as such does not rule out a position.
    const DesignDocument floatingInRow = edited(tree, {placed("b", absolute, 3, 4)});
    const auto move = [](const char* id) { return UpdateAbsolutePositionCommand(NodeID(id), 7, 8); };
    const std::vector<CommandCase> rows{
        succeeds(absolutePosition, "a floating node", tree, move("u"),
                 becomesAll({placed("u", absolute, 7, 8)})),
        succeeds(absolutePosition, "an absolute child of a row", floatingInRow, move("b"),
                 becomesAll({placed("b", absolute, 7, 8)})),
        // The inverse gives (0, 0), not "no position", so it does not restore this document.
        succeeds(absolutePosition, "an in-flow child of a freeform frame stays in flow", tree, move("y"),
                 becomesAll({placed("y", inFlow, 7, 8)}), false),
        refused(absolutePosition, "an in-flow child of a row", tree, move("a"), invalidNodeType("a"),
                "Node 'a' cannot be used for this command."),
        refused(absolutePosition, "an in-flow child of a column", tree, move("k"), invalidNodeType("k")),
        refused(absolutePosition, "a locked floating node", tree, move("v"), invalidNodeType("v")),
        refused(absolutePosition, "a locked in-flow node", edited(tree, {placed("v", inFlow, 1, 2)}),
                move("v"), invalidNodeType("v")),
        refused(absolutePosition, "in flow under a missing parent", withOrphan(tree, "gone"), move("orphan"),
                invalidNodeType("orphan")),
        refused(absolutePosition, "a page", tree, move("p1"), invalidNodeType("p1")),
        refused(absolutePosition, "missing", tree, move("ghost"),
                CommandError::nodeNotFound(NodeID("ghost"))),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

// The target must be laid out as a row or column, and the node joins its flow without a position.
// The highest index depends on where the node comes from: u from elsewhere may go to 3 in {k, l,
// m}, but not 4, while k, which leaves a gap in that same list, may go to 2, but not 3.
TEST(InsertIntoLayoutCommandTest, Table) {
    const DesignDocument tree = treeFixture();
    const auto insert = [](const char* id, const char* target, std::int64_t index) {
        return InsertIntoLayoutCommand(NodeID(id), NodeID(target), index);
    };
    // What inserting does to a node that was floating. Nodes such as a and k are in flow without a
    // position already, so their rows leave this edit out.
    const auto inFlowWithoutPosition = [](const char* id) {
        return placed(id, inFlow, std::nullopt, std::nullopt);
    };
    const DesignDocument floatingInRow = edited(tree, {placed("b", absolute, 3, 4)});
    // The right constraint is allowed while u floats in B, but not once it is in flow inside a
    // row. The command passes its first checks and fails only when the changed document is
    // checked, so the row lists the edits as well as the error.
    const DesignDocument pinnedRight = withNode(tree, "u", [](DesignNode& node) {
        node.authored.layout.constraints.horizontal = HorizontalConstraint::right;
    });
    // The document that results from inserting x into itself: A loses x, x becomes its own first
    // child, and its parent link points to itself. It is used twice below, once to work out the
    // expected error and once as the expected edit.
    const auto intoItself = [](DesignDocument& document) {
        children("A", {"y"})(document);
        children("x", {"x", "x-child"})(document);
        parentOf("x", "x")(document);
    };
    // Lays x out as a row so that it counts as a layout target. Left freeform, it would be refused
    // at that check and never reach the closing one.
    const DesignDocument selfRow = withDirection(tree, "x", LayoutDirection::row);

    // Rows built with refused fail on the command's own checks of node, target and index. Those
    // built with refusedInApply get past these and fail later, in the reparenting step or in the
    // check of the finished document.
    const std::vector<CommandCase> rows{
        succeeds(insertIntoLayout, "from elsewhere, appended at the count", tree, insert("u", "column", 3),
                 becomesAll({children("B", {"v"}), children("column", {"k", "l", "m", "u"}),
                             parentOf("u", "column"), inFlowWithoutPosition("u")})),
        succeeds(insertIntoLayout, "within the column to the last place", tree, insert("k", "column", 2),
                 becomesAll({children("column", {"l", "m", "k"})})),
        succeeds(insertIntoLayout, "an absolute node already in the row moves and rejoins the flow",
                 floatingInRow, insert("b", "row", 0),
                 becomesAll({children("row", {"b", "a", "c"}), inFlowWithoutPosition("b")})),
        succeeds(
            insertIntoLayout, "a frame laid out as a column is a target",
            withDirection(tree, "A", LayoutDirection::column), insert("a", "A", 1),
            becomesAll({children("row", {"b", "c"}), children("A", {"x", "a", "y"}), parentOf("a", "A")})),
        succeeds(insertIntoLayout, "a locked node", tree, insert("v", "column", 0),
                 becomesAll({children("B", {"u"}), children("column", {"v", "k", "l", "m"}),
                             parentOf("v", "column"), inFlowWithoutPosition("v")})),
        refused(insertIntoLayout, "into a freeform frame", tree, insert("a", "A", 0), invalidParent("A"),
                "Node 'A' cannot be used as a parent for this command."),
        refused(insertIntoLayout, "a row-type node laid out freeform",
                withDirection(tree, "row", LayoutDirection::freeform), insert("k", "row", 0),
                invalidParent("row")),
        refused(insertIntoLayout, "from elsewhere past the count", tree, insert("u", "column", 4),
                CommandError::invalidIndex(4)),
        refused(insertIntoLayout, "within the column at the count", tree, insert("k", "column", 3),
                CommandError::invalidIndex(3), "Index '3' is outside the valid insertion range."),
        refused(insertIntoLayout, "negative", tree, insert("u", "column", -1),
                CommandError::invalidIndex(-1)),
        refused(insertIntoLayout, "a page", tree, insert("p2", "row", 0), invalidNodeType("p2")),
        refused(insertIntoLayout, "missing target", tree, insert("a", "ghost", 0),
                CommandError::parentNotFound(NodeID("ghost"))),
        refused(insertIntoLayout, "missing", tree, insert("ghost", "row", 0),
                CommandError::nodeNotFound(NodeID("ghost"))),
        refusedInApply(insertIntoLayout, "constraints in flow fail the last check", pinnedRight,
                       insert("u", "row", 0),
                       DesignDocumentError::invalidConstraints(NodeID("u"), constraintsInFlowReason),
                       becomesAll({children("B", {"v"}), children("row", {"u", "a", "b", "c"}),
                                   parentOf("u", "row"), inFlowWithoutPosition("u")})),
        // The delegated reparent adds its own refusals.
        refusedInApply(insertIntoLayout, "a text laid out as a row",
                       withDirection(tree, "label", LayoutDirection::row), insert("a", "label", 0),
                       invalidParent("label")),
        refusedInApply(insertIntoLayout, "into its own subtree",
                       withDirection(tree, "x-child", LayoutDirection::column), insert("x", "x-child", 0),
                       invalidParent("x-child")),
        refusedInApply(insertIntoLayout, "onto a parent cycle", withParentCycle(tree),
                       insert("a", "loop-1", 0), invalidParent("loop-1")),
        refusedInApply(insertIntoLayout, "into itself fails the reparent's closing check", selfRow,
                       insert("x", "x", 0), integrityErrorOf(edited(selfRow, {intoItself})),
                       becomes(intoItself)),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

// Detaching makes the node absolute at the given point and leaves its place in the child list, so
// no children edit is expected. Absolute and overlay children are accepted as well as in-flow
// ones, and so are locked ones. The parent must be laid out as a row or column; the error names
// that parent, or the node itself if it has none.
TEST(DetachFromLayoutCommandTest, Table) {
    const DesignDocument tree = treeFixture();
    const auto detachAt = [](const char* id) { return DetachFromLayoutCommand(NodeID(id), 9, -2); };
    const std::vector<CommandCase> rows{
        succeeds(detach, "a row child keeps its place", tree, detachAt("b"),
                 becomesAll({placed("b", absolute, 9, -2)})),
        succeeds(detach, "an absolute column child", edited(tree, {placed("l", absolute, 1, 1)}),
                 detachAt("l"), becomesAll({placed("l", absolute, 9, -2)})),
        succeeds(detach, "an overlay becomes absolute", edited(tree, {placed("l", overlaid, 1, 1)}),
                 detachAt("l"), becomesAll({placed("l", absolute, 9, -2)})),
        succeeds(detach, "a locked row child",
                 withNode(tree, "b", [](DesignNode& node) { node.authored.isLocked = true; }), detachAt("b"),
                 becomesAll({placed("b", absolute, 9, -2)})),
        refused(detach, "a freeform parent", tree, detachAt("y"), invalidParent("A"),
                "Node 'A' cannot be used as a parent for this command."),
        refused(detach, "a page", tree, detachAt("p1"), invalidNodeType("p1")),
        refused(detach, "missing", tree, detachAt("ghost"), CommandError::nodeNotFound(NodeID("ghost"))),
        refused(detach, "without parent", withOrphan(tree, std::nullopt), detachAt("orphan"),
                invalidParent("orphan")),
        refused(detach, "under a missing parent", withOrphan(tree, "gone"), detachAt("orphan"),
                invalidParent("gone")),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

TEST(PositioningCommandsTest, InverseTable) {
    const DesignDocument tree = treeFixture();
    // Contains none of the nodes named in the rows below. The four commands undone by a whole
    // document still give an inverse, because they need only the document and not the node.
    const DesignDocument empty = DesignDocument::empty("0.1");
    // The fields check runs after this lambda has returned. It may refer to empty, which lives
    // until the test ends, but must not use command or label, which are gone by then.
    const auto replaces = [&](AnyEditorCommand command, std::string label) {
        return InverseCase{.name = label,
                           .before = empty,
                           .command = std::move(command),
                           .kind = typeid(ReplaceDocumentCommand),
                           .label = label,
                           .fields = [&](const AnyEditorCommand& inverse) {
                               EXPECT_TRUE(
                                   sameDocument(held<ReplaceDocumentCommand>(inverse).replacement, empty));
                           }};
    };
    // Returns a check for the coordinates held by the inverse. x and y are copied because the
    // check outlives the call. The node id is fixed to y, so only rows that move y can use it.
    const auto position = [](double x, double y) {
        return [x, y](const AnyEditorCommand& inverse) {
            EXPECT_EQ(held<UpdateAbsolutePositionCommand>(inverse).nodeId, NodeID("y"));
            EXPECT_EQ(held<UpdateAbsolutePositionCommand>(inverse).x, x);
            EXPECT_EQ(held<UpdateAbsolutePositionCommand>(inverse).y, y);
        };
    };
    // A position inverse needs the node, so a missing one gives the stale message. A coordinate
    // that is not set is read as 0 on its own: with x at 40 and y unset, the inverse moves the
    // node to (40, 0).
    const std::vector<InverseCase> rows{
        replaces(SetPositioningModeCommand(NodeID("ghost"), inFlow), "Undo set positioning"),
        replaces(ReparentAsOverlayCommand(NodeID("ghost"), NodeID("A"), 0, 0), "Undo reparent as overlay"),
        replaces(InsertIntoLayoutCommand(NodeID("ghost"), NodeID("row"), 0), "Undo insert into layout"),
        replaces(DetachFromLayoutCommand(NodeID("ghost"), 0, 0), "Undo detach from layout"),
        {.name = "absolute position of a missing node",
         .before = tree,
         .command = UpdateAbsolutePositionCommand(NodeID("ghost"), 1, 2),
         .staleText = "Command 'Update absolute position' can no longer be applied to the current document."},
        {.name = "no position reads as (0, 0)",
         .before = tree,
         .command = UpdateAbsolutePositionCommand(NodeID("y"), 1, 2),
         .kind = typeid(UpdateAbsolutePositionCommand),
         .label = "Update absolute position",
         .fields = position(0, 0)},
        {.name = "the old position",
         .before = edited(tree, {placed("y", absolute, 40, std::nullopt)}),
         .command = UpdateAbsolutePositionCommand(NodeID("y"), 1, 2),
         .kind = typeid(UpdateAbsolutePositionCommand),
         .label = "Update absolute position",
         .fields = position(40, 0)},
    };
    for (const InverseCase& row : rows) {
        runInverseCase(row);
    }
}

} // namespace
} // namespace zentik
