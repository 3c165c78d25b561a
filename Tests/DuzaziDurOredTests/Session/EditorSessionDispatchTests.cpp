/*
 * Checks how an edit travels through the session: a command changes the document, a step goes into
 * the undo history, and with an open workspace the whole project is written at once. Document
 * steps live in the command bus, while components, prototype flows and animations each have an
 * undo and a redo stack of their own, and undo and redo have to pick the right one by age. Other
 * tests cover saves that fail or would overwrite another program's file, where the edit must stay
 * in memory, marked as unsaved. Workspace files are dated knownInstant beforehand, so a write
 * shows as a changed date.
 */
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/NodePropertyCommands.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOredTests/EditorSessionEditingFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "Platform/Files.hpp"
#include "Support/EditorSessionTestAccess.hpp"
#include "Support/ExpectedError.hpp"
#include "Support/FolderSnapshot.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::HeardFields;
using test_support::readBytes;
using namespace std::chrono_literals;
using Access = EditorSessionTestAccess;

// Ignores order, repeats and other fields, for steps that may report more than the test names;
// where nothing else may be reported, the tests compare the whole list instead.
bool heardField(const std::vector<EditorSessionField>& fields, EditorSessionField field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// One side store as the undo tests drive it: an edit made as the editing operations make it (the store
// changes, the step is recorded) and whether the store shows that edit.
struct SideStoreKind {
    const char* name;
    std::function<void(EditorSession&)> edit;
    std::function<bool(const EditorSession&)> isEdited;
};

// Stores that differ from the empty ones and that a project with the three pages may hold.
ComponentStore dispatchTestComponents() {
    ComponentStore store;
    store.definitions.push_back(ComponentDefinition{
        .id = "card", .name = "Card", .rootNode = test_support::makeNode("r1", NodeType::rect, "Card")});
    return store;
}
PrototypeStore dispatchTestPrototypes() {
    return test_support::oneFlow("p1", {test_support::makeLink("l1", "r1", "p2")});
}
std::vector<DesignAnimation> dispatchTestAnimations() {
    return {test_support::makeAnimation("fade", "r1")};
}

// The order matters to the callers: back() is taken as the animations and index 1 as the prototype
// flows, and the test of recording equal values pairs its rows with these by index.
std::vector<SideStoreKind> sideStoreKinds() {
    return {
        {"components",
         [](EditorSession& session) {
             // Copied before the store changes, because the step needs both values: the old one
             // for undo and the new one for redo.
             const ComponentStore before = session.components();
             Access::setComponents(session, dispatchTestComponents());
             Access::recordComponentEdit(session, before, session.components());
         },
         [](const EditorSession& session) { return session.components() == dispatchTestComponents(); }},
        {"prototype flows",
         [](EditorSession& session) {
             const PrototypeStore before = session.prototypes();
             Access::setPrototypes(session, dispatchTestPrototypes());
             Access::recordPrototypeEdit(session, before, session.prototypes());
         },
         [](const EditorSession& session) { return session.prototypes() == dispatchTestPrototypes(); }},
        {"animations",
         [](EditorSession& session) {
             const std::vector<DesignAnimation> before = session.animations();
             Access::setAnimations(session, dispatchTestAnimations());
             Access::recordAnimationEdit(session, before, session.animations());
         },
         [](const EditorSession& session) { return session.animations() == dispatchTestAnimations(); }},
    };
}

class EditorSessionDispatchTest : public test_support::EditorSessionEditingFixture {
  protected:
    // The file on disk holds the session's content.
    static void expectWritten(const EditorSession& session) {
        const ZentikProject written = savedProject(session);
        EXPECT_EQ(written.document, session.document());
        EXPECT_EQ(written.animations, session.animations());
        EXPECT_EQ(written.prototypes, session.prototypes());
        EXPECT_EQ(written.components, session.components());
        EXPECT_FALSE(session.hasUnpersistedDocumentChanges());
    }
    // The active document's path taken by a folder, so that every write of it fails; dated as the file was,
    // so that it does not count as another program's change.
    static void blockDocument(const EditorSession& session) {
        std::filesystem::remove(documentURL(session));
        std::filesystem::create_directory(documentURL(session));
        // Has to come last, since creating the folder sets its date to now. The date matches a
        // file the session has not yet written itself, so the file must be blocked before the
        // first save.
        setModificationTime(documentURL(session), knownInstant());
    }
};

TEST_F(EditorSessionDispatchTest, WithoutAWorkspaceTheChangeIsAppliedAndNothingIsWritten) {
    std::unique_ptr<EditorSession> session = makeClockedSession();
    session->load(threePagesProject());
    // The metadata is compared too, because the update time is stamped as part of a save; with no
    // file to save to it must stay as loaded.
    const ZentikProjectMetadata metadata = Access::activeProjectMetadata(*session);
    const auto before = test_support::snapshotOf(sandbox_.path());

    session->renameNode(NodeID("r1"), "Renamed");

    EXPECT_EQ(nodeName(*session, "r1"), "Renamed");
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
    EXPECT_TRUE(session->canUndo());
    EXPECT_EQ(Access::undoLabel(*session), "Rename node");
    EXPECT_EQ(Access::activeProjectMetadata(*session), metadata);
    // The whole sandbox is compared, so a file written there under any name would show.
    EXPECT_EQ(test_support::snapshotOf(sandbox_.path()), before);
}

TEST_F(EditorSessionDispatchTest, InAWorkspaceTheStampedProjectIsWrittenAtOnce) {
    ZentikProject project = threePagesProject();
    // Set so that the write can be seen to drop it: an edited example is saved as an ordinary
    // project.
    project.example = ZentikExampleMetadata{.id = "welcome", .category = "Cards"};
    std::unique_ptr<EditorSession> session =
        openedIn(makeClockedSession(), datedWorkspaceHolding("w", std::move(project), "a.zentik"));
    HeardFields heard(*session);

    // Two commands in one transaction make one step, which carries the transaction's label and not
    // that of a single rename.
    session->dispatch(Transaction(
        "Rename both", {RenameNodeCommand(NodeID("r1"), "One"), RenameNodeCommand(NodeID("r2"), "Two")}));

    EXPECT_EQ(Access::undoLabel(*session), "Rename both");
    expectWritten(*session);
    const ZentikProject written = savedProject(*session);
    EXPECT_EQ(written.schemaVersion, "0.1");
    EXPECT_EQ(written.metadata.title, "Three pages");
    EXPECT_EQ(written.metadata.updatedAt, clockText);
    EXPECT_EQ(written.example, std::nullopt);
    // Searched in the raw text as well, since an empty decoded value alone does not show that the
    // key is missing from the file.
    EXPECT_EQ(readBytes(documentURL(*session)).find("\"example\""), std::string::npos);
    EXPECT_EQ(Access::activeProjectMetadata(*session), written.metadata);
    const std::optional<TimePoint> writtenDate = modificationTime(documentURL(*session));
    ASSERT_TRUE(writtenDate);
    // The file had knownInstant before, so a different date proves a write, and the state below
    // must have taken over the new date and file identity.
    EXPECT_NE(*writtenDate, knownInstant());
    EXPECT_EQ(session->activeDocumentFileState(),
              ZentikExternalDocumentState(documentURL(*session), writtenDate, std::nullopt, false,
                                          fileIdentity(documentURL(*session))));
    EXPECT_TRUE(heardField(heard.take(), EditorSessionField::activeProjectMetadata));

    // One step undoes both renames, and the undo is written too.
    session->undo();
    EXPECT_EQ(nodeName(*session, "r1"), "Rect one");
    EXPECT_EQ(nodeName(*session, "r2"), "Rect two");
    expectWritten(*session);
    // The session's own writes are never taken for another program's.
    EXPECT_FALSE(session->detectActiveDocumentExternalChange());
}

TEST_F(EditorSessionDispatchTest, ARefusedCommandOrTransactionChangesNothing) {
    struct Row {
        const char* name;
        std::function<void(EditorSession&)> dispatch;
        CommandError error;
        const char* text;
    };
    const Row rows[] = {
        {"missing node", [](EditorSession& session) { session.renameNode(NodeID("missing"), "Name"); },
         CommandError::nodeNotFound(NodeID("missing")), nullptr},
        {"blank name", [](EditorSession& session) { session.renameNode(NodeID("r1"), " \n"); },
         CommandError::invalidNodeType(NodeID("r1")), nullptr},
        {"empty transaction", [](EditorSession& session) { session.dispatch(Transaction("Nothing", {})); },
         CommandError::emptyTransaction(), "Transaction must contain at least one command."},
        {"transaction refused at its second command",
         [](EditorSession& session) {
             // The first rename is valid and the second is not, so applying the commands one by
             // one without taking them back would leave r1 named "One".
             session.dispatch(Transaction("Two", {RenameNodeCommand(NodeID("r1"), "One"),
                                                  RenameNodeCommand(NodeID("missing"), "Two")}));
         },
         CommandError::nodeNotFound(NodeID("missing")), nullptr},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<EditorSession> session = openedThreePages("refused-" + std::to_string(index++));
        // A history in both directions and an animation step, all of which must survive.
        session->renameNode(NodeID("r2"), "Renamed");
        session->renameNode(NodeID("r2"), "Renamed again");
        // Leaves one rename to undo and one to redo. An accepted command would empty the redo
        // side, so canRedo below shows that the refused one did not reach the history.
        session->undo();
        sideStoreKinds().back().edit(*session);
        // The renames and the undo were saved; the animation edit, recorded directly, neither
        // saves nor sets the flag.
        ASSERT_FALSE(session->hasUnpersistedDocumentChanges());
        const DesignDocument document = session->document();
        const std::string bytes = readBytes(documentURL(*session));
        const std::optional<TimePoint> date = modificationTime(documentURL(*session));
        const std::array<std::size_t, 6> stacks = Access::sideStackSizes(*session);
        HeardFields heard(*session);

        test_support::expectThrown([&] { row.dispatch(*session); }, row.error, row.text);

        EXPECT_EQ(session->document(), document);
        // The bus has a document of its own, which must not run ahead of the session's after a
        // refusal.
        EXPECT_EQ(Access::commandBus(*session).document(), document);
        EXPECT_EQ(Access::undoLabel(*session), "Rename node");
        EXPECT_TRUE(Access::commandBus(*session).canRedo());
        EXPECT_EQ(Access::sideStackSizes(*session), stacks);
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
        EXPECT_EQ(readBytes(documentURL(*session)), bytes);
        // A rewrite with equal content would leave the bytes alike and show up only here.
        EXPECT_EQ(modificationTime(documentURL(*session)), date);
        EXPECT_EQ(heard.take(), std::vector<EditorSessionField>{});
    }
}

TEST_F(EditorSessionDispatchTest, UndoTakesTheNewestStepWhicheverStoreHoldsIt) {
    int index = 0;
    for (const SideStoreKind& kind : sideStoreKinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<EditorSession> session = openedThreePages("order-" + std::to_string(index++));
        // The side step is older than the rename, so undo has to compare ages across the bus and
        // the side stack: first the rename goes back, then the side edit. Redo runs the other way,
        // side edit first.
        kind.edit(*session);
        session->renameNode(NodeID("r1"), "Renamed");

        session->undo();
        EXPECT_TRUE(kind.isEdited(*session));
        EXPECT_EQ(nodeName(*session, "r1"), "Rect one");
        expectWritten(*session);

        session->undo();
        EXPECT_FALSE(kind.isEdited(*session));
        expectWritten(*session);
        EXPECT_FALSE(session->canUndo());

        session->redo();
        EXPECT_TRUE(kind.isEdited(*session));
        EXPECT_EQ(nodeName(*session, "r1"), "Rect one");
        expectWritten(*session);

        session->redo();
        EXPECT_EQ(nodeName(*session, "r1"), "Renamed");
        expectWritten(*session);
        EXPECT_FALSE(session->canRedo());
        EXPECT_TRUE(session->canUndo());
    }
}

TEST_F(EditorSessionDispatchTest, SideStoreStepsAreUndoneNewestFirstAndRedoneInTurn) {
    std::unique_ptr<EditorSession> session = openedThreePages("w");
    const std::vector<SideStoreKind> kinds = sideStoreKinds();
    // Made animations first, components last.
    for (auto kind = kinds.rbegin(); kind != kinds.rend(); ++kind) {
        // The history, oldest first, is thus animations, prototype flows, components, the reverse
        // of the order in which edited() lists them.
        kind->edit(*session);
    }
    const auto edited = [&kinds, &session] {
        std::vector<bool> result;
        for (const SideStoreKind& kind : kinds) {
            result.push_back(kind.isEdited(*session));
        }
        return result;
    };

    session->undo();
    EXPECT_EQ(edited(), (std::vector<bool>{false, true, true}));
    session->undo();
    EXPECT_EQ(edited(), (std::vector<bool>{false, false, true}));
    session->undo();
    EXPECT_EQ(edited(), (std::vector<bool>{false, false, false}));
    // The step undone last comes back first.
    session->redo();
    EXPECT_EQ(edited(), (std::vector<bool>{false, false, true}));
}

TEST_F(EditorSessionDispatchTest, AnUndoneAnimationStepSurvivesADocumentEdit) {
    std::unique_ptr<EditorSession> session = openedThreePages("w");
    sideStoreKinds().back().edit(*session);
    session->undo();
    EXPECT_TRUE(session->animations().empty());

    // A new document step empties the redo steps of the bus but not those of the side stacks, so
    // the undone animation can still come back, on top of the rename and without undoing it.
    session->renameNode(NodeID("r1"), "Renamed");
    EXPECT_TRUE(session->canRedo());

    session->redo();
    EXPECT_EQ(session->animations(), dispatchTestAnimations());
    EXPECT_EQ(nodeName(*session, "r1"), "Renamed");
    expectWritten(*session);
    // The document edit emptied the bus's own redo steps.
    EXPECT_FALSE(session->canRedo());
    EXPECT_THROW(session->redo(), CommandError);
}

TEST_F(EditorSessionDispatchTest, NothingToUndoOrRedoFailsWithoutRefreshOrWrite) {
    struct Row {
        const char* name;
        // A pointer to a member function, so one loop body drives both steps; the call needs the
        // outer parentheses around (*session).*row.step.
        void (EditorSession::*step)();
        CommandError error;
        const char* text;
    };
    const Row rows[] = {
        {"undo", &EditorSession::undo, CommandError::nothingToUndo(), "There is no transaction to undo."},
        {"redo", &EditorSession::redo, CommandError::nothingToRedo(), "There is no transaction to redo."},
    };
    int index = 0;
    for (const Row& row : rows) {
        // Both values are tried because a failed step must leave the flag alone: a save would turn
        // true into false, and an early mark would turn false into true.
        for (const bool unsaved : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (unsaved ? " with unsaved edits" : ""));
            std::unique_ptr<EditorSession> session = openedThreePages("empty-" + std::to_string(index++));
            Access::setHasUnpersistedDocumentChanges(*session, unsaved);
            const std::string bytes = readBytes(documentURL(*session));
            HeardFields heard(*session);

            test_support::expectThrown([&] { ((*session).*row.step)(); }, row.error, row.text);

            EXPECT_EQ(session->hasUnpersistedDocumentChanges(), unsaved);
            EXPECT_EQ(readBytes(documentURL(*session)), bytes);
            EXPECT_EQ(modificationTime(documentURL(*session)), knownInstant());
            EXPECT_EQ(heard.take(), std::vector<EditorSessionField>{});
        }
    }
}

TEST_F(EditorSessionDispatchTest, AFailedAutosaveReachesTheCallerWithTheChangeApplied) {
    std::unique_ptr<EditorSession> session = openedThreePages("w");
    blockDocument(*session);

    try {
        session->renameNode(NodeID("r1"), "Renamed");
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        // The error comes from the folder at the path and not from a conflict with another
        // program, so the date set by blockDocument did its work.
        EXPECT_EQ(error.errorCase(), FileErrorKind::notRegular);
    }

    EXPECT_EQ(nodeName(*session, "r1"), "Renamed");
    EXPECT_EQ(Access::undoLabel(*session), "Rename node");
    EXPECT_TRUE(session->canUndo());
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
    // The stamp is taken before the write is tried, so it stays although the write failed; a
    // refusal because of another program's file leaves the metadata as it was.
    EXPECT_EQ(Access::activeProjectMetadata(*session).updatedAt, clockText);
    EXPECT_EQ(Access::activeProjectMetadata(*session).title, "Three pages");

    // Undo fails to write as well, after restoring the document.
    EXPECT_THROW(session->undo(), FileError);
    EXPECT_EQ(nodeName(*session, "r1"), "Rect one");
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());

    // Once the path is free again, the next change writes the whole project.
    std::filesystem::remove(documentURL(*session));
    session->redo();
    expectWritten(*session);
    EXPECT_EQ(nodeName(*session, "r1"), "Renamed");
}

TEST_F(EditorSessionDispatchTest, AFailedAutosaveOfASideStoreEditKeepsItFromAReload) {
    std::unique_ptr<EditorSession> session = openedThreePages("w");
    ASSERT_FALSE(session->hasUnpersistedDocumentChanges());
    blockDocument(*session);

    sideStoreKinds().back().edit(*session);
    // The edit was recorded without a save, so the save is asked for here; its failure must set
    // the flag, which is what stops the reload below.
    EXPECT_THROW(Access::persistActiveDocumentIfAvailable(*session), FileError);
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());

    // Another program then writes the file; reloading it would lose the animation.
    std::filesystem::remove(documentURL(*session));
    writeDocument(documentURL(*session), "agent");
    // The date differs from the known one, so the reload sees a change; false means that pending
    // edits may not be discarded, hence the error.
    setModificationTime(documentURL(*session), knownInstant() + 2s);
    test_support::expectThrown([&] { session->reloadActiveWorkspaceDocumentIfNeeded(false); },
                               ZentikWorkspaceError::localChangesPending());
    EXPECT_FALSE(session->animations().empty());
    EXPECT_EQ(firstPageOf(*session), "p1");
}

TEST_F(EditorSessionDispatchTest, AnotherProgramsNewerFileIsNeverWrittenOver) {
    struct Row {
        const char* name;
        std::function<void(const std::filesystem::path&)> change;
    };
    const auto rewrittenAt = [](std::chrono::nanoseconds offset) {
        return [offset](const std::filesystem::path& url) {
            writeDocument(url, "agent");
            setModificationTime(url, knownInstant() + offset);
        };
    };
    // A different date counts, not just a newer one: a file put back a second earlier is a
    // conflict as well, and so is one 900 microseconds later, which a comparison in whole
    // milliseconds could miss.
    const Row rows[] = {
        {"rewritten a second later", rewrittenAt(1s)},
        {"put back a second earlier", rewrittenAt(-1s)},
        {"rewritten within a millisecond", rewrittenAt(900us)},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<EditorSession> session = openedThreePages("conflict-" + std::to_string(index++));
        const ZentikProjectMetadata metadata = Access::activeProjectMetadata(*session);
        row.change(documentURL(*session));
        const std::string agentBytes = readBytes(documentURL(*session));
        const std::optional<TimePoint> agentDate = modificationTime(documentURL(*session));

        test_support::expectThrown([&] { session->renameNode(NodeID("r1"), "Renamed"); },
                                   ZentikWorkspaceError::localChangesPending());

        EXPECT_EQ(readBytes(documentURL(*session)), agentBytes);
        EXPECT_EQ(nodeName(*session, "r1"), "Renamed");
        EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
        // The rename is applied, but the save is refused before the project is stamped, so the
        // metadata keeps its old update time.
        EXPECT_EQ(Access::activeProjectMetadata(*session), metadata);
        ASSERT_TRUE(session->activeDocumentFileState());
        EXPECT_TRUE(session->activeDocumentFileState()->hasExternalChanges);
        EXPECT_EQ(session->activeDocumentFileState()->detectedModificationDate, agentDate);
        // The known date must stay at the session's last reading. Taking over the agent's date
        // would make the next save find no difference and write over the file.
        EXPECT_EQ(session->activeDocumentFileState()->lastKnownModificationDate, knownInstant());

        // Further edits are refused alike until the user decides.
        EXPECT_THROW(session->undo(), ZentikWorkspaceError);
        EXPECT_EQ(readBytes(documentURL(*session)), agentBytes);

        // Discarding reloads the agent's document; from then on the session writes again.
        EXPECT_TRUE(session->reloadActiveWorkspaceDocumentIfNeeded(true));
        EXPECT_EQ(firstPageOf(*session), "agent");
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
        // The agent's page is now in the session under the id "agent"; the save goes through
        // because the reload took over the date of the file.
        session->renameNode(NodeID("agent"), "Mine");
        expectWritten(*session);
    }
}

TEST_F(EditorSessionDispatchTest, AFileThatAppearedWhileNoneWasKnownIsNotWrittenOver) {
    std::unique_ptr<EditorSession> session = openedThreePages("w");
    std::filesystem::remove(documentURL(*session));
    // Makes the session note that there is no file, so the known date is empty; a file found later
    // is then another program's, although there is no date to compare.
    Access::snapshotActiveDocumentFile(*session);
    ASSERT_EQ(session->activeDocumentFileState()->lastKnownModificationDate, std::nullopt);
    writeDocument(documentURL(*session), "agent");
    const std::string agentBytes = readBytes(documentURL(*session));

    EXPECT_THROW(session->renameNode(NodeID("r1"), "Renamed"), ZentikWorkspaceError);
    EXPECT_EQ(readBytes(documentURL(*session)), agentBytes);
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
}

TEST_F(EditorSessionDispatchTest, ADeletedFileIsWrittenAgain) {
    std::unique_ptr<EditorSession> session = openedThreePages("w");
    // The opposite case: a date is known and the file is gone. There is no content to lose, so
    // this is no conflict and the save creates the file.
    std::filesystem::remove(documentURL(*session));

    session->renameNode(NodeID("r1"), "Renamed");

    expectWritten(*session);
    EXPECT_FALSE(session->activeDocumentFileState()->hasExternalChanges);
}

TEST_F(EditorSessionDispatchTest, AnExampleOpenedOverAWorkspaceDocumentIsNeverWrittenThere) {
    std::unique_ptr<EditorSession> session = openedThreePages("w", EditorSession::defaultExamplesRootURL());
    const std::filesystem::path root = session->workspace()->rootURL;
    const auto before = test_support::snapshotOf(root);

    session->openExample(CanonicalText("welcome-card"));
    const NodeID page = session->document().pages.front();
    // The example has no file in the workspace, so the edit is kept in memory and flagged; a save
    // there would replace the workspace document with the example.
    session->renameNode(page, "Edited example");

    EXPECT_EQ(nodeName(*session, page.rawValue().c_str()), "Edited example");
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
    EXPECT_EQ(test_support::snapshotOf(root), before);
}

TEST_F(EditorSessionDispatchTest, EveryPushAndPopOfASideStackIsReported) {
    struct Row {
        const char* name;
        std::function<void(EditorSession&)> push;
        EditorSessionField store;
        EditorSessionField undoStack;
        EditorSessionField redoStack;
    };
    // Snapshots whose `before` is the store as it is, so the undo restores an equal store.
    const Row rows[] = {
        {"components",
         [](EditorSession& session) {
             Access::pushComponentUndo(session, {session.components(), dispatchTestComponents()});
         },
         EditorSessionField::components, EditorSessionField::componentUndoStack,
         EditorSessionField::componentRedoStack},
        {"prototype flows",
         [](EditorSession& session) {
             Access::pushPrototypeUndo(session, {session.prototypes(), dispatchTestPrototypes()});
         },
         EditorSessionField::prototypes, EditorSessionField::prototypeUndoStack,
         EditorSessionField::prototypeRedoStack},
        {"animations",
         [](EditorSession& session) {
             Access::pushAnimationUndo(session, {session.animations(), dispatchTestAnimations()});
         },
         EditorSessionField::animations, EditorSessionField::animationUndoStack,
         EditorSessionField::animationRedoStack},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<EditorSession> session = makeClockedSession();
        session->load(threePagesProject());
        HeardFields heard(*session);
        // Pushing touches neither the store nor the redo stack, so one field is all that may be
        // heard.
        row.push(*session);
        EXPECT_EQ(heard.take(), std::vector<EditorSessionField>{row.undoStack});

        session->undo();
        std::vector<EditorSessionField> fields = heard.take();
        EXPECT_TRUE(heardField(fields, row.undoStack));
        EXPECT_TRUE(heardField(fields, row.redoStack));
        // Undo assigns a value equal to the present store, which is not reported, although the
        // step moves from the undo to the redo stack.
        EXPECT_FALSE(heardField(fields, row.store));

        session->redo();
        fields = heard.take();
        EXPECT_TRUE(heardField(fields, row.undoStack));
        EXPECT_TRUE(heardField(fields, row.redoStack));
        // Redo brings in the test value, which differs from the loaded one, so now the store is
        // reported.
        EXPECT_TRUE(heardField(fields, row.store));
    }
}

TEST_F(EditorSessionDispatchTest, ARecordedSideStoreStepEmptiesOnlyItsOwnRedoSteps) {
    std::unique_ptr<EditorSession> session = makeClockedSession();
    session->load(threePagesProject());
    const std::vector<SideStoreKind> kinds = sideStoreKinds();
    for (const SideStoreKind& kind : kinds) {
        kind.edit(*session);
    }
    // Undone components, then prototype flows, then animations: one redo step each.
    for (std::size_t step = 0; step < kinds.size(); ++step) {
        session->undo();
    }
    // The sizes come in pairs of undo and redo: animations at 0 and 1, prototype flows at 2 and 3,
    // components at 4 and 5. After three undos each pair reads 0, 1.
    ASSERT_EQ(Access::sideStackSizes(*session), (std::array<std::size_t, 6>{0, 1, 0, 1, 0, 1}));

    HeardFields heard(*session);
    // A second edit of the prototype flows turns their pair from 0, 1 into 1, 0; the other two
    // keep their redo step, which is why canUndo and canRedo are both true at the end.
    kinds[1].edit(*session);

    EXPECT_EQ(Access::sideStackSizes(*session), (std::array<std::size_t, 6>{0, 1, 1, 0, 0, 1}));
    const std::vector<EditorSessionField> fields = heard.take();
    EXPECT_TRUE(heardField(fields, EditorSessionField::prototypeUndoStack));
    EXPECT_TRUE(heardField(fields, EditorSessionField::prototypeRedoStack));
    EXPECT_FALSE(heardField(fields, EditorSessionField::animationRedoStack));
    EXPECT_FALSE(heardField(fields, EditorSessionField::componentRedoStack));
    EXPECT_TRUE(session->canUndo());
    EXPECT_TRUE(session->canRedo());
}

TEST_F(EditorSessionDispatchTest, RecordingFollowsTheHistoryFlagsAndSkipsEqualValues) {
    struct Row {
        const char* name;
        std::function<void(EditorSession&)> recordEqual;
        // Positions of the store's undo and redo stacks within sideStackSizes.
        std::size_t undoIndex;
        std::size_t redoIndex;
    };
    const Row rows[] = {
        {"components",
         [](EditorSession& session) {
             Access::recordComponentEdit(session, session.components(), session.components());
         },
         4, 5},
        {"prototype flows",
         [](EditorSession& session) {
             Access::recordPrototypeEdit(session, session.prototypes(), session.prototypes());
         },
         2, 3},
        {"animations",
         [](EditorSession& session) {
             Access::recordAnimationEdit(session, session.animations(), session.animations());
         },
         0, 1},
    };
    const std::vector<SideStoreKind> kinds = sideStoreKinds();
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        // The rows stand in the order of sideStoreKinds, so one index serves both; a kind added
        // there needs a row here.
        const Row& row = rows[index];
        SCOPED_TRACE(row.name);
        std::unique_ptr<EditorSession> session = makeClockedSession();
        session->load(threePagesProject());
        HeardFields heard(*session);

        // The old and the new value are the same, so no step may be pushed: it would be an undo
        // that changes nothing and would drop the redo steps.
        row.recordEqual(*session);
        EXPECT_EQ(Access::sideStackSizes(*session), (std::array<std::size_t, 6>{}));
        EXPECT_EQ(heard.take(), std::vector<EditorSessionField>{});
        EXPECT_FALSE(session->canUndo());

        kinds[index].edit(*session);
        EXPECT_EQ(Access::sideStackSizes(*session)[row.undoIndex], 1U);
        EXPECT_TRUE(session->canUndo());
        EXPECT_FALSE(session->canRedo());

        session->undo();
        EXPECT_EQ(Access::sideStackSizes(*session)[row.redoIndex], 1U);
        EXPECT_FALSE(session->canUndo());
        EXPECT_TRUE(session->canRedo());

        // A new step drops the redo step, and with it the only reason to redo.
        kinds[index].edit(*session);
        EXPECT_EQ(Access::sideStackSizes(*session)[row.redoIndex], 0U);
        EXPECT_TRUE(session->canUndo());
        EXPECT_FALSE(session->canRedo());
    }
}

TEST_F(EditorSessionDispatchTest, RenamingTheSelectionTakesTheNameAsGiven) {
    std::unique_ptr<EditorSession> session = makeClockedSession();
    session->load(threePagesProject());
    const DesignDocument document = session->document();
    HeardFields heard(*session);

    // With nothing selected the call returns quietly, without an error, a step or a report, unlike
    // renameNode with a missing id.
    session->renameSelectedNode("Ignored");
    EXPECT_EQ(session->document(), document);
    EXPECT_FALSE(session->canUndo());
    EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
    EXPECT_EQ(heard.take(), std::vector<EditorSessionField>{});

    session->select(std::vector<NodeID>{NodeID("r1"), NodeID("r2")});
    // Of the two selected nodes the last one, r2, takes the name and r1 keeps its own. The spaces
    // around the letter stay; a name of white space alone is refused, as the blank name row
    // further up shows.
    session->renameSelectedNode(" a ");
    EXPECT_EQ(nodeName(*session, "r2"), " a ");
    EXPECT_EQ(nodeName(*session, "r1"), "Rect one");
}

} // namespace
} // namespace zentik
