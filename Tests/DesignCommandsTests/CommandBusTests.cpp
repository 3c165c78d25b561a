/*
 * Exercises CommandBus by dispatching, undoing and redoing transactions and comparing document,
 * stack counts and flags after the steps. The fixture keeps the starting document beside a bus
 * built from it, so results can be held against an untouched start. Failures are provoked with
 * commands that refuse validation, throw while applying or break the tree, and thrownBy hands the
 * error back as a value whose payload and text can be compared. The tests on sharing look at node
 * handles instead of node values, since equal copies would hide needless copying. The last tests
 * leave the bus aside and check that Transaction and AnyEditorCommand copy like plain values.
 */
#include "DesignCommands/CommandBus.hpp"
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "TestCommands.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;
using test_support::makeNode;

// The error a call throws, as `E`; fails the test when it throws nothing or something else.
template <class E> E thrownBy(const std::function<void()>& call) {
    // Catches E and types derived from it; another exception type leaves through this function to
    // the test framework. The return copies the error as an E, so a more derived part would be cut
    // off.
    try {
        call();
    } catch (const E& error) {
        return error;
    }
    ADD_FAILURE() << "expected an exception";
    // ADD_FAILURE records the failure but lets execution go on, and there is no E to return at
    // this point, so a throw is the way out.
    throw std::logic_error("nothing thrown");
}

// The expected flags are derived from the counts: with 1 and 0, canUndo must be true and canRedo
// false. The checks are non-fatal, so a wrong document does not hide a wrong count.
void expectSameState(const CommandBus& bus, const DesignDocument& document, std::size_t undoCount,
                     std::size_t redoCount) {
    EXPECT_EQ(bus.document(), document);
    EXPECT_EQ(bus.undoCount(), undoCount);
    EXPECT_EQ(bus.redoCount(), redoCount);
    EXPECT_EQ(bus.canUndo(), undoCount > 0);
    EXPECT_EQ(bus.canRedo(), redoCount > 0);
}

// Gives no index. The node is expected behind the children already there: inserting card into
// page-1 yields row-1, card.
InsertNodeCommand insertFrame(const std::string& id, const std::string& parent) {
    return InsertNodeCommand(makeNode(id, NodeType::frame), NodeID(parent));
}

// The framework builds a new fixture object for each test, so no undo history carries over from
// one test to the next.
class CommandBusTest : public ::testing::Test {
  protected:
    DesignDocument original = test_support::minimalValid();
    // Must stay declared after original: members are initialized in declaration order, and the bus
    // is built from that document.
    CommandBus bus{original};
};

TEST_F(CommandBusTest, NewBusHoldsItsDocumentWithEmptyStacks) {
    expectSameState(bus, original, 0, 0);
    // Undo and redo are each called twice, once to compare the value and once the text. That
    // relies on a refused call leaving the bus as it was, which the last check confirms.
    EXPECT_EQ(thrownBy<CommandError>([&] { bus.undo(); }), CommandError::nothingToUndo());
    EXPECT_STREQ(thrownBy<CommandError>([&] { bus.undo(); }).what(), "There is no transaction to undo.");
    EXPECT_EQ(thrownBy<CommandError>([&] { bus.redo(); }), CommandError::nothingToRedo());
    EXPECT_STREQ(thrownBy<CommandError>([&] { bus.redo(); }).what(), "There is no transaction to redo.");
    expectSameState(bus, original, 0, 0);
}

TEST_F(CommandBusTest, LaterCommandSeesWhatAnEarlierOneCreated) {
    // inner names card as its parent, and card exists only after the first command has run. The
    // dispatch can succeed only if the second command is validated against the result of the
    // first.
    bus.dispatch(Transaction("Add card", {insertFrame("card", "page-1"), insertFrame("inner", "card")}));

    // Passing the bus its own document makes this a check of stacks and flags; two commands in one
    // transaction count as one undo entry. The tree itself is checked by the lookups that follow.
    expectSameState(bus, bus.document(), 1, 0);
    const DesignNode* inner = bus.document().find(NodeID("inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->parentId, NodeID("card"));
    EXPECT_EQ(bus.document().find(NodeID("card"))->children, std::vector<NodeID>{NodeID("inner")});
    EXPECT_EQ(bus.document().find(NodeID("page-1"))->children,
              (std::vector<NodeID>{NodeID("row-1"), NodeID("card")}));
}

TEST_F(CommandBusTest, RunsEachCommandsValidateThenApplyInListOrder) {
    std::vector<std::string> log;
    // Both spies write to one log through a pointer, so entries arrive here even if the bus runs
    // copies of them. Validating both commands before applying either would put b.validate ahead
    // of a.apply and fail the comparison.
    bus.dispatch(Transaction("Both", {SpyCommand(&log, "a"), SpyCommand(&log, "b")}));
    EXPECT_EQ(log, (std::vector<std::string>{"a.validate", "a.apply", "b.validate", "b.apply"}));

    log.clear();
    // A bare command is asked for its label first. That entry is missing from the log above, where
    // the transaction brought its own label.
    bus.dispatch(SpyCommand(&log, "single"));
    EXPECT_EQ(log, (std::vector<std::string>{"single.label", "single.validate", "single.apply"}));
    EXPECT_EQ(bus.undoCount(), 2U);
}

// Every way a dispatch can fail leaves document and stacks exactly as they were.
TEST_F(CommandBusTest, FailedDispatchChangesNothingAndPassesTheErrorOn) {
    // One entry on each stack, so a failure that touched either would show.
    bus.dispatch(insertFrame("a", "page-1"));
    bus.dispatch(insertFrame("b", "page-1"));
    // Leaves a applied with its entry on the undo stack, and b on the redo stack: the counts 1 and
    // 1 expected after each failure below.
    bus.undo();
    const DesignDocument current = bus.document();
    // Built by applying the insert straight to a copy, so the redo at the end is compared with a
    // document that did not come out of the bus.
    const DesignDocument afterB = [&] {
        DesignDocument document = current;
        InsertNodeCommand(makeNode("b", NodeType::frame), NodeID("page-1")).apply(document);
        return document;
    }();

    // Second command's validation fails.
    EXPECT_EQ(thrownBy<CommandError>([&] {
                  // c is acceptable by itself and d is refused after it, so an early commit would
                  // show as an extra node c.
                  bus.dispatch(Transaction("Two", {insertFrame("c", "page-1"), insertFrame("d", "missing")}));
              }),
              CommandError::parentNotFound(NodeID("missing")));
    expectSameState(bus, current, 1, 1);

    // A command that writes the working copy, then fails: the write must not leak out.
    EXPECT_EQ(thrownBy<CommandError>([&] {
                  bus.dispatch(Transaction(
                      "Two", {insertFrame("c", "page-1"),
                              RenameNodeTestCommand(NodeID("row-1"), "x", CommandError::invalidIndex(-1))}));
              }),
              CommandError::invalidIndex(-1));
    expectSameState(bus, current, 1, 1);
    // The state check above compares values. The shared handles must match as well, which shows
    // that row-1 is still the same stored node and not an equal one written back.
    EXPECT_EQ(bus.document().nodesById.findShared(NodeID("row-1")),
              current.nodesById.findShared(NodeID("row-1")));

    // An error of a type the bus knows nothing about, with its value.
    EXPECT_EQ(thrownBy<ForeignFailure>([&] { bus.dispatch(ThrowForeignCommand(42)); }).code, 42);
    expectSameState(bus, current, 1, 1);

    // An empty transaction keeps the redo entry.
    EXPECT_EQ(thrownBy<CommandError>([&] { bus.dispatch(Transaction("Empty", {})); }),
              CommandError::emptyTransaction());
    expectSameState(bus, current, 1, 1);

    // Undo and redo behave as if none of the failures had happened.
    bus.redo();
    expectSameState(bus, afterB, 2, 0);
    bus.undo();
    bus.undo();
    expectSameState(bus, original, 0, 2);
}

TEST_F(CommandBusTest, IntegrityFailureReportsTheDocumentErrorAndCommitsNothing) {
    DesignDocument broken = original;
    ListMissingChildCommand(NodeID("row-1"), NodeID("ghost")).apply(broken);
    // The expected error comes from running the full tree check on a copy broken by hand, so its
    // text need not be spelled out here.
    const auto expected = thrownBy<DesignDocumentError>([&] { broken.validateTreeIntegrity(); });

    const auto error = thrownBy<DesignDocumentError>([&] {
        // The insert gives the refused transaction a write that must vanish. It must not influence
        // the error either, because the expected one was produced without c.
        bus.dispatch(Transaction("Break", {insertFrame("c", "page-1"),
                                           ListMissingChildCommand(NodeID("row-1"), NodeID("ghost"))}));
    });
    EXPECT_EQ(error, expected);
    EXPECT_STREQ(error.what(), expected.what());
    expectSameState(bus, original, 0, 0);
}

// A bus over a proven document checks only what each transaction changed; a transaction that breaks the tree
// is refused with the error a bus over the same document without the proof reports, and nothing is kept.
TEST_F(CommandBusTest, BreakingTransactionIsRefusedAlikeWithAndWithoutTheProof) {
    DesignDocument proven = original;
    proven.validateTreeIntegrity();
    // Stops the test if the proof does not hold, since both buses would then start without one and
    // the comparison would say nothing.
    ASSERT_TRUE(proven.integrityProof.holds());
    // The command takes a whole set of layout properties, so the present ones are copied and a
    // single constraint is changed.
    LayoutProperties pinnedRight = original.find(NodeID("rect-1"))->authored.layout;
    pinnedRight.constraints.horizontal = HorizontalConstraint::right;
    // The last two rows insert a node before the breaking command, so more than one node has
    // changed. In the third row the break sits on that new node a, so a check limited to changes
    // has to cover nodes the transaction created, not just existing ones.
    const std::vector<std::pair<std::string, Transaction>> rows = {
        {"node moved into itself",
         Transaction("Move", {ReparentNodeCommand(NodeID("row-1"), NodeID("row-1"), 0)})},
        {"in-flow row child pinned right",
         Transaction("Pin",
                     {insertFrame("a", "page-1"), UpdateLayoutCommand(NodeID("rect-1"), pinnedRight)})},
        {"missing child listed",
         Transaction("Break",
                     {insertFrame("a", "row-1"), ListMissingChildCommand(NodeID("a"), NodeID("ghost"))})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        const Transaction& transaction = row.second;
        DesignDocument unproven = original;
        // Dropped explicitly, so this side does not depend on whether the fixture document came
        // with a proof.
        unproven.integrityProof.clear();
        CommandBus unprovenBus(unproven);
        const auto expected = thrownBy<DesignDocumentError>([&] { unprovenBus.dispatch(transaction); });
        // New buses for each row keep the rows independent and let the final check expect empty
        // stacks.
        CommandBus provenBus(proven);
        const auto error = thrownBy<DesignDocumentError>([&] { provenBus.dispatch(transaction); });
        EXPECT_EQ(error, expected);
        EXPECT_STREQ(error.what(), expected.what());
        expectSameState(provenBus, original, 0, 0);
    }
}

TEST_F(CommandBusTest, OnlyASuccessfulDispatchClearsRedo) {
    bus.dispatch(insertFrame("a", "page-1"));
    bus.undo();
    ASSERT_TRUE(bus.canRedo());

    // The three refusals stand for different stages: a command's own check, a transaction without
    // commands, and a result whose tree is broken. Redo must survive each.
    EXPECT_THROW(bus.dispatch(insertFrame("b", "missing")), CommandError);
    EXPECT_THROW(bus.dispatch(Transaction("Empty", {})), CommandError);
    EXPECT_THROW(bus.dispatch(ListMissingChildCommand(NodeID("row-1"), NodeID("ghost"))),
                 DesignDocumentError);
    EXPECT_TRUE(bus.canRedo());

    bus.dispatch(insertFrame("b", "page-1"));
    EXPECT_FALSE(bus.canRedo());
    // One and not two: the entry for a left the undo stack when it was undone, and this dispatch
    // then dropped it from the redo stack.
    EXPECT_EQ(bus.undoCount(), 1U);
}

TEST_F(CommandBusTest, TransactionThatChangesNothingIsStillRecorded) {
    bus.dispatch(insertFrame("a", "page-1"));
    bus.undo();

    // Counts as a successful dispatch, so it takes a place on the undo stack and clears the redo
    // entry for a: 1 and 0. Undoing it moves that entry to redo while the document stays equal.
    bus.dispatch(Transaction("Nothing twice", {NoOpCommand(), NoOpCommand()}));
    expectSameState(bus, original, 1, 0);
    bus.undo();
    expectSameState(bus, original, 0, 1);
}

TEST_F(CommandBusTest, UndoAndRedoRestoreTheSnapshots) {
    bus.dispatch(insertFrame("a", "page-1"));
    const DesignDocument afterA = bus.document();
    // Both renames form one transaction, so a single undo must take back the two together.
    bus.dispatch(Transaction("Rename", {RenameNodeTestCommand(NodeID("a"), "First"),
                                        RenameNodeTestCommand(NodeID("text-1"), "Title")}));
    const DesignDocument afterRename = bus.document();
    // If the two states were equal, the checks below could not tell which snapshot was restored.
    ASSERT_NE(afterA, afterRename);

    bus.undo();
    expectSameState(bus, afterA, 1, 1);
    bus.undo();
    expectSameState(bus, original, 0, 2);
    bus.redo();
    expectSameState(bus, afterA, 1, 1);
    bus.redo();
    expectSameState(bus, afterRename, 2, 0);
    EXPECT_THROW(bus.redo(), CommandError);

    // A snapshot is restored as stored: the nodes are the very ones the bus started with.
    bus.undo();
    bus.undo();
    for (const auto& entry : original.nodesById) {
        EXPECT_EQ(bus.document().nodesById.findShared(entry.key), entry.value) << entry.key.rawValue();
    }
}

TEST_F(CommandBusTest, TargetsAreTheDocumentsUndoAndRedoWouldRestore) {
    EXPECT_EQ(bus.undoTarget(), nullptr);
    EXPECT_EQ(bus.redoTarget(), nullptr);
    bus.dispatch(insertFrame("a", "page-1"));
    const DesignDocument afterA = bus.document();

    // The targets are pointers that are null when there is nothing to go back or forward to, so
    // this fatal check has to come before the dereference.
    ASSERT_NE(bus.undoTarget(), nullptr);
    EXPECT_EQ(*bus.undoTarget(), original);
    EXPECT_EQ(bus.redoTarget(), nullptr);
    bus.undo();
    EXPECT_EQ(bus.undoTarget(), nullptr);
    ASSERT_NE(bus.redoTarget(), nullptr);
    EXPECT_EQ(*bus.redoTarget(), afterA);
}

TEST(CommandBusSharingTest, SnapshotsShareEveryNodeTheTransactionDidNotTouch) {
    const DesignDocument original = test_support::balanced();
    // The test works with whichever node comes first in the table, so it needs no particular id.
    const NodeID edited = original.nodesById.begin()->key;

    CommandBus bus(original);
    bus.dispatch(RenameNodeTestCommand(edited, "Renamed"));
    const DesignDocument after = bus.document();

    ASSERT_EQ(after.nodesById.size(), original.nodesById.size());
    std::size_t shared = 0;
    for (const auto& entry : original.nodesById) {
        const auto now = after.nodesById.findShared(entry.key);
        if (entry.key == edited) {
            // The rename must store a new node. Writing into the shared one would also change the
            // name in the original document and in the undo snapshot.
            EXPECT_NE(now, entry.value);
            EXPECT_EQ(now->name, "Renamed");
        } else {
            shared += now == entry.value ? 1 : 0;
        }
    }
    EXPECT_EQ(shared, original.nodesById.size() - 1);
    // One renamed node touches one shard of the table, so with n shards at least n - 1 must still
    // be shared.
    EXPECT_GE(after.nodesById.sharedShardCount(original.nodesById), NodeTable::shardCount - 1);

    // The stored snapshots share with the documents they came from.
    bus.undo();
    // Comparing a table with itself gives the count for complete sharing, and the restored table
    // has to reach the same number.
    EXPECT_EQ(bus.document().nodesById.sharedShardCount(original.nodesById),
              original.nodesById.sharedShardCount(original.nodesById));
    bus.redo();
    // Redo has to bring back the stored node. Running the rename again would give an equal node
    // under a different handle.
    EXPECT_EQ(bus.document().nodesById.findShared(edited), after.nodesById.findShared(edited));
}

TEST(TransactionTest, CopiesOwnTheirCommands) {
    const Transaction first("Rename", {RenameNodeTestCommand(NodeID("a"), "One")});
    Transaction second = first;
    second.label = "Changed";
    // Writes through the typed pointer into the copy's command. The label is built from the name,
    // so a command shared by both transactions would make the first one read "Rename to Two" as
    // well.
    second.commands.front().as<RenameNodeTestCommand>()->name = "Two";

    EXPECT_EQ(first.label, "Rename");
    EXPECT_EQ(first.commands.front().label(), "Rename to One");
    EXPECT_EQ(second.commands.front().label(), "Rename to Two");
}

TEST(AnyEditorCommandTest, CopyClonesTheConcreteCommand) {
    const AnyEditorCommand original = RenameNodeTestCommand(NodeID("text-1"), "Copy");
    AnyEditorCommand copy = original;
    ASSERT_NE(copy.as<RenameNodeTestCommand>(), nullptr);
    // Different addresses show that the copy holds its own command; asking for a type that is not
    // held gives null.
    EXPECT_NE(copy.as<RenameNodeTestCommand>(), original.as<RenameNodeTestCommand>());
    EXPECT_EQ(copy.as<InsertNodeCommand>(), nullptr);

    // Held through a reference to the interface, the command keeps its concrete type.
    const EditorCommand& viaInterface = *original;
    const AnyEditorCommand fromInterface = viaInterface;
    ASSERT_NE(fromInterface.as<RenameNodeTestCommand>(), nullptr);
    EXPECT_EQ(fromInterface.label(), "Rename to Copy");

    // Assignment replaces the held command even when the concrete type differs, here from rename
    // to no-op and back.
    copy = AnyEditorCommand(NoOpCommand());
    EXPECT_EQ(copy.label(), "Nothing");
    copy = original;
    EXPECT_EQ(copy.label(), "Rename to Copy");
    // A null pointer is refused at construction, so the forwarding calls need not expect a missing
    // command.
    EXPECT_THROW(AnyEditorCommand(std::unique_ptr<EditorCommand>()), std::invalid_argument);
}

TEST(AnyEditorCommandTest, ForwardsTheOperations) {
    const AnyEditorCommand command = RenameNodeTestCommand(NodeID("text-1"), "Greeting");
    DesignDocument document = test_support::minimalValid();
    const DesignDocument before = document;

    command.validate(document);
    command.apply(document);
    EXPECT_EQ(document.find(NodeID("text-1"))->name, "Greeting");

    // The inverse gets the documents from before and after the edit; the old name can come only
    // from the first, because the second already says "Greeting".
    const AnyEditorCommand inverse = command.inverse(before, document);
    ASSERT_NE(inverse.as<RenameNodeTestCommand>(), nullptr);
    inverse.apply(document);
    EXPECT_EQ(document, before);

    const DesignDocument empty = DesignDocument::empty("0.1");
    EXPECT_EQ(thrownBy<CommandError>([&] { command.validate(empty); }),
              CommandError::nodeNotFound(NodeID("text-1")));
    // Now the document from before lacks the node, so there is no old name to return to and the
    // command reports itself stale.
    EXPECT_EQ(thrownBy<CommandError>([&] { (void)command.inverse(empty, document); }),
              CommandError::staleCommand("Rename to Greeting"));
}

} // namespace
} // namespace zentik
