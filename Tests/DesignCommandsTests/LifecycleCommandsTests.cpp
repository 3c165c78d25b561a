/*
 * Checks the commands that create, delete, duplicate or replace parts of a document. The tables
 * hand a start document and a command to runCase, which compares the result, the error and the
 * inverse with the row; the last tests send transactions through a CommandBus to see how commands
 * build on each other and how undo behaves. Creating is undone by a delete, while the other
 * commands are undone by putting a whole earlier document back. The helpers at the top prepare one
 * valid replacement, one broken document and one with finished duplicates, and both tables and bus
 * tests draw on them.
 */
#include "CommandTesting.hpp"
#include "DesignCommands/CommandBus.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "TreeCommandFixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;
using test_support::makeNode;

DesignNode namedRect(const std::string& id, const std::string& name) {
    // The name is set apart from the id because the create command builds its label from it: a
    // node named "Box" gives "Create Box" whatever its id is.
    DesignNode node = makeNode(id, NodeType::rect);
    node.name = name;
    return node;
}

// A valid document that is not the fixture: its first page keeps only an empty frame.
DesignDocument soundReplacement() {
    DesignDocument document = DesignDocument::empty("0.1");
    // The page has to be in the document before the frame, since attach names "page-9" as the
    // parent.
    test_support::addRootPage(document, test_support::makePage("page-9"));
    test_support::attach(document, NodeID("page-9"), makeNode("frame-9", NodeType::frame));
    return document;
}

// Lists a child that does not exist.
DesignDocument brokenDocument() {
    // Starts from the sound document so that the missing child is its one fault and
    // integrityErrorOf has a single thing to report.
    DesignDocument document = soundReplacement();
    document.nodesById.update(NodeID("frame-9"),
                              [](DesignNode& node) { node.children.push_back(NodeID("ghost")); });
    return document;
}

// The fixture plus copies of text-1 and rect-1 appended to row-1, as the editor prepares a duplicate.
DesignDocument withDuplicates() {
    DesignDocument document = commandFixture();
    for (const char* source : {"text-1", "rect-1"}) {
        // The node is copied by value, so giving it a new id below leaves the original in the
        // document alone.
        DesignNode copy = nodeIn(document, source);
        // Without an id of its own the copy would clash with its source; text-1 becomes
        // text-1-copy.
        copy.id = NodeID(std::string(source) + "-copy");
        test_support::attach(document, NodeID("row-1"), copy);
    }
    return document;
}

TEST(CreateNodeCommandTest, Table) {
    const DesignDocument fixture = commandFixture();
    // Builds a check for a new node's place. The child list is captured by value because the check
    // runs later, and the stated return type turns the lambda into an EditCheck.
    const auto createdUnder = [](const char* parent, Names children) -> EditCheck {
        return [parent, children](const DesignDocument&, const DesignDocument& after) {
            // Compares the whole list, so a sibling that was lost or changed places fails the row
            // as well.
            EXPECT_EQ(names(nodeIn(after, parent).children), children);
            // The fallback to an empty NodeID turns a missing parent into a failed comparison;
            // reading the optional directly would be undefined when it holds nothing.
            EXPECT_EQ(nodeIn(after, "new").parentId.value_or(NodeID()).rawValue(), parent);
            EXPECT_EQ(nodeIn(after, "new").name, "Box");
        };
    };
    // Placing this node under its parent is legitimate, so validation lets it pass. Its link to
    // "ghost" comes to light in the check made during apply.
    DesignNode listsMissingChild = namedRect("new", "Box");
    listsMissingChild.type = NodeType::frame;
    listsMissingChild.children = {NodeID("ghost")};
    DesignNode unnamed = namedRect("new", "");
    // A copied subtree: "new" lists "new-child", which names it as parent.
    DesignNode subtreeRoot = namedRect("new", "Box");
    // Turned from a rect into a frame so that it can hold a child.
    subtreeRoot.type = NodeType::frame;
    subtreeRoot.children = {NodeID("new-child")};
    DesignNode subtreeChild = namedRect("new-child", "Child");
    // The link has to exist in both directions: "new" lists the child and the child names "new".
    // The command takes descendants with the links they bring.
    subtreeChild.parentId = NodeID("new");
    // The same child naming another parent. "new" still lists it, so the two directions disagree
    // and the expected error is childParentMismatch.
    DesignNode strayChild = subtreeChild;
    strayChild.parentId = NodeID("frame-1");

    // Valid indexes run from 0 to the child count, and no index means append. "frame-1" is empty,
    // so 1 is already past the end, while "page-1" has two children, so 2 appends. Rows with two
    // faults fix the order of checks: a taken id comes before a missing parent, and an unsuitable
    // parent before both the page rule and the index. Two rows fail during apply and expect a
    // document equal to the one before, so the command has to take back the nodes it has already
    // inserted.
    const std::vector<CommandCase> rows{
        {.name = "index 0 in a parent without children",
         .before = fixture,
         .command = CreateNodeCommand(namedRect("new", "Box"), NodeID("frame-1"), 0),
         .label = "Create Box",
         .edit = createdUnder("frame-1", Names({"new"})),
         .inverseKind = typeid(DeleteNodeCommand),
         .inverseLabel = "Delete node"},
        {.name = "index inside the list",
         .before = fixture,
         .command = CreateNodeCommand(namedRect("new", "Box"), NodeID("row-1"), 1),
         .label = "Create Box",
         .edit =
             createdUnder("row-1", Names({"text-1", "new", "rect-1", "image-1", "button-1", "text-empty"})),
         .inverseKind = typeid(DeleteNodeCommand),
         .inverseLabel = "Delete node"},
        {.name = "index equal to the child count appends",
         .before = fixture,
         .command = CreateNodeCommand(namedRect("new", "Box"), NodeID("page-1"), 2),
         .label = "Create Box",
         .edit = createdUnder("page-1", Names({"row-1", "frame-1", "new"})),
         .inverseKind = typeid(DeleteNodeCommand),
         .inverseLabel = "Delete node"},
        {.name = "no index appends",
         .before = fixture,
         .command = CreateNodeCommand(namedRect("new", "Box"), NodeID("page-1")),
         .label = "Create Box",
         .edit = createdUnder("page-1", Names({"row-1", "frame-1", "new"})),
         .inverseKind = typeid(DeleteNodeCommand),
         .inverseLabel = "Delete node"},
        {.name = "an empty name keeps the label's trailing space",
         .before = fixture,
         .command = CreateNodeCommand(unnamed, NodeID("frame-1")),
         .label = "Create ",
         .edit = [](const DesignDocument&,
                    const DesignDocument& after) { EXPECT_EQ(nodeIn(after, "new").name, ""); },
         .inverseKind = typeid(DeleteNodeCommand),
         .inverseLabel = "Delete node"},
        {.name = "index past the end",
         .before = fixture,
         .command = CreateNodeCommand(namedRect("new", "Box"), NodeID("frame-1"), 1),
         .label = "Create Box",
         .error = CommandError::invalidIndex(1),
         .errorText = "Index '1' is outside the valid insertion range."},
        {.name = "negative index",
         .before = fixture,
         .command = CreateNodeCommand(namedRect("new", "Box"), NodeID("frame-1"), -1),
         .label = "Create Box",
         .error = CommandError::invalidIndex(-1),
         .errorText = "Index '-1' is outside the valid insertion range."},
        {.name = "a text as parent",
         .before = fixture,
         .command = CreateNodeCommand(namedRect("new", "Box"), NodeID("text-1")),
         .label = "Create Box",
         .error = CommandError::invalidParent(NodeID("text-1")),
         .errorText = "Node 'text-1' cannot be used as a parent for this command."},
        {.name = "a page-type node under a frame",
         .before = fixture,
         .command = CreateNodeCommand(makeNode("new-page", NodeType::page, "Page"), NodeID("frame-1")),
         .label = "Create Page",
         .error = CommandError::invalidNodeType(NodeID("new-page")),
         .errorText = "Node 'new-page' cannot be used for this command."},
        {.name = "the parent check comes before the page check",
         .before = fixture,
         .command = CreateNodeCommand(makeNode("new-page", NodeType::page, "Page"), NodeID("text-1"), 7),
         .label = "Create Page",
         .error = CommandError::invalidParent(NodeID("text-1"))},
        {.name = "a missing parent",
         .before = fixture,
         .command = CreateNodeCommand(namedRect("new", "Box"), NodeID("nowhere")),
         .label = "Create Box",
         .error = CommandError::parentNotFound(NodeID("nowhere")),
         .errorText = "Parent 'nowhere' does not exist."},
        {.name = "a taken id is reported before a missing parent",
         .before = fixture,
         .command = CreateNodeCommand(namedRect("rect-1", "Box"), NodeID("nowhere")),
         .label = "Create Box",
         .error = CommandError::nodeAlreadyExists(NodeID("rect-1")),
         .errorText = "Node 'rect-1' already exists."},
        {.name = "a node listing missing children is taken out again",
         .before = fixture,
         .command = CreateNodeCommand(listsMissingChild, NodeID("frame-1")),
         .label = "Create Box",
         .error = DesignDocumentError::childNotFound(NodeID("ghost")),
         .failsOnlyInApply = true,
         .leftOver = [](const DesignDocument& before,
                        const DesignDocument& left) { EXPECT_TRUE(sameDocument(left, before)); }},
        {.name = "a subtree with its descendants",
         .before = fixture,
         .command = CreateNodeCommand(subtreeRoot, NodeID("frame-1"), std::nullopt, {subtreeChild}),
         .label = "Create Box",
         .edit =
             [](const DesignDocument&, const DesignDocument& after) {
                 // The parent gains the root of the subtree alone; the descendant is reached
                 // through "new" and must not show up in this list.
                 EXPECT_EQ(names(nodeIn(after, "frame-1").children), Names({"new"}));
                 EXPECT_EQ(names(nodeIn(after, "new").children), Names({"new-child"}));
                 EXPECT_EQ(nodeIn(after, "new-child").parentId, NodeID("new"));
             },
         .inverseKind = typeid(DeleteNodeCommand),
         .inverseLabel = "Delete node"},
        {.name = "a descendant with a taken id",
         .before = fixture,
         .command =
             CreateNodeCommand(subtreeRoot, NodeID("frame-1"), std::nullopt, {namedRect("rect-1", "Box")}),
         .label = "Create Box",
         .error = CommandError::nodeAlreadyExists(NodeID("rect-1"))},
        {.name = "a descendant given twice",
         .before = fixture,
         .command =
             CreateNodeCommand(subtreeRoot, NodeID("frame-1"), std::nullopt, {subtreeChild, subtreeChild}),
         .label = "Create Box",
         .error = CommandError::nodeAlreadyExists(NodeID("new-child"))},
        {.name = "a page among the descendants",
         .before = fixture,
         .command = CreateNodeCommand(subtreeRoot, NodeID("frame-1"), std::nullopt,
                                      {makeNode("new-page", NodeType::page, "Page")}),
         .label = "Create Box",
         .error = CommandError::invalidNodeType(NodeID("new-page"))},
        {.name = "descendants whose links disagree are taken out again",
         .before = fixture,
         .command = CreateNodeCommand(subtreeRoot, NodeID("frame-1"), std::nullopt, {strayChild}),
         .label = "Create Box",
         .error = DesignDocumentError::childParentMismatch(NodeID("new-child"), NodeID("new")),
         .failsOnlyInApply = true,
         .leftOver = [](const DesignDocument& before,
                        const DesignDocument& left) { EXPECT_TRUE(sameDocument(left, before)); }},
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

TEST(DeleteNodeCommandTest, Table) {
    const DesignDocument fixture = commandFixture();
    // The inverse is a ReplaceDocumentCommand because a deletion can take many nodes, their places
    // and their comments with it, more than a single create command carries.
    const std::vector<CommandCase> rows{
        {.name = "a page goes with its nodes and the comments anchored to them",
         .before = fixture,
         .command = DeleteNodeCommand(NodeID("page-2")),
         .label = "Delete node",
         .edit =
             [](const DesignDocument& before, const DesignDocument& after) {
                 EXPECT_EQ(names(after.pages), Names{"page-1"});
                 // The three are page-2, card-2 and text-2, named in the loop below. The count
                 // shows that no other node went with them.
                 EXPECT_EQ(after.nodesById.size(), before.nodesById.size() - 3);
                 for (const char* gone : {"page-2", "card-2", "text-2"}) {
                     EXPECT_FALSE(after.contains(NodeID(gone))) << gone;
                 }
                 // Looking up a comment that is gone gives a null pointer.
                 EXPECT_EQ(after.comments[CommentID("c-page2")], nullptr);
                 // One fewer comment in total, so those anchored elsewhere are kept.
                 EXPECT_EQ(after.comments.size(), before.comments.size() - 1);
             },
         .inverseKind = typeid(ReplaceDocumentCommand),
         .inverseLabel = "Restore deleted node"},
        {.name = "a leaf is unlinked from its parent",
         .before = fixture,
         .command = DeleteNodeCommand(NodeID("text-1")),
         .label = "Delete node",
         .edit =
             [](const DesignDocument&, const DesignDocument& after) {
                 // The remaining children keep their order; the gap left by text-1 simply closes.
                 EXPECT_EQ(names(nodeIn(after, "row-1").children),
                           (Names{"rect-1", "image-1", "button-1", "text-empty"}));
                 // Deleting a single leaf removes its comment too, as deleting a page does.
                 EXPECT_EQ(after.comments[CommentID("c-text")], nullptr);
             },
         .inverseKind = typeid(ReplaceDocumentCommand),
         .inverseLabel = "Restore deleted node"},
        {.name = "a missing node",
         .before = fixture,
         .command = DeleteNodeCommand(NodeID("ghost")),
         .label = "Delete node",
         .error = CommandError::nodeNotFound(NodeID("ghost")),
         .errorText = "Node 'ghost' does not exist."},
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

TEST(WholeDocumentCommandTest, Table) {
    const DesignDocument fixture = commandFixture();
    const DesignDocument replacement = soundReplacement();
    const DesignDocument broken = brokenDocument();
    const DesignDocument duplicated = withDuplicates();
    // Takes the finished document, unlike the `becomes` used in the layout tests, which takes a
    // change to make. For these commands the start document plays no part in the result.
    const auto becomes = [](DesignDocument expected) -> EditCheck {
        return [expected](const DesignDocument&, const DesignDocument& after) {
            EXPECT_TRUE(sameDocument(after, expected));
        };
    };
    // The document inside the command is checked, not the one it is applied to: a broken
    // replacement is refused, while a broken start document is accepted and replaced. Both
    // refusals come from validation, before anything is changed. The inverse label of a
    // replacement is "Undo " followed by the command's own label, whereas a duplicate has a fixed
    // one.
    const std::vector<CommandCase> rows{
        {.name = "replace",
         .before = fixture,
         .command = ReplaceDocumentCommand("Create slide page", replacement),
         .label = "Create slide page",
         .edit = becomes(replacement),
         .inverseKind = typeid(ReplaceDocumentCommand),
         .inverseLabel = "Undo Create slide page"},
        {.name = "replace ignores the document it is applied to",
         .before = broken,
         .command = ReplaceDocumentCommand("Repair", replacement),
         .label = "Repair",
         .edit = becomes(replacement),
         .inverseKind = typeid(ReplaceDocumentCommand),
         .inverseLabel = "Undo Repair",
         // Its inverse would bring the broken document back, which it refuses.
         .inverseRestores = false},
        {.name = "replace with a broken document",
         .before = fixture,
         .command = ReplaceDocumentCommand("Create slide page", broken),
         .label = "Create slide page",
         .error = integrityErrorOf(broken)},
        {.name = "duplicate",
         .before = fixture,
         .command = DuplicateNodeCommand(duplicated),
         .label = "Duplicate node",
         .edit = becomes(duplicated),
         .inverseKind = typeid(ReplaceDocumentCommand),
         .inverseLabel = "Undo duplicate node"},
        {.name = "duplicate with a broken document",
         .before = fixture,
         .command = DuplicateNodeCommand(broken),
         .label = "Duplicate node",
         .error = integrityErrorOf(broken)},
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

TEST(WholeDocumentCommandTest, InverseHoldsTheDocumentBefore) {
    const DesignDocument before = commandFixture();
    const DesignDocument after = soundReplacement();
    // `after` serves all three commands, though deleting page-2 would not lead to it. That works
    // because the inverse is expected to hold `before`, whatever came out.
    const AnyEditorCommand commands[] = {ReplaceDocumentCommand("Edit", after), DuplicateNodeCommand(after),
                                         DeleteNodeCommand(NodeID("page-2"))};
    for (const AnyEditorCommand& command : commands) {
        // Adds the command's label to a failure message, since one loop covers three commands.
        SCOPED_TRACE(command.label());
        // Asks the command directly for its inverse, without applying it first; the tables look at
        // the type and label, this test at the document inside.
        const AnyEditorCommand inverse = command.inverse(before, after);
        EXPECT_TRUE(sameDocument(held<ReplaceDocumentCommand>(inverse).replacement, before));
    }
}

TEST(WholeDocumentCommandTest, TransactionEndsWithTheReplacementAlone) {
    const DesignDocument duplicated = withDuplicates();
    // The bus starts from the same fixture from which withDuplicates made its copy.
    CommandBus bus(commandFixture());
    // The duplicate was prepared from a document without "new". Coming second, it replaces the
    // result of the first command, so a create placed before it in one transaction is lost.
    bus.dispatch(Transaction("Paste", {CreateNodeCommand(namedRect("new", "Box"), NodeID("frame-1")),
                                       DuplicateNodeCommand(duplicated)}));
    EXPECT_TRUE(sameDocument(bus.document(), duplicated));
    EXPECT_FALSE(bus.document().contains(NodeID("new")));
}

TEST(CreateNodeCommandTest, LaterCommandsOfATransactionSeeTheNewNode) {
    const DesignDocument before = commandFixture();
    CommandBus bus(before);
    // It has to be a frame, because the second command uses it as a parent.
    DesignNode card = makeNode("card", NodeType::frame);
    // "card" does not exist when the transaction starts. The second command can succeed only if it
    // is validated against the document the first one left, and not if both are checked up front.
    bus.dispatch(Transaction("Card", {CreateNodeCommand(card, NodeID("frame-1")),
                                      CreateNodeCommand(namedRect("inner", "Inner"), NodeID("card"), 0)}));
    EXPECT_EQ(names(nodeIn(bus.document(), "card").children), Names{"inner"});
    // A single undo takes back the whole transaction. The inner node has to go as well, or the
    // comparison below would find it.
    bus.undo();
    EXPECT_TRUE(sameDocument(bus.document(), before));
}

TEST(DeleteNodeCommandTest, UndoOnTheBusRestoresADeletedPage) {
    const DesignDocument before = commandFixture();
    CommandBus bus(before);
    bus.dispatch(Transaction("Remove slide", {DeleteNodeCommand(NodeID("page-2"))}));
    // Stops the test if nothing was deleted; otherwise the checks after the undo would hold for a
    // document that had not changed.
    ASSERT_FALSE(bus.document().contains(NodeID("text-2")));
    bus.undo();
    EXPECT_TRUE(sameDocument(bus.document(), before));
    // The comparison above covers the whole document; these two lines name what a partial restore
    // would lose first, the text of a nested node and the comment anchored on the page.
    EXPECT_EQ(nodeIn(bus.document(), "text-2").authored.text, "Two");
    EXPECT_NE(bus.document().comments[CommentID("c-page2")], nullptr);
}

} // namespace
} // namespace zentik
