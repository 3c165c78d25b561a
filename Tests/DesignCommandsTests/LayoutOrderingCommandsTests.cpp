/*
 * Checks, by table, the commands that change a node's layout or its place in the tree. A row pairs
 * a start document and a command with either the expected edit or the expected error, and runCase
 * plays it. Expected edits are written as changes to a document, through layoutBecomes,
 * childrenBecome, pagesBecome and moved. Errors come in two groups: refused rows expect validation
 * to stop the command, refusedInApply rows expect the failure while it is applied. The last test
 * looks at inverses instead. The tables rely on the ids and child order of treeFixture, so a
 * change there shifts the lists and indexes expected here.
 */
#include "CommandTesting.hpp"
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "TreeCommandFixtures.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

// NaN compares false with every number, so a check written as "gap < 0" would let it through; the
// gap and padding rows with this value demand a check that catches it.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
// The two ends of the signed range show that an index is compared as it stands: adding to or
// subtracting from it before the range check could overflow.
constexpr std::int64_t smallestIndex = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t largestIndex = std::numeric_limits<std::int64_t>::max();

// The two texts are equal in these five kinds. InverseTable shows why for layout, node and page
// reorder, and reparent: the inverse is expected to be a command of the same type with the same
// label, holding the old values.
const CommandKind updateLayout{"Update layout", typeid(UpdateLayoutCommand), "Update layout"};
const CommandKind reorderNode{"Reorder node", typeid(ReorderNodeCommand), "Reorder node"};
const CommandKind reorderSiblings{"Reorder siblings", typeid(ReorderSiblingsCommand), "Reorder siblings"};
const CommandKind reorderPage{"Reorder page", typeid(ReorderPageCommand), "Reorder page"};
const CommandKind reparentNode{"Reparent node", typeid(ReparentNodeCommand), "Reparent node"};

// The row that pins "a" to the right expects this text inside the error, so the wording has to
// match the document check exactly.
const std::string constraintsInFlowReason =
    "Constraints apply only inside freeform containers or to absolute/overlay children.";

// The node's layout with `change` made to it.
template <class Change>
LayoutProperties layoutOf(const DesignDocument& document, const char* id, Change change) {
    // This is a copy, so the document stays as it was and fields that `change` leaves alone keep
    // their stored values. That matters because UpdateLayoutCommand carries a whole layout: a
    // default one would reset the other fields too.
    LayoutProperties layout = nodeIn(document, id).authored.layout;
    change(layout);
    return layout;
}

// The expected document differs from the start in this one node's layout, so a command that also
// touched another node would fail the row.
EditCheck layoutBecomes(const char* id, LayoutProperties layout) {
    // `id` and `layout` are captured by value because the check runs after this function has
    // returned. The inner lambda may use references, since withNode is done before the outer call
    // ends.
    return becomes([id, layout](DesignDocument& document) {
        document = withNode(document, id, [&](DesignNode& node) { node.authored.layout = layout; });
    });
}

// Replaces the child list and leaves parentId alone, so it fits moves within one parent; a move
// between parents needs `moved`.
EditCheck childrenBecome(const char* id, Names children) {
    return becomes([id, children](DesignDocument& document) { setChildren(document, id, children); });
}

// Page order lives in the document's `pages` list and not in a parent's children, hence a separate
// helper.
EditCheck pagesBecome(Names pages) {
    return becomes([pages](DesignDocument& document) { document.pages = idsOf(pages); });
}

// `id` leaves `from` (which keeps `fromChildren`) for `to` (which then lists `toChildren`).
std::function<void(DesignDocument&)> moved(const char* id, const char* from, Names fromChildren,
                                           const char* to, Names toChildren) {
    // Captures copies, because the returned function outlives this call. The ids are copied as
    // pointers, which holds for the string literals passed here.
    return [=](DesignDocument& document) {
        // A move has to touch three places: the old parent's list, the new parent's list and the
        // node's own parentId. For x going from A to B at 2, A keeps [y], B lists [u, v, x] and x
        // names B.
        setChildren(document, from, fromChildren);
        setChildren(document, to, toChildren);
        document = withNode(document, id, [&](DesignNode& node) { node.parentId = NodeID(to); });
    };
}

TEST(UpdateLayoutCommandTest, Table) {
    const DesignDocument tree = treeFixture();
    const auto withX = [](LayoutProperties& layout) { layout.x = 10; };
    // The absolute positioning is what makes x and y acceptable under a row; the same x on the
    // in-flow "a" is refused.
    const LayoutProperties floatingAt10 = layoutOf(tree, "a", [](LayoutProperties& layout) {
        layout.positioning = PositioningMode::absolute;
        layout.x = 10;
        layout.y = 20;
    });
    // Zero is the lowest spacing accepted. The rows with gap -1 and padding -0.5 sit just beyond
    // it on the refused side.
    const LayoutProperties zeroSpacing = layoutOf(tree, "row", [](LayoutProperties& layout) {
        layout.gap = 0;
        layout.padding = Insets(0);
    });
    // Changes a constraint and neither position nor spacing, so validation has nothing to object
    // to and the error comes from the closing check during apply.
    const LayoutProperties pinnedRight = layoutOf(tree, "a", [](LayoutProperties& layout) {
        layout.constraints.horizontal = HorizontalConstraint::right;
    });
    // Page coordinates may be negative: x is -5 here and the row still expects success.
    const LayoutProperties pageAt = layoutOf(tree, "p1", [](LayoutProperties& layout) {
        layout.x = -5;
        layout.y = 7;
    });
    // "v" is the locked node of the fixture. Here, in the reorder table and in the reparent table
    // a lock is expected not to stop the command.
    const LayoutProperties lockedWithGap = layoutOf(tree, "v", [](LayoutProperties& l) { l.gap = 4; });
    // "orphan" names the parent "gone", which the document does not hold, so there is no container
    // whose flow rule could be looked up.
    const DesignDocument orphaned = withOrphan(tree, "gone");
    const LayoutProperties orphanAt10 = layoutOf(orphaned, "orphan", withX);
    // Builds by hand the document the command would produce, so that integrityErrorOf can supply
    // the expected error. The row thus follows the document check and does not repeat its verdict.
    const DesignDocument orphanEdited =
        withNode(orphaned, "orphan", [&](DesignNode& node) { node.authored.layout = orphanAt10; });
    // The same error covers a forbidden x or y and a bad gap or padding, so despite its name it
    // does not tell that the node has the wrong type. Size faults have errors of their own, as the
    // two width rows show.
    const auto invalid = [](const char* id) { return AnyError(CommandError::invalidNodeType(NodeID(id))); };
    const auto spacing = [&](auto change) { return layoutOf(tree, "row", change); };
    // Both stored values break rules that the command enforces on new values: a gap of -4 and a
    // fixed width of -10.
    const DesignDocument badlySpaced = withNode(tree, "row", [](DesignNode& node) {
        node.authored.layout.gap = -4;
        node.authored.layout.width = Dimension::fixed(-10);
    });
    // Starts from the bad document and not from `tree`, so gap and width equal the stored values
    // and x is the one difference. Taken from `tree`, the layout would repair the node and the row
    // would no longer test that unchanged values are left alone.
    const LayoutProperties badlySpacedAt10 = layoutOf(badlySpaced, "row", withX);

    // The refused rows also fix the order of checks: a missing node is reported even when the
    // layout has a bad gap. The two refusedInApply rows expect the edited layout as the document
    // left behind, so a caller of apply must not count on the old state after such an error.
    const std::vector<CommandCase> rows{
        refused(updateLayout, "in flow with x under a row", tree,
                UpdateLayoutCommand(NodeID("a"), layoutOf(tree, "a", withX)), invalid("a"),
                "Node 'a' cannot be used for this command."),
        refused(updateLayout, "in flow with y under a column", tree,
                UpdateLayoutCommand(NodeID("k"), layoutOf(tree, "k", [](LayoutProperties& l) { l.y = 0; })),
                invalid("k")),
        succeeds(updateLayout, "in flow with x under a freeform frame", tree,
                 UpdateLayoutCommand(NodeID("y"), layoutOf(tree, "y", withX)),
                 layoutBecomes("y", layoutOf(tree, "y", withX))),
        succeeds(updateLayout, "absolute with x and y under a row", tree,
                 UpdateLayoutCommand(NodeID("a"), floatingAt10), layoutBecomes("a", floatingAt10)),
        succeeds(updateLayout, "a page takes x and y", tree, UpdateLayoutCommand(NodeID("p1"), pageAt),
                 layoutBecomes("p1", pageAt)),
        succeeds(updateLayout, "gap and padding 0", tree, UpdateLayoutCommand(NodeID("row"), zeroSpacing),
                 layoutBecomes("row", zeroSpacing)),
        refused(updateLayout, "gap -1", tree,
                UpdateLayoutCommand(NodeID("row"), spacing([](LayoutProperties& l) { l.gap = -1; })),
                invalid("row"), "Node 'row' cannot be used for this command."),
        refused(updateLayout, "padding -0.5", tree,
                UpdateLayoutCommand(NodeID("row"),
                                    spacing([](LayoutProperties& l) { l.padding.leading = -0.5; })),
                invalid("row")),
        refused(updateLayout, "gap NaN", tree,
                UpdateLayoutCommand(NodeID("row"), spacing([](LayoutProperties& l) { l.gap = notANumber; })),
                invalid("row")),
        refused(updateLayout, "padding NaN", tree,
                UpdateLayoutCommand(NodeID("row"),
                                    spacing([](LayoutProperties& l) { l.padding.bottom = notANumber; })),
                invalid("row")),
        refused(updateLayout, "a page's fixed width 0", tree,
                UpdateLayoutCommand(
                    NodeID("p1"),
                    layoutOf(tree, "p1", [](LayoutProperties& l) { l.width = Dimension::fixed(0); })),
                CommandError::pageSizeNotPositive(NodeID("p1")), "Page 'p1' has non-positive resolved size."),
        refused(updateLayout, "a width beyond drawing", tree,
                UpdateLayoutCommand(NodeID("row"), spacing([](LayoutProperties& l) {
                                        // Half a unit above the limit. The message says "less than
                                        // or equal", so 1000000 itself is still within the rule.
                                        l.width = Dimension::fixed(1'000'000.5);
                                    })),
                CommandError::invalidLayout(NodeID("row"),
                                            "width fixed value must be less than or equal to 1000000.")),
        // Only a changed value is judged: a stored one outside the rules stays while x changes.
        succeeds(updateLayout, "stored bad spacing and width kept", badlySpaced,
                 UpdateLayoutCommand(NodeID("row"), badlySpacedAt10), layoutBecomes("row", badlySpacedAt10)),
        refused(updateLayout, "missing node before bad spacing", tree,
                UpdateLayoutCommand(NodeID("ghost"), spacing([](LayoutProperties& l) { l.gap = -1; })),
                CommandError::nodeNotFound(NodeID("ghost"))),
        succeeds(updateLayout, "a locked node", tree, UpdateLayoutCommand(NodeID("v"), lockedWithGap),
                 layoutBecomes("v", lockedWithGap)),
        // Without an existing parent the in-flow rule is skipped; the closing check refuses the orphan.
        refusedInApply(updateLayout, "in flow with x under a missing parent", orphaned,
                       UpdateLayoutCommand(NodeID("orphan"), orphanAt10), integrityErrorOf(orphanEdited),
                       layoutBecomes("orphan", orphanAt10)),
        refusedInApply(updateLayout, "constraints in flow under a row fail the closing check", tree,
                       UpdateLayoutCommand(NodeID("a"), pinnedRight),
                       DesignDocumentError::invalidConstraints(NodeID("a"), constraintsInFlowReason),
                       layoutBecomes("a", pinnedRight)),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

TEST(ReorderNodeCommandTest, Table) {
    const DesignDocument tree = treeFixture();
    // "row" lists "a" twice, at 0 and 2, which a sound document would not do.
    DesignDocument repeated = tree;
    setChildren(repeated, "row", {"a", "b", "a"});
    // "c" is no longer listed by "row", so its node goes too; otherwise it would still name a
    // parent that does not list it.
    repeated.nodesById.erase(NodeID("c"));
    // Here "a" still names "row" as its parent while "row" does not list it. The command has to
    // look in the list and not trust parentId alone.
    DesignDocument unlisted = tree;
    setChildren(unlisted, "row", {"b", "c"});
    // The index stays a signed 64-bit value all the way, so -1 and both range ends reach the
    // command unchanged.
    const auto reorder = [](const char* id, const char* parent, std::int64_t index) {
        return ReorderNodeCommand(NodeID(id), NodeID(parent), index);
    };

    // The index is the place in the list after the node has been taken out. For "a" to 2, [a, b,
    // c] becomes [b, c] and inserting at 2 gives [b, c, a]; "a" to 1 gives [b, a, c]. With three
    // children the valid range is therefore 0 to 2, and 3 is refused although it equals the child
    // count. The last row has both ids missing and shows that the node is looked up before the
    // parent.
    const std::vector<CommandCase> rows{
        succeeds(reorderNode, "a to 2", tree, reorder("a", "row", 2), childrenBecome("row", {"b", "c", "a"})),
        succeeds(reorderNode, "a to 1", tree, reorder("a", "row", 1), childrenBecome("row", {"b", "a", "c"})),
        succeeds(reorderNode, "c to 0", tree, reorder("c", "row", 0), childrenBecome("row", {"c", "a", "b"})),
        succeeds(reorderNode, "a locked node", tree, reorder("v", "B", 0), childrenBecome("B", {"v", "u"})),
        succeeds(reorderNode, "to its own place", tree, reorder("b", "row", 1),
                 childrenBecome("row", {"a", "b", "c"})),
        // Validation counts three places; after both entries go, [b] has two: the node goes last, at 1.
        succeeds(reorderNode, "a repeated entry is kept once", repeated, reorder("a", "row", 2),
                 childrenBecome("row", {"b", "a"}), false),
        refused(reorderNode, "index 3", tree, reorder("a", "row", 3), CommandError::invalidIndex(3),
                "Index '3' is outside the valid insertion range."),
        refused(reorderNode, "index -1", tree, reorder("a", "row", -1), CommandError::invalidIndex(-1),
                "Index '-1' is outside the valid insertion range."),
        refused(reorderNode, "smallest index", tree, reorder("a", "row", smallestIndex),
                CommandError::invalidIndex(smallestIndex),
                "Index '-9223372036854775808' is outside the valid insertion range."),
        refused(reorderNode, "largest index", tree, reorder("a", "row", largestIndex),
                CommandError::invalidIndex(largestIndex)),
        refused(reorderNode, "another parent", tree, reorder("a", "column", 0),
                CommandError::invalidParent(NodeID("column")),
                "Node 'column' cannot be used as a parent for this command."),
        refused(reorderNode, "a page", tree, reorder("p2", "p1", 0),
                CommandError::invalidParent(NodeID("p1"))),
        refused(reorderNode, "a parent that does not list the node", unlisted, reorder("a", "row", 0),
                CommandError::invalidParent(NodeID("row"))),
        refused(reorderNode, "missing parent", tree, reorder("a", "ghost", 0),
                CommandError::parentNotFound(NodeID("ghost")), "Parent 'ghost' does not exist."),
        refused(reorderNode, "missing node", tree, reorder("ghost", "nowhere", 0),
                CommandError::nodeNotFound(NodeID("ghost"))),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

TEST(ReorderSiblingsCommandTest, Table) {
    const DesignDocument tree = treeFixture();
    // The command takes the full new order of "row", not a single move, so the list has to name
    // the present children and nothing else.
    const auto siblings = [](Names children) {
        return ReorderSiblingsCommand(NodeID("row"), idsOf(children));
    };
    // Every mismatch in the list is reported against the parent, not against the id that is
    // missing, repeated or foreign.
    const AnyError notTheSameIds = CommandError::invalidParent(NodeID("row"));

    // Neither length nor membership is enough on its own. [a, a, b] has the right length and names
    // real children, yet loses c; [a, b, k] has the right length but brings in a child of another
    // parent. The check has to compare how often an id occurs. An order equal to the present one
    // is accepted.
    const std::vector<CommandCase> rows{
        succeeds(reorderSiblings, "[c, a, b]", tree, siblings({"c", "a", "b"}),
                 childrenBecome("row", {"c", "a", "b"})),
        succeeds(reorderSiblings, "the same order", tree, siblings({"a", "b", "c"}),
                 childrenBecome("row", {"a", "b", "c"})),
        refused(reorderSiblings, "a repeat in place of another", tree, siblings({"a", "a", "b"}),
                notTheSameIds, "Node 'row' cannot be used as a parent for this command."),
        refused(reorderSiblings, "one short", tree, siblings({"a", "b"}), notTheSameIds),
        refused(reorderSiblings, "one more", tree, siblings({"a", "b", "c", "k"}), notTheSameIds),
        refused(reorderSiblings, "another child", tree, siblings({"a", "b", "k"}), notTheSameIds),
        refused(reorderSiblings, "missing parent", tree, ReorderSiblingsCommand(NodeID("ghost"), {}),
                CommandError::parentNotFound(NodeID("ghost"))),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

TEST(ReorderPageCommandTest, Table) {
    const DesignDocument tree = treeFixture();
    DesignDocument unlistedPage = tree;
    // Adds a page-type node under the key "p4" without adding "p4" to `pages`. Being a page by
    // type is not enough: the command needs a place in the list to move from.
    unlistedPage.nodesById.insertOrAssign(NodeID("p4"), nodeIn(tree, "p3"));
    DesignDocument repeated = tree;
    // "p1" stands at 0 and 2. A move that removed a single entry would leave the page listed
    // twice.
    repeated.pages = idsOf({"p1", "p2", "p1", "p3"});
    const auto reorder = [](const char* id, std::int64_t index) {
        return ReorderPageCommand(NodeID(id), index);
    };

    // As with nodes, the index counts after removal: p1 to 2 turns [p2, p3] into [p2, p3, p1], and
    // 3 is refused for three pages. The last row pairs a missing page with index -1 and expects
    // nodeNotFound, so the node is checked before the index.
    const std::vector<CommandCase> rows{
        succeeds(reorderPage, "p1 to 2", tree, reorder("p1", 2), pagesBecome({"p2", "p3", "p1"})),
        succeeds(reorderPage, "p3 to 0", tree, reorder("p3", 0), pagesBecome({"p3", "p1", "p2"})),
        // Four places counted, two left after both entries go: the page goes last.
        succeeds(reorderPage, "a repeated page is kept once", repeated, reorder("p1", 3),
                 pagesBecome({"p2", "p3", "p1"}), false),
        refused(reorderPage, "index 3", tree, reorder("p1", 3), CommandError::invalidIndex(3)),
        refused(reorderPage, "index -1", tree, reorder("p1", -1), CommandError::invalidIndex(-1)),
        refused(reorderPage, "a frame", tree, reorder("A", 0), CommandError::invalidNodeType(NodeID("A")),
                "Node 'A' cannot be used for this command."),
        refused(reorderPage, "a page missing from pages", unlistedPage, reorder("p4", 0),
                CommandError::invalidNodeType(NodeID("p4"))),
        refused(reorderPage, "missing", tree, reorder("ghost", -1),
                CommandError::nodeNotFound(NodeID("ghost"))),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

TEST(ReparentNodeCommandTest, Table) {
    const DesignDocument tree = treeFixture();
    const auto reparent = [](const char* id, const char* target, std::int64_t index) {
        return ReparentNodeCommand(NodeID(id), NodeID(target), index);
    };
    // Makes "y" its own parent: A keeps [x], y lists itself and names itself. `moved` returns a
    // function, hence the second pair of parentheses that runs it at once.
    const auto selfParented = [](DesignDocument& document) { moved("y", "A", {"x"}, "y", {"y"})(document); };
    DesignDocument intoItself = tree;
    // Gives the closing check's input in advance, so that the expected error can be taken from
    // integrityErrorOf.
    selfParented(intoItself);
    DesignDocument deepChain = test_support::deep(50);
    // The leaf starts directly under the page, outside the chain, so moving it to the bottom makes
    // no cycle. A refusal could come only from a bound on the walk that is too tight.
    test_support::attach(deepChain, NodeID("page-1"), test_support::makeNode("leaf", NodeType::rect));

    // The index counts the target's children without the moved node. B holds [u, v], so x may go
    // to 0, 1 or 2; "row" holds three, but "a" is one of them, so 2 is the last place and 3 is
    // refused. A child or grandchild as target is stopped in validation, whereas the node itself
    // as target passes and fails in the closing check. In the missing-target row the moved node is
    // a page and still parentNotFound is expected, so the target is looked up before the page
    // rule.
    const std::vector<CommandCase> rows{
        succeeds(reparentNode, "appends at the count", tree, reparent("x", "B", 2),
                 becomes(moved("x", "A", {"y"}, "B", {"u", "v", "x"}))),
        succeeds(reparentNode, "first", tree, reparent("x", "B", 0),
                 becomes(moved("x", "A", {"y"}, "B", {"x", "u", "v"}))),
        succeeds(reparentNode, "within the same parent to the last place", tree, reparent("a", "row", 2),
                 childrenBecome("row", {"b", "c", "a"})),
        succeeds(reparentNode, "into a page", tree, reparent("a", "p2", 0),
                 becomes(moved("a", "row", {"b", "c"}, "p2", {"a"}))),
        succeeds(reparentNode, "a locked node", tree, reparent("v", "A", 1),
                 becomes(moved("v", "B", {"u"}, "A", {"x", "v", "y"}))),
        // The walk up from column-49 takes 50 steps to reach the page; the cycle bound must allow them.
        succeeds(reparentNode, "into the bottom of a deep chain", deepChain, reparent("leaf", "column-49", 1),
                 becomes(moved("leaf", "page-1", {"column-0"}, "column-49", {"text-50", "leaf"}))),
        refused(reparentNode, "past the count", tree, reparent("x", "B", 3), CommandError::invalidIndex(3)),
        refused(reparentNode, "the count within the same parent", tree, reparent("a", "row", 3),
                CommandError::invalidIndex(3)),
        refused(reparentNode, "negative", tree, reparent("x", "B", -1), CommandError::invalidIndex(-1)),
        refused(reparentNode, "a page", tree, reparent("p2", "A", 0),
                CommandError::invalidNodeType(NodeID("p2"))),
        refused(reparentNode, "into a text", tree, reparent("x", "label", 0),
                CommandError::invalidParent(NodeID("label")),
                "Node 'label' cannot be used as a parent for this command."),
        refused(reparentNode, "into a child", tree, reparent("x", "x-child", 0),
                CommandError::invalidParent(NodeID("x-child"))),
        refused(reparentNode, "into a grandchild", tree, reparent("x", "x-grand", 0),
                CommandError::invalidParent(NodeID("x-grand"))),
        refused(reparentNode, "missing target", tree, reparent("p2", "ghost", 0),
                CommandError::parentNotFound(NodeID("ghost"))),
        refused(reparentNode, "missing node", tree, reparent("ghost", "nowhere", 0),
                CommandError::nodeNotFound(NodeID("ghost"))),
        // The walk up from loop-1 never reaches a page; it must still end, with a refusal.
        refused(reparentNode, "a parent cycle outside any page", withParentCycle(tree),
                reparent("a", "loop-1", 0), CommandError::invalidParent(NodeID("loop-1"))),
        refusedInApply(reparentNode, "into itself fails the closing check", tree, reparent("y", "y", 0),
                       integrityErrorOf(intoItself), becomes(selfParented)),
        refused(reparentNode, "into itself past its own children", tree, reparent("y", "y", 1),
                CommandError::invalidIndex(1)),
        refusedInApply(reparentNode, "a node without parent", withOrphan(tree, std::nullopt),
                       reparent("orphan", "A", 0), CommandError::invalidNodeType(NodeID("orphan"))),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

// An inverse is built from the document before the edit, so that document must still hold the old
// layout, index or parent. The rows made by `stale` lack one of these and expect an error text;
// the others inspect the inverse that results.
TEST(LayoutOrderingCommandsTest, InverseTable) {
    const DesignDocument tree = treeFixture();
    DesignDocument parentGone = tree;
    // "x" still names A as its parent, so its parentId is set but leads nowhere.
    parentGone.nodesById.erase(NodeID("A"));
    DesignDocument unlisted = tree;
    // A exists but does not list "x", so there is no old index to go back to.
    setChildren(unlisted, "A", {"y"});
    DesignDocument repeated = tree;
    // "a" stands at 1 and 3, and "p2" at 0 and 2 in `pages`, so the rows can tell the first place
    // from the last.
    setChildren(repeated, "row", {"b", "a", "c", "a"});
    repeated.pages = idsOf({"p2", "p1", "p2", "p3"});

    const auto stale = [&](std::string name, const DesignDocument& before, AnyEditorCommand command) {
        // The text must be built before `command` is moved into the case below; reading its label
        // afterwards would use a moved-from object.
        const std::string text =
            "Command '" + command.label() + "' can no longer be applied to the current document.";
        return InverseCase{
            .name = std::move(name), .before = before, .command = std::move(command), .staleText = text};
    };
    // The `fields` lambdas run inside this test, so the one that captures by reference can safely
    // read `tree`.
    const std::vector<InverseCase> rows{
        stale("layout of a missing node", tree, UpdateLayoutCommand(NodeID("ghost"), {})),
        stale("reorder under a missing parent", tree, ReorderNodeCommand(NodeID("a"), NodeID("ghost"), 0)),
        stale("reorder under a parent not listing the node", tree,
              ReorderNodeCommand(NodeID("a"), NodeID("column"), 0)),
        stale("siblings of a missing parent", tree, ReorderSiblingsCommand(NodeID("ghost"), {})),
        stale("a page missing from pages", tree, ReorderPageCommand(NodeID("A"), 0)),
        stale("reparent a missing node", tree, ReparentNodeCommand(NodeID("ghost"), NodeID("B"), 0)),
        stale("reparent a node without parent", tree, ReparentNodeCommand(NodeID("p1"), NodeID("B"), 0)),
        stale("reparent from a missing parent", parentGone, ReparentNodeCommand(NodeID("x"), NodeID("B"), 0)),
        stale("reparent from a parent not listing the node", unlisted,
              ReparentNodeCommand(NodeID("x"), NodeID("B"), 0)),
        {.name = "the old layout",
         .before = tree,
         .command = UpdateLayoutCommand(NodeID("u"), {}),
         .kind = typeid(UpdateLayoutCommand),
         .label = "Update layout",
         .fields =
             [&](const AnyEditorCommand& inverse) {
                 // The command carries a default layout while the inverse must carry the one
                 // stored in `before`; mixing up the two would make undo repeat the edit.
                 EXPECT_EQ(held<UpdateLayoutCommand>(inverse).nodeId, NodeID("u"));
                 EXPECT_EQ(held<UpdateLayoutCommand>(inverse).layout, nodeIn(tree, "u").authored.layout);
             }},
        {.name = "reorder back to the first place",
         .before = repeated,
         .command = ReorderNodeCommand(NodeID("a"), NodeID("row"), 0),
         .kind = typeid(ReorderNodeCommand),
         .label = "Reorder node",
         .fields =
             [](const AnyEditorCommand& inverse) {
                 EXPECT_EQ(held<ReorderNodeCommand>(inverse).parentId, NodeID("row"));
                 // In [b, a, c, a] the first "a" is at 1. An answer of 3 would mean the last entry
                 // was taken, and 0 that the command's own target was copied.
                 EXPECT_EQ(held<ReorderNodeCommand>(inverse).toIndex, 1);
             }},
        {.name = "page back to its first place",
         .before = repeated,
         .command = ReorderPageCommand(NodeID("p2"), 2),
         .kind = typeid(ReorderPageCommand),
         .label = "Reorder page",
         .fields =
             [](const AnyEditorCommand& inverse) {
                 // "p2" moves to 2, and its first entry in [p2, p1, p2, p3] is at 0, so undo goes
                 // back to 0.
                 EXPECT_EQ(held<ReorderPageCommand>(inverse).toIndex, 0);
             }},
        {.name = "back under the old parent",
         .before = repeated,
         .command = ReparentNodeCommand(NodeID("a"), NodeID("B"), 0),
         .kind = typeid(ReparentNodeCommand),
         .label = "Reparent node",
         .fields =
             [](const AnyEditorCommand& inverse) {
                 // The target of the inverse is the parent the node came from, "row", not B. The
                 // index below belongs to that old parent's list, where "a" first stands at 1.
                 EXPECT_EQ(held<ReparentNodeCommand>(inverse).toParentId, NodeID("row"));
                 EXPECT_EQ(held<ReparentNodeCommand>(inverse).index, 1);
             }},
    };
    for (const InverseCase& row : rows) {
        runInverseCase(row);
    }
}

} // namespace
} // namespace zentik
