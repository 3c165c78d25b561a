/*
 * Covers how a session notices that its open document file was changed from outside, and how it
 * reloads it. Most tests open a file holding page "a" with a known date, alter it on disk, and
 * then call the detection or the reload. Detection compares the file with the state recorded at
 * the last snapshot, and the reload either replaces the document, does nothing, or throws and
 * leaves an error text on the session. Page "b" marks content that came from the rewritten file,
 * so the first page's name tells which version the session holds.
 */
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"
#include "Fixtures/RecordingPartRunner.hpp"
#include "Platform/Files.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::HeardFields;
using namespace std::chrono_literals;

class EditorSessionExternalChangeTest : public test_support::EditorSessionWorkspaceFixture {
  protected:
    // A workspace with `a.zentik` (page "a") open, its file dated knownInstant() when it was opened.
    std::unique_ptr<EditorSession> openedWorkspace(const std::string& folderName) {
        return openedIn(makeSession(), datedWorkspaceHolding(folderName, projectWithPage("a"), "a.zentik"));
    }
    // The file rewritten with page "b", dated `time`.
    static void rewrite(const EditorSession& session, TimePoint time) {
        // The write comes first because it gives the file the current time, which would replace a
        // date set before it.
        writeDocument(documentURL(session), "b");
        setModificationTime(documentURL(session), time);
    }
};

TEST_F(EditorSessionExternalChangeTest, ModificationTimeReadsNanosecondsAndNothingForAMissingFile) {
    const std::filesystem::path file = writeDocument(sandbox_.path() / "dated.zentik", "a");
    // The extra 123 nanoseconds would be lost if the time were rounded to microseconds or coarser
    // anywhere between setting and reading it.
    setModificationTime(file, knownInstant() + 123ns);
    EXPECT_EQ(modificationTime(file), knownInstant() + 123ns);
    EXPECT_EQ(modificationTime(sandbox_.path() / "missing.zentik"), std::nullopt);
}

// Any other version of the file is a change, whatever its time: a rewrite within a millisecond included.
TEST_F(EditorSessionExternalChangeTest, DetectionComparesTheKnownFileInBothDirections) {
    struct Row {
        const char* name;
        std::function<void(EditorSession&)> change;
        bool changed;
    };
    // Makes a row's action from an offset, which may be zero or negative: the file is rewritten
    // with page "b" and dated that far from the known instant. At 0ns the date equals the recorded
    // one, so the time alone cannot reveal the rewrite.
    const auto dated = [](std::chrono::nanoseconds offset) {
        return [offset](EditorSession& session) { rewrite(session, knownInstant() + offset); };
    };
    const Row rows[] = {
        {"untouched", [](EditorSession&) {}, false},
        {"two seconds later", dated(2s), true},
        {"half a millisecond later", dated(500us), true},
        {"exactly a millisecond later", dated(1ms), true},
        {"the same time", dated(0ns), true},
        {"only touched",
         [](EditorSession& session) { setModificationTime(documentURL(session), knownInstant() + 1ns); },
         true},
        {"ten seconds earlier", dated(-10s), true},
        {"deleted", [](EditorSession& session) { std::filesystem::remove(documentURL(session)); }, true},
        {"appeared",
         [](EditorSession& session) {
             std::filesystem::remove(documentURL(session));
             // The snapshot records that there is no file, so the rewrite that follows counts as a
             // change even though it carries the date the file had at opening.
             EditorSessionTestAccess::snapshotActiveDocumentFile(session);
             rewrite(session, knownInstant());
         },
         true},
        {"neither",
         [](EditorSession& session) {
             std::filesystem::remove(documentURL(session));
             // With the absence recorded, a file that is still absent is no change. The "deleted"
             // row differs only in taking no new snapshot.
             EditorSessionTestAccess::snapshotActiveDocumentFile(session);
         },
         false},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<EditorSession> session = openedWorkspace("row-" + std::to_string(index++));
        ASSERT_TRUE(session->activeDocumentFileState());
        row.change(*session);
        // Read after the row's action, because two of the rows take a new snapshot there and so
        // replace the known values. The checks below ask only that detection itself leaves them
        // alone.
        const std::optional<TimePoint> known = session->activeDocumentFileState()->lastKnownModificationDate;
        const std::optional<FileIdentity> knownIdentity =
            session->activeDocumentFileState()->lastKnownIdentity;

        EXPECT_EQ(session->detectActiveDocumentExternalChange(), row.changed);
        EXPECT_EQ(session->activeDocumentFileState()->hasExternalChanges, row.changed);
        // For a file that is gone both sides are empty, so a deletion is reported with no detected
        // date.
        EXPECT_EQ(session->activeDocumentFileState()->detectedModificationDate,
                  modificationTime(documentURL(*session)));
        // The known time does not move, so the next check finds the same.
        EXPECT_EQ(session->detectActiveDocumentExternalChange(), row.changed);
        EXPECT_EQ(session->activeDocumentFileState()->lastKnownModificationDate, known);
        EXPECT_EQ(session->activeDocumentFileState()->lastKnownIdentity, knownIdentity);
        // Detection only reports; the session still shows page "a" even where the file now holds
        // "b".
        EXPECT_EQ(firstPageOf(*session), "a");
    }
}

TEST_F(EditorSessionExternalChangeTest, AFirstCheckWithoutFileStateTakesASnapshot) {
    std::unique_ptr<EditorSession> session = makeSession();
    // A session with no workspace open has no file to compare, so the answer is false, and the
    // call creates neither a state nor an error.
    EXPECT_FALSE(session->detectActiveDocumentExternalChange());
    EXPECT_EQ(session->activeDocumentFileState(), std::nullopt);
    EXPECT_EQ(session->activeDocumentReloadError(), std::nullopt);

    std::unique_ptr<EditorSession> opened = openedWorkspace("opened");
    // Right after opening, the state holds the file's path, date and identity, with no detected
    // date and the change flag off.
    EXPECT_EQ(opened->activeDocumentFileState(),
              ZentikExternalDocumentState(documentURL(*opened), knownInstant(), std::nullopt, false,
                                          fileIdentity(documentURL(*opened))));
    EXPECT_FALSE(opened->detectActiveDocumentExternalChange());
}

TEST_F(EditorSessionExternalChangeTest, ReloadWithoutWorkspaceDocumentLeavesTheErrorAlone) {
    std::unique_ptr<EditorSession> session = makeSession();
    try {
        // Even permission to discard local edits does not help without an open document: the call
        // throws, and the error goes to the caller alone, not into the session's reload error.
        session->reloadActiveWorkspaceDocumentIfNeeded(true);
        ADD_FAILURE() << "no error";
    } catch (const ZentikWorkspaceError& error) {
        EXPECT_EQ(error, ZentikWorkspaceError::activeDocumentMissing());
        EXPECT_EQ(std::string(error.what()), "No active Zentik document is open in the workspace.");
    }
    EXPECT_EQ(session->activeDocumentReloadError(), std::nullopt);
}

TEST_F(EditorSessionExternalChangeTest, AnUnchangedFileClearsTheErrorAndIsNotReloaded) {
    std::unique_ptr<EditorSession> session = openedWorkspace("w");
    // First an error has to exist: a newer date together with the unpersisted flag makes the
    // reload refuse and store its message.
    setModificationTime(documentURL(*session), knownInstant() + 2s);
    EditorSessionTestAccess::setHasUnpersistedDocumentChanges(*session, true);
    EXPECT_THROW(session->reloadActiveWorkspaceDocumentIfNeeded(false), ZentikWorkspaceError);
    ASSERT_TRUE(session->activeDocumentReloadError());
    // Putting the old date back makes the file match the recorded state again, as its content was
    // never touched.
    setModificationTime(documentURL(*session), knownInstant());

    // The unpersisted flag is still set, yet nothing is thrown: local edits matter only once the
    // file is found to have changed.
    EXPECT_FALSE(session->reloadActiveWorkspaceDocumentIfNeeded(false));
    EXPECT_EQ(session->activeDocumentReloadError(), std::nullopt);
    EXPECT_EQ(firstPageOf(*session), "a");
}

TEST_F(EditorSessionExternalChangeTest, AChangedFileWithoutLocalEditsIsReloaded) {
    std::unique_ptr<EditorSession> session = openedWorkspace("w");
    // Selects the page that the reload will replace, so that the empty selection afterwards is a
    // result of the reload.
    session->select(NodeID("a"));
    const ZentikWorkspace workspace = *session->workspace();
    rewrite(*session, knownInstant() + 2s);
    // Listening starts after the selection and the rewrite, so the fields heard come from the
    // reload alone.
    HeardFields heard(*session);

    EXPECT_TRUE(session->reloadActiveWorkspaceDocumentIfNeeded(false));

    EXPECT_EQ(firstPageOf(*session), "b");
    EXPECT_TRUE(session->selection().isEmpty());
    EXPECT_FALSE(session->canUndo());
    EXPECT_EQ(session->activeDocumentReloadError(), std::nullopt);
    EXPECT_EQ(session->workspace(), workspace);
    // The reload also records the new file as the known one, with its date two seconds on and its
    // own identity, so the next check starts from there.
    EXPECT_EQ(session->activeDocumentFileState(),
              ZentikExternalDocumentState(documentURL(*session), knownInstant() + 2s, std::nullopt, false,
                                          fileIdentity(documentURL(*session))));
    const std::vector<EditorSessionField> fields = heard.take();
    // The workspace value did not change, so its field must not be announced, whatever other
    // fields are.
    EXPECT_EQ(std::count(fields.begin(), fields.end(), EditorSessionField::workspace), 0);
}

// The window hands the reading of a document's nodes to the runner its workspace service brings, when it
// opens the document and when it reloads it after an agent's write.
TEST_F(EditorSessionExternalChangeTest, OpeningAndReloadingReadTheNodesThroughTheServicesRunner) {
    // Declared before the session, so it is destroyed after it and outlives the service that was
    // given it.
    const test_support::RecordingPartRunner runner;
    ZentikProject project = test_support::projectOf(test_support::balanced(1));
    project.schemaVersion = "0.1";
    const std::filesystem::path root = datedWorkspaceHolding("w", project, "a.zentik");
    // The session is built by hand here because the runner has to go in through the workspace
    // service's constructor.
    auto session = std::make_unique<EditorSession>(
        test_support::EditorSessionSurroundings::sampleBootstrap(), std::nullopt,
        ZentikWorkspaceService(systemClock(), systemFolderLister(), runner),
        test_support::EditorSessionSurroundings::recentStore(), surroundings_.cliInstaller(),
        [] { return std::string(test_support::pinnedUUIDText); });

    session->openWorkspace(root);
    EXPECT_EQ(session->document(), project.document);
    // Opening hands the runner work once, in 3 parts for this document.
    EXPECT_EQ(runner.partsGiven, std::vector<std::size_t>{3});

    rewrite(*session, knownInstant() + 2s);
    EXPECT_TRUE(session->reloadActiveWorkspaceDocumentIfNeeded(false));
    EXPECT_EQ(firstPageOf(*session), "b");
    // The list grows with each use: the 3 from opening stays, and the reload of the smaller page
    // "b" document adds a 1.
    EXPECT_EQ(runner.partsGiven, (std::vector<std::size_t>{3, 1}));
}

TEST_F(EditorSessionExternalChangeTest, LocalEditsAreKeptUnlessTheyMayBeDiscarded) {
    std::unique_ptr<EditorSession> session = openedWorkspace("w");
    // Sets the flag directly, without an edit, so the document still equals what was opened and no
    // autosave comes into play.
    EditorSessionTestAccess::setHasUnpersistedDocumentChanges(*session, true);
    rewrite(*session, knownInstant() + 2s);

    try {
        session->reloadActiveWorkspaceDocumentIfNeeded(false);
        ADD_FAILURE() << "no error";
    } catch (const ZentikWorkspaceError& error) {
        EXPECT_EQ(error, ZentikWorkspaceError::localChangesPending());
    }
    // The stored text is the file's name, a colon and the error's own message, so it can be shown
    // without the exception.
    EXPECT_EQ(
        session->activeDocumentReloadError(),
        "a.zentik: The active document has local changes. Reloading external changes would discard them.");
    EXPECT_EQ(firstPageOf(*session), "a");
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());

    // The refusal left the change undiscovered to no one: the same file is still seen as changed,
    // and with permission to discard, the reload goes through and clears both the flag and the
    // error.
    EXPECT_TRUE(session->reloadActiveWorkspaceDocumentIfNeeded(true));
    EXPECT_EQ(firstPageOf(*session), "b");
    EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
    EXPECT_EQ(session->activeDocumentReloadError(), std::nullopt);
}

TEST_F(EditorSessionExternalChangeTest, AFileThatCannotBeLoadedKeepsTheContentAndIsTriedAgain) {
    struct Row {
        const char* name;
        std::function<void(const std::filesystem::path&)> breakFile;
    };
    const Row rows[] = {
        {"invalid JSON",
         [](const std::filesystem::path& url) {
             writeFileAtomically(url, std::string_view("{ not json"));
             setModificationTime(url, knownInstant() + 2s);
         }},
        {"deleted", [](const std::filesystem::path& url) { std::filesystem::remove(url); }},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<EditorSession> session = openedWorkspace("broken-" + std::to_string(index++));
        const std::filesystem::path url = documentURL(*session);
        row.breakFile(url);
        // Reading the same path directly with the codec gives the reader's own message, so the
        // expected text need not be spelled out for each kind of failure.
        std::string readerMessage;
        try {
            ZentikProjectCodec().read(url);
        } catch (const std::exception& error) {
            readerMessage = error.what();
        }
        // An empty message would mean that the file could be read after all, and the comparison
        // below would then prove nothing about the failure.
        ASSERT_FALSE(readerMessage.empty());

        EXPECT_ANY_THROW(session->reloadActiveWorkspaceDocumentIfNeeded(false));
        EXPECT_EQ(session->activeDocumentReloadError(), "a.zentik: " + readerMessage);
        EXPECT_EQ(firstPageOf(*session), "a");
        // A failed reload must leave the change flag on and the recorded file as it was; otherwise
        // the broken version would pass for the known one and not be tried again.
        EXPECT_TRUE(session->activeDocumentFileState()->hasExternalChanges);

        // The next check finds the change again, and a sound file is then reloaded.
        EXPECT_TRUE(session->detectActiveDocumentExternalChange());
        // Dated a second later than the broken version; in the "deleted" row this write creates
        // the file anew.
        rewrite(*session, knownInstant() + 3s);
        EXPECT_TRUE(session->reloadActiveWorkspaceDocumentIfNeeded(false));
        EXPECT_EQ(firstPageOf(*session), "b");
        EXPECT_EQ(session->activeDocumentReloadError(), std::nullopt);
    }
}

} // namespace
} // namespace zentik
