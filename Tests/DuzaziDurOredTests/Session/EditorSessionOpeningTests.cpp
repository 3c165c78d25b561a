/*
 * Covers how a session opens folders, project files, loose files and examples, and what state each
 * opening leaves behind. The tests write real files and Git repositories into a sandbox, open
 * them, and compare the shown page, the workspace, the recent items, the file state and the bytes
 * on disk. A large part deals with starting Git tracking, which runs either inside the opening or
 * later, when the pending root is taken, started and its result applied. The rest covers restoring
 * broken documents from a commit, agent guidance updates and the example library.
 */
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DuzaziDurOred/Git/ZentikWorkspaceGitError.hpp"
#include "DuzaziDurOred/Session/State/ExampleGalleryItem.hpp"
#include "DuzaziDurOred/Workspace/FileIdentity.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"
#include "Platform/Defaults.hpp"
#include "Platform/Files.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::commitAll;
using test_support::git;
using test_support::projectOf;
using test_support::readBytes;
using test_support::writeTextFile;

// Offers an open root and a sibling folder whose paths share a textual prefix, "w/a" and "w/ab",
// plus one session. Tests that need a second window or a restart create further sessions, which
// share the stored defaults with this one.
class EditorSessionOpeningTest : public test_support::EditorSessionWorkspaceFixture {
  protected:
    // Recent items as "<kind> <path below the sandbox>", newest first.
    std::vector<std::string> recents(std::size_t count) const {
        std::vector<std::string> result;
        for (const ZentikRecentItem& item : session_->recentItems()) {
            // Stops at `count` but returns fewer if there are fewer. A test that asks for 3 and
            // compares with 2 entries therefore also shows that no third one exists.
            if (result.size() == count) {
                break;
            }
            result.push_back(std::string(toText(item.kind)) + " " +
                             item.url.lexically_relative(sandbox_.path()).native());
        }
        return result;
    }

    std::filesystem::path root_ = sandbox_.makeFolder("w/a");
    std::filesystem::path sibling_ = sandbox_.makeFolder("w/ab");
    // Members are initialised in the order of declaration, so both folders exist before the
    // session is made.
    std::unique_ptr<EditorSession> session_ = makeSession();
};

TEST_F(EditorSessionOpeningTest, TheNewestRecentDocumentInsideTheRootIsPreferred) {
    writeDocument(root_ / "a.zentik", "a");
    writeDocument(root_ / "z.zentik", "z");
    session_->openZentikFile(root_ / "z.zentik");
    // Spelled through the sibling and back, this is the file w/a/a.zentik. It has to be recognised
    // as lying inside the root although the path as written begins with the sibling folder.
    session_->openZentikFile(sibling_ / "../a/./a.zentik");
    writeDocument(sibling_ / "b.zentik", "b");
    session_->openZentikFile(sibling_ / "b.zentik");
    // Newest first, the recent documents are now b, a and z. b lies outside the root and a no
    // longer exists, so z is chosen, although a plain search of the folder by name would not put
    // it first.
    std::filesystem::remove(root_ / "a.zentik");

    session_->openWorkspace(root_);

    EXPECT_EQ(firstPageOf(*session_), "z");
    EXPECT_EQ(session_->workspace(), ZentikWorkspace(root_, root_ / "z.zentik"));
    // The workspace is recorded after its document, so it ends up as the newest item. Opening a
    // document directly gives the reverse order, as later tests show.
    EXPECT_EQ(recents(2), (std::vector<std::string>{"workspace w/a", "document w/a/z.zentik"}));
    // The file state holds the modification time and the file identity as they are on disk right
    // after opening, which is what later external changes are measured against.
    EXPECT_EQ(session_->activeDocumentFileState(),
              ZentikExternalDocumentState(root_ / "z.zentik", modificationTime(root_ / "z.zentik"),
                                          std::nullopt, false, fileIdentity(root_ / "z.zentik")));
    EXPECT_FALSE(session_->isWelcomeGalleryPresented());
}

TEST_F(EditorSessionOpeningTest, ARecentDocumentOfASiblingWithTheSamePrefixIsNotTaken) {
    writeDocument(root_ / "a.zentik", "a");
    writeDocument(sibling_ / "b.zentik", "b");
    // The path of b.zentik starts with the same characters as the root, "w/a", but the next one
    // belongs to the name "ab". Comparing strings instead of path components would wrongly open
    // it.
    session_->openZentikFile(sibling_ / "b.zentik");

    session_->openWorkspace(root_);

    EXPECT_EQ(firstPageOf(*session_), "a");
    EXPECT_EQ(session_->workspace()->activeDocumentURL, root_ / "a.zentik");
}

TEST_F(EditorSessionOpeningTest, AFolderWithoutProjectFilesKeepsTheContent) {
    const DesignDocument before = session_->document();
    session_->openWorkspace(root_);

    // With nothing to load, the folder still becomes the workspace and gets its terminal, but it
    // has no active document and so no file state.
    EXPECT_EQ(session_->document(), before);
    EXPECT_EQ(session_->workspace(), ZentikWorkspace(root_));
    EXPECT_EQ(session_->activeDocumentFileState(), std::nullopt);
    EXPECT_EQ(recents(1), std::vector<std::string>{"workspace w/a"});
    EXPECT_EQ(session_->terminalTabs().size(), 1U);
}

TEST_F(EditorSessionOpeningTest, AMissingFolderIsNotFound) {
    // The check for the folder comes before any change of state, so the session still has no
    // workspace after the error.
    EXPECT_THROW(session_->openWorkspace(root_ / "missing"), ZentikWorkspaceError);
    EXPECT_EQ(session_->workspace(), std::nullopt);
}

TEST_F(EditorSessionOpeningTest, ADocumentOutsideTheOpenWorkspaceChangesNothing) {
    writeDocument(root_ / "a.zentik", "a");
    const std::filesystem::path outside = writeDocument(sibling_ / "b.zentik", "b");
    writeTextFile(root_ / "notes.txt", "notes");
    session_->openWorkspace(root_);
    // A copy taken after the workspace opened; a refused document must not enter the list or
    // reorder it.
    const std::vector<ZentikRecentItem> recentItems = session_->recentItems();

    const struct {
        std::filesystem::path url;
        // The first file has the right type but lies outside the workspace; the second lies inside
        // but is no project file. The two refusals have to be told apart.
        ZentikWorkspaceError error;
    } rows[] = {
        {outside, ZentikWorkspaceError::documentOutsideWorkspace(outside)},
        {root_ / "notes.txt", ZentikWorkspaceError::unsupportedFile(root_ / "notes.txt")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        try {
            session_->openWorkspaceDocument(row.url);
            ADD_FAILURE() << "no error";
        } catch (const ZentikWorkspaceError& error) {
            EXPECT_EQ(error, row.error);
        }
        EXPECT_EQ(firstPageOf(*session_), "a");
        EXPECT_EQ(session_->workspace(), ZentikWorkspace(root_, root_ / "a.zentik"));
        EXPECT_EQ(session_->recentItems(), recentItems);
    }
}

// Each write of the defaults is an atomic replacement that is synced to disk: reopening what is already the
// newest leaves the file alone.
TEST_F(EditorSessionOpeningTest, ReopeningTheNewestDocumentLeavesTheStoredRecentItemsAlone) {
    const std::filesystem::path document = writeDocument(root_ / "z.zentik", "z");
    session_->openWorkspaceDocument(document);
    const std::filesystem::path defaults = DefaultsStore::userFolder() / "defaults.json";
    const std::optional<FileIdentity> written = fileIdentity(defaults);
    // Without this, a missing file would give an empty identity both times, and the comparison at
    // the end would pass without proving anything.
    ASSERT_NE(written, std::nullopt);

    // A second session loads the recent items from the stored defaults, so the order has to be
    // recognised as current from what was read, not from memory.
    const std::unique_ptr<EditorSession> again = makeSession();
    again->openWorkspaceDocument(document);

    EXPECT_EQ(again->recentItems(), session_->recentItems());
    EXPECT_EQ(recents(3), (std::vector<std::string>{"document w/a/z.zentik", "workspace w/a"}));
    // An atomic replacement creates a new file with a new identity, so an equal identity means
    // that no write took place.
    EXPECT_EQ(fileIdentity(defaults), written);
}

TEST_F(EditorSessionOpeningTest, ADocumentWithoutWorkspaceOpensItsFolderOnThatDocumentAlone) {
    // The folder's first project file is broken and has a sound checkpoint: opening another file must
    // neither read it nor restore it.
    const std::filesystem::path other = writeDocument(root_ / "a.zentik", "a");
    // Both files are committed while they are sound; a.zentik is broken only afterwards, so a
    // restore would be possible and its absence means something.
    writeDocument(root_ / "z.zentik", "z");
    git(root_, {"init", "-q"});
    commitAll(root_, "sound");
    writeTextFile(other, "{ broken");

    session_->openWorkspaceDocument(root_ / "z.zentik");

    EXPECT_EQ(firstPageOf(*session_), "z");
    EXPECT_EQ(session_->workspace(), ZentikWorkspace(root_, root_ / "z.zentik"));
    EXPECT_EQ(recents(3), (std::vector<std::string>{"document w/a/z.zentik", "workspace w/a"}));
    EXPECT_EQ(session_->activeDocumentFileState()->documentURL, root_ / "z.zentik");
    EXPECT_EQ(session_->lastDocumentRecovery(), std::nullopt);
    // The broken bytes are still there, so the file was not restored quietly either.
    EXPECT_EQ(readBytes(other), "{ broken");
}

TEST_F(EditorSessionOpeningTest, AnUnreadableDocumentWithoutWorkspaceStillOpensItsFolder) {
    writeDocument(root_ / "a.zentik", "a");
    writeTextFile(root_ / "broken.zentik", "{ broken");

    // The error about the requested document reaches the caller, but the folder opens all the same
    // and falls back to its sound document. With a workspace already open, a failure keeps the
    // earlier content instead.
    EXPECT_ANY_THROW(session_->openWorkspaceDocument(root_ / "broken.zentik"));

    EXPECT_EQ(firstPageOf(*session_), "a");
    EXPECT_EQ(session_->workspace(), ZentikWorkspace(root_, root_ / "a.zentik"));
}

TEST_F(EditorSessionOpeningTest, ACreatedProjectIsOpenedWithATerminal) {
    session_->createWorkspaceProject("Deck", sandbox_.path() / "w");

    ASSERT_TRUE(session_->workspace());
    ASSERT_TRUE(session_->workspace()->activeDocumentURL);
    // The folder and file names are chosen while the project is created, so the expected values
    // are taken from the session and checked against the recent items, the terminal and the file.
    const std::filesystem::path root = session_->workspace()->rootURL;
    const std::filesystem::path document = *session_->workspace()->activeDocumentURL;
    EXPECT_EQ(recents(2), (std::vector<std::string>{
                              "workspace " + root.lexically_relative(sandbox_.path()).native(),
                              "document " + document.lexically_relative(sandbox_.path()).native()}));
    // A new project has no outdated guidance, so no update is offered and none is recorded as
    // applied.
    EXPECT_EQ(session_->pendingAgentGuidanceUpdate(), std::nullopt);
    EXPECT_EQ(session_->lastAgentGuidanceUpdate(), std::nullopt);
    ASSERT_EQ(session_->terminalTabs().size(), 1U);
    EXPECT_EQ(session_->terminalTabs().front().cwdURL, root);
    EXPECT_EQ(session_->panelLayout().workTab, EditorWorkPanelTab::terminal);
    EXPECT_EQ(session_->activeDocumentFileState(),
              ZentikExternalDocumentState(document, modificationTime(document), std::nullopt, false,
                                          fileIdentity(document)));
    // Reading the file back shows that the document on screen is the one that was written.
    EXPECT_EQ(session_->document(), ZentikProjectCodec().read(document).document);
}

TEST_F(EditorSessionOpeningTest, ABrokenCommittedDocumentIsRestoredBeforeItIsRead) {
    const std::filesystem::path document = writeDocument(root_ / "a.zentik", "a");
    git(root_, {"init", "-q"});
    commitAll(root_, "sound");
    // The commit holds the sound version and the working file does not, which is the situation a
    // recovery needs.
    writeTextFile(document, "{ broken");

    session_->openWorkspace(root_);

    ASSERT_TRUE(session_->lastDocumentRecovery());
    EXPECT_EQ(session_->lastDocumentRecovery()->documentURL, document);
    EXPECT_EQ(firstPageOf(*session_), "a");
    EXPECT_EQ(session_->workspace(), ZentikWorkspace(root_, document));

    // Dismissing clears only the message; the restored document stays open.
    session_->dismissDocumentRecoveryMessage();
    EXPECT_EQ(session_->lastDocumentRecovery(), std::nullopt);
}

TEST_F(EditorSessionOpeningTest, ADocumentThatDecodesButCannotBeLaidOutIsRestoredToo) {
    const std::filesystem::path document = writeDocument(root_ / "a.zentik", "a");
    git(root_, {"init", "-q"});
    commitAll(root_, "sound");
    // An empty document without a page can be written and decoded, so decoding alone would not
    // find it unsound. The trial layout is what exposes it and sends the opening down the same
    // recovery path as unreadable text.
    ZentikProject pageless = projectOf(DesignDocument::empty("0.1"));
    pageless.schemaVersion = "0.1";
    ZentikProjectCodec().write(pageless, document);

    session_->openWorkspace(root_);

    ASSERT_TRUE(session_->lastDocumentRecovery());
    EXPECT_EQ(session_->lastDocumentRecovery()->documentURL, document);
    EXPECT_EQ(firstPageOf(*session_), "a");
}

// The layout that finds an opened file sound is the one shown: the first page's fixed size, else the
// viewport the window already had, and the engine's and builder's results there.
TEST_F(EditorSessionOpeningTest, AnOpenedDocumentIsShownLaidOutAtTheWindowsViewport) {
    struct Row {
        std::string folder;
        test_support::PageSize firstPage;
        Size viewport;
    };
    // The order of the rows matters because they share one session: "unfixed" has no fixed size
    // and keeps the 400 by 300 left by "fixed". The second page of 1200 by 1200 is there to show
    // that only the first page counts.
    const std::vector<Row> rows{
        {"fixed", {Dimension::fixed(400), Dimension::fixed(300)}, Size{400, 300}},
        {"unfixed", {Dimension::fill(), Dimension::hug()}, Size{400, 300}},
        {"fixed-again", {Dimension::fixed(800), Dimension::fixed(600)}, Size{800, 600}},
    };
    for (const Row& row : rows) {
        const DesignDocument pages = test_support::documentWithPageSizes(
            {row.firstPage, {Dimension::fixed(1200), Dimension::fixed(1200)}});
        session_->openWorkspace(workspaceHolding("v/" + row.folder, projectOf(pages), "a.zentik"));

        EXPECT_EQ(session_->viewportSize(), row.viewport) << row.folder;
        // Computed afresh from the session's document and the expected viewport, so a layout left
        // over from the previous row would not match.
        const ResolvedLayout layout = LayoutEngine().layout(session_->document(), row.viewport);
        EXPECT_EQ(session_->resolvedLayout(), layout) << row.folder;
        EXPECT_EQ(session_->renderCommands(),
                  RenderCommandBuilder().buildCommands(session_->document(), layout))
            << row.folder;
    }
}

TEST_F(EditorSessionOpeningTest, ADocumentThatStaysUnreadableKeepsThePreviousContentAndWorkspace) {
    writeDocument(root_ / "a.zentik", "a");
    session_->openWorkspace(root_);
    // Written after the workspace was opened and never sound, so there is no earlier version to
    // restore and the error has to reach the caller.
    writeTextFile(root_ / "broken.zentik", "{ broken");

    EXPECT_ANY_THROW(session_->openWorkspaceDocument(root_ / "broken.zentik"));

    EXPECT_EQ(session_->lastDocumentRecovery(), std::nullopt);
    EXPECT_EQ(firstPageOf(*session_), "a");
    EXPECT_EQ(session_->workspace(), ZentikWorkspace(root_, root_ / "a.zentik"));
    // The file state must also stay with a.zentik. If it moved to the broken file, saving and
    // reloading would work on a document that is not the one shown.
    EXPECT_EQ(session_->activeDocumentFileState()->documentURL, root_ / "a.zentik");
}

TEST_F(EditorSessionOpeningTest, LooseFilesAndExamplesAreNeverWrittenOverTheWorkspaceDocument) {
    const std::filesystem::path document = writeDocument(root_ / "a.zentik", "a");
    const std::filesystem::path loose = writeDocument(sibling_ / "loose.zentik", "loose");
    const std::string bytes = readBytes(document);
    const struct {
        const char* name;
        std::function<void(EditorSession&)> open;
        std::string firstPage;
    } rows[] = {
        {"loose file", [&loose](EditorSession& session) { session.openZentikFile(loose); }, "loose"},
        {"example", [](EditorSession& session) { session.openExample(CanonicalText("welcome-card")); },
         ZentikExampleLibrary{EditorSession::defaultExamplesRootURL(), "manifest.json", ZentikProjectCodec()}
             .project(CanonicalText("welcome-card"))
             .document.pages.front()
             .rawValue()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<EditorSession> session = makeSession(EditorSession::defaultExamplesRootURL());
        session->openWorkspace(root_);
        // Precondition for the row: the workspace document must be the save target first, or
        // finding it unchanged later would say nothing.
        ASSERT_EQ(session->workspace()->activeDocumentURL, document);
        const std::size_t terminals = session->terminalTabs().size();

        row.open(*session);

        EXPECT_EQ(firstPageOf(*session), row.firstPage);
        // The workspace stays open but loses its active document. With no active document there is
        // no file for an edit of the loose content to be saved over, and a forced reload has
        // nothing to load and throws.
        EXPECT_EQ(session->workspace(), ZentikWorkspace(root_));
        EXPECT_EQ(session->activeDocumentFileState(), std::nullopt);
        EXPECT_EQ(session->terminalTabs().size(), terminals);
        EXPECT_EQ(readBytes(document), bytes);
        EXPECT_THROW(session->reloadActiveWorkspaceDocumentIfNeeded(true), ZentikWorkspaceError);
    }
}

// A window's first opening runs no git: the document loads under the lock it always took, and the tracking
// check, with its marker, issue and a new root's first checkpoint, waits for completeGitTracking or the next
// autosave.
TEST_F(EditorSessionOpeningTest, AFirstOpeningLeavesTheGitCheckOfARepositoryForLater) {
    namespace fs = std::filesystem;
    struct Row {
        std::string name;
        // Runs before the session exists and brings the folder into the state under test.
        std::function<void(const fs::path& root)> prepare;
        // Without a `.git`, git is asked where the document's lock lies.
        bool asksGit;
        std::optional<ZentikGitTrackingIssue::Kind> issue;
    };
    // An empty `.git` folder is enough to look like a repository without being one, so that row
    // needs no Git call while opening and shows its issue only once the check runs. The last row
    // has no `.git` at all, so Git is asked for the lock's place and tracking can still start
    // without an issue.
    const std::vector<Row> rows{
        {"usable repository",
         [](const fs::path& root) {
             git(root, {"init", "-q"});
             commitAll(root, "first");
         },
         false, std::nullopt},
        {"broken repository", [](const fs::path& root) { fs::create_directory(root / ".git"); }, false,
         ZentikGitTrackingIssue::Kind::repositoryBroken},
        {"no repository", [](const fs::path&) {}, true, std::nullopt},
    };
    const fs::path log = sandbox_.path() / "git.log";
    // The logging wrapper comes first in the search path, so Git calls by the session go through
    // it and leave a trace in the log. The previous value returns when this object goes out of
    // scope.
    const test_support::ScopedEnvironmentVariable path(
        "PATH", test_support::makeLoggingGit(sandbox_.makeFolder("logging-git"), log).native() + ":" +
                    std::getenv("PATH"));
    for (const Row& row : rows) {
        const fs::path root = sandbox_.makeFolder("deferred/" + row.name);
        const fs::path document = writeDocument(root / "a.zentik", "a");
        row.prepare(root);
        // Preparing a repository runs Git too. The log is removed afterwards so that its existence
        // below speaks for the opening alone.
        fs::remove(log);
        const std::unique_ptr<EditorSession> session = makeSession();

        session->openWorkspaceDocument(document, GitTrackingCheck::whenCompleted);

        EXPECT_EQ(firstPageOf(*session), "a") << row.name;
        EXPECT_TRUE(session->hasPendingGitTracking()) << row.name;
        EXPECT_EQ(fs::exists(log), row.asksGit) << row.name;
        // Even the broken repository shows no issue yet: the opening has postponed the check, not
        // run it and hidden the result.
        EXPECT_EQ(session->gitTrackingIssue(), std::nullopt) << row.name;
        EXPECT_FALSE(fs::exists(root / workspace_layout::gitManagedMarkerFile)) << row.name;
        session->completeGitTracking();
        EXPECT_FALSE(session->hasPendingGitTracking()) << row.name;
        EXPECT_EQ(session->gitTrackingIssue() ? std::optional(session->gitTrackingIssue()->kind)
                                              : std::nullopt,
                  row.issue)
            << row.name;
        // The marker is written exactly when the check ends without an issue, so a broken
        // repository is not marked as managed.
        EXPECT_EQ(fs::exists(root / workspace_layout::gitManagedMarkerFile), !row.issue) << row.name;
    }

    const fs::path root = sandbox_.makeFolder("deferred/autosaved");
    const fs::path document = writeDocument(root / "a.zentik", "a");
    git(root, {"init", "-q"});
    session_->openWorkspaceDocument(document, GitTrackingCheck::whenCompleted);
    ASSERT_TRUE(session_->hasPendingGitTracking());
    // The edit triggers an autosave, which carries out the postponed check by itself;
    // completeGitTracking is not called here.
    session_->renameNode(NodeID("a"), "Renamed");
    EXPECT_FALSE(session_->hasPendingGitTracking());
    EXPECT_TRUE(fs::exists(root / workspace_layout::gitManagedMarkerFile));
}

// A window runs the start of a new root's tracking off its thread: the root taken, the start, and its issue
// shown only while the root is still the one open.
TEST_F(EditorSessionOpeningTest, AStartOfGitTrackingRunApartMakesTheFirstCheckpointOrShowsItsFailure) {
    namespace fs = std::filesystem;
    writeDocument(root_ / "a.zentik", "a");
    // The postponed opening has not created a repository yet, so `.git` is still absent.
    session_->openWorkspace(root_, GitTrackingCheck::whenCompleted);
    EXPECT_FALSE(fs::exists(root_ / ".git"));
    // Taking the root hands the start to the caller and clears the pending mark, so the same start
    // is not run twice. Here the three steps run one after another; a window runs only the middle
    // one off its thread.
    const std::optional<fs::path> root = session_->takePendingGitTracking();
    ASSERT_EQ(root, root_);
    EXPECT_FALSE(session_->hasPendingGitTracking());
    // startGitTracking returns an issue or nothing, and applyGitTrackingStart is the step that
    // publishes it in the session. The root is passed again so that a late result can be matched
    // with the workspace that is open by then.
    session_->applyGitTrackingStart(*root, session_->startGitTracking(*root));
    EXPECT_EQ(session_->gitTrackingIssue(), std::nullopt);
    EXPECT_EQ(git(root_, {"log", "--format=%s"}), "zentik: start project tracking\n");

    const fs::path failing = sandbox_.makeFolder("w/failing");
    writeDocument(failing / "b.zentik", "b");
    // A nested repository without a commit is a dependable way to make the start fail, because Git
    // cannot add such a folder.
    git(sandbox_.makeFolder("w/failing/vendor"), {"init", "-q"});
    const std::unique_ptr<EditorSession> session = makeSession();
    session->openWorkspace(failing, GitTrackingCheck::whenCompleted);
    const std::optional<fs::path> failingRoot = session->takePendingGitTracking();
    ASSERT_EQ(failingRoot, failing);
    session->applyGitTrackingStart(*failingRoot, session->startGitTracking(*failingRoot));
    EXPECT_EQ(
        session->gitTrackingIssue(),
        ZentikGitTrackingIssue::initializationFailed(
            failing, "error: 'vendor/' does not have a commit checked out\nfatal: adding files failed\n"));

    // A start that ends after another workspace opened leaves that workspace's issue alone.
    session->openWorkspace(root_, GitTrackingCheck::whenCompleted);
    session->applyGitTrackingStart(failing, ZentikGitTrackingIssue::initializationFailed(failing, "late"));
    EXPECT_EQ(session->gitTrackingIssue(), std::nullopt);
}

// `git add -A` refuses a nested repository without a commit, so starting tracking leaves a `.git` without any
// checkpoint. Every opening reports that start as failed and tries it again; once the cause is gone, the
// first checkpoint is made.
TEST_F(EditorSessionOpeningTest, AnUnfinishedStartOfGitTrackingIsReportedAndTriedAgainAtEveryOpening) {
    namespace fs = std::filesystem;
    const fs::path document = writeDocument(root_ / "a.zentik", "a");
    git(sandbox_.makeFolder("w/a/vendor"), {"init", "-q"});
    const ZentikGitTrackingIssue refused = ZentikGitTrackingIssue::initializationFailed(
        root_, "error: 'vendor/' does not have a commit checked out\nfatal: adding files failed\n");

    session_->openWorkspace(root_);
    EXPECT_EQ(session_->gitTrackingIssue(), refused);
    // The failed start has already created `.git`, so the presence of that folder cannot serve as
    // the sign that tracking is complete.
    EXPECT_TRUE(fs::exists(root_ / ".git"));

    const std::unique_ptr<EditorSession> reopened = makeSession();
    reopened->openWorkspace(root_);
    EXPECT_EQ(reopened->gitTrackingIssue(), refused);
    // Dismissing hides the issue in this session only until the next opening, which tries the
    // start again and reports the same refusal.
    reopened->dismissGitTrackingIssue();
    reopened->openWorkspaceDocument(document);
    EXPECT_EQ(reopened->gitTrackingIssue(), refused);
    EXPECT_EQ(test_support::commitCount(root_), 0);

    // With the nested repository gone, the next opening succeeds on the `.git` left by the failed
    // attempts, and the log holds exactly one checkpoint.
    fs::remove_all(root_ / "vendor");
    const std::unique_ptr<EditorSession> mended = makeSession();
    mended->openWorkspace(root_);
    EXPECT_EQ(mended->gitTrackingIssue(), std::nullopt);
    EXPECT_EQ(git(root_, {"log", "--format=%s"}), "zentik: start project tracking\n");
}

// The first checkpoint of a person's own repository without a commit goes through an index of its own: what
// they staged (a version edited since, a file deleted since) stays in their index, so no staged version is
// left for `git gc` to drop. Both roads of the opening: the session's and the window's, which starts apart.
TEST_F(EditorSessionOpeningTest, TheFirstCheckpointOfAPersonsOwnRepositoryLeavesTheirIndexAsItWas) {
    namespace fs = std::filesystem;
    for (const GitTrackingCheck road : {GitTrackingCheck::beforeLoading, GitTrackingCheck::whenCompleted}) {
        const std::string name = road == GitTrackingCheck::beforeLoading ? "session" : "window";
        const fs::path root = sandbox_.makeFolder("own/" + name);
        writeDocument(root / "a.zentik", "a");
        git(root, {"init", "-q"});
        // Sets up the two cases that a plain `git add -A` would lose: notes.txt is staged in one
        // version and then edited, and draft.txt is staged and then deleted from disk.
        writeTextFile(root / "notes.txt", "staged");
        writeTextFile(root / "draft.txt", "staged, then deleted");
        git(root, {"add", "notes.txt", "draft.txt"});
        writeTextFile(root / "notes.txt", "edited after staging");
        fs::remove(root / "draft.txt");
        // `ls-files -s` lists the mode, object hash and path of what is staged, so equal output
        // means that the staged contents are the same and not just the file names.
        const std::string staged = git(root, {"ls-files", "-s"});
        const std::unique_ptr<EditorSession> session = makeSession();

        session->openWorkspace(root, road);
        // On the window's road the start is still pending after the opening and is run here. On
        // the other road the opening has been told to do it first, so the block is passed over
        // when nothing is left to take.
        if (const std::optional<fs::path> started = session->takePendingGitTracking()) {
            session->applyGitTrackingStart(*started, session->startGitTracking(*started));
        }

        EXPECT_EQ(session->gitTrackingIssue(), std::nullopt) << name;
        EXPECT_EQ(git(root, {"ls-files", "-s"}), staged) << name;
        EXPECT_EQ(git(root, {"log", "--format=%s"}), "zentik: start project tracking\n") << name;
        // The commit holds the files as they are on disk, not as they were staged: the edited
        // notes are in it, and the deleted draft gives an empty listing.
        EXPECT_EQ(git(root, {"show", "HEAD:notes.txt"}), "edited after staging") << name;
        EXPECT_EQ(git(root, {"ls-tree", "--name-only", "HEAD", "draft.txt"}), "") << name;
        // The pending file marks a start that has not finished, so it has to be gone once the
        // first checkpoint exists.
        EXPECT_FALSE(fs::exists(root / workspace_layout::gitStartPendingFile)) << name;
    }
}

// A start is finished by its own first checkpoint alone. A commit of one document by an agent, made after a
// start failed or before a window's start could run, leaves the start to be tried again: its issue shows at
// every opening until the checkpoint that holds every file is made.
TEST_F(EditorSessionOpeningTest, AnotherProgramsCommitNeverFinishesTheStartOfGitTracking) {
    namespace fs = std::filesystem;
    // As the tool's `patch apply --message` commits: the marker and the one document.
    const auto agentCommits = [](const fs::path& root) {
        // An existing marker is left as it is. When the session's start has already written one,
        // the commit takes that content.
        if (!fs::exists(root / workspace_layout::gitManagedMarkerFile)) {
            writeTextFile(root / workspace_layout::gitManagedMarkerFile, "marker");
        }
        git(root, {"add", "a.zentik", ".zentik/git-managed"});
        // The paths after `--` limit the commit to these two files, and the identity is given on
        // the command line so that the commit does not depend on the machine's Git settings.
        git(root, {"-c", "user.name=Zentik", "-c", "user.email=zentik@localhost", "commit", "-q", "-m",
                   "agent edit", "--", "a.zentik", ".zentik/git-managed"});
    };
    // `git log` prints the newest commit first, so the start's checkpoint lies on top of the
    // agent's commit.
    const std::string bothCommits = "zentik: start project tracking\nagent edit\n";

    // A start that failed, then an agent's commit.
    writeDocument(root_ / "a.zentik", "a");
    // The agent never commits this file. Finding it in HEAD later proves that the start made its
    // own full checkpoint instead of accepting the agent's commit as the first one.
    writeTextFile(root_ / "notes.txt", "notes");
    git(sandbox_.makeFolder("w/a/vendor"), {"init", "-q"});
    session_->openWorkspace(root_);
    ASSERT_TRUE(session_->gitTrackingIssue());
    // The repository now has a commit, so a check that only looks for any commit would take the
    // start as done. The reopening below must still report the failure.
    agentCommits(root_);
    const std::unique_ptr<EditorSession> reopened = makeSession();
    reopened->openWorkspace(root_);
    EXPECT_EQ(
        reopened->gitTrackingIssue(),
        ZentikGitTrackingIssue::initializationFailed(
            root_, "error: 'vendor/' does not have a commit checked out\nfatal: adding files failed\n"));
    fs::remove_all(root_ / "vendor");
    const std::unique_ptr<EditorSession> mended = makeSession();
    mended->openWorkspace(root_);
    EXPECT_EQ(mended->gitTrackingIssue(), std::nullopt);
    EXPECT_EQ(git(root_, {"log", "--format=%s"}), bothCommits);
    EXPECT_EQ(git(root_, {"show", "HEAD:notes.txt"}), "notes");

    // An agent that puts the folder under Git and commits before the window's start runs.
    const fs::path raced = sandbox_.makeFolder("w/raced");
    writeDocument(raced / "a.zentik", "a");
    writeTextFile(raced / "notes.txt", "notes");
    const std::unique_ptr<EditorSession> window = makeSession();
    // At this point the folder has no repository and the start is only noted as pending; the two
    // calls below get in before it.
    window->openWorkspace(raced, GitTrackingCheck::whenCompleted);
    git(raced, {"init", "-q"});
    agentCommits(raced);
    const std::optional<fs::path> started = window->takePendingGitTracking();
    ASSERT_EQ(started, raced);
    window->applyGitTrackingStart(*started, window->startGitTracking(*started));
    EXPECT_EQ(window->gitTrackingIssue(), std::nullopt);
    EXPECT_EQ(git(raced, {"log", "--format=%s"}), bothCommits);
    EXPECT_EQ(git(raced, {"show", "HEAD:notes.txt"}), "notes");
    // Finished now: later commits of others are just commits.
    EXPECT_FALSE(fs::exists(raced / workspace_layout::gitStartPendingFile));
    // Asks the service directly, without a session, so the result comes from the folder on disk
    // and not from state a session remembers.
    EXPECT_EQ(ZentikWorkspaceService::gitTrackingIssue(ZentikWorkspace(raced)), std::nullopt);
}

// A project file that does not open neither stops the start of Git tracking from being tried nor enters its
// first checkpoint: the start fails as it does on a file git cannot read, its issue shows wherever the
// workspace is open, and each opening tries again.
TEST_F(EditorSessionOpeningTest, ABrokenDocumentNeitherStopsTheGitStartNorEntersItsCheckpoint) {
    namespace fs = std::filesystem;
    // The expected text is taken from the error type itself, so the test follows its wording and
    // fixes only the file it names.
    const auto brokenIn = [](const fs::path& root) {
        return ZentikGitTrackingIssue::initializationFailed(
            root, ZentikWorkspaceGitError::brokenProjectFile("b.zentik").what());
    };
    // The session's road: the opening fails, and no repository holds the broken file.
    const fs::path alone = sandbox_.makeFolder("w/alone");
    writeTextFile(alone / "b.zentik", "{ broken");
    EXPECT_ANY_THROW(session_->openWorkspace(alone));
    EXPECT_FALSE(fs::exists(alone / ".git"));

    // The window's road: the failed opening still leaves the folder's start, which meets the broken file.
    const std::unique_ptr<EditorSession> window = makeSession();
    // The opening throws here as well, but the folder is still noted as pending, so the start can
    // be tried and can explain what is wrong.
    EXPECT_ANY_THROW(window->openWorkspace(alone, GitTrackingCheck::whenCompleted));
    const std::optional<fs::path> started = window->takePendingGitTracking();
    ASSERT_EQ(started, alone);
    // The result is compared directly and not applied, because the failed opening left the
    // question of the start's outcome as the only one to check.
    EXPECT_EQ(window->startGitTracking(*started), brokenIn(alone));
    EXPECT_FALSE(fs::exists(alone / ".git"));

    // The broken file asked for beside a sound one: the folder opens on the sound one and shows the issue.
    const fs::path beside = sandbox_.makeFolder("w/beside");
    writeDocument(beside / "a.zentik", "a");
    writeTextFile(beside / "b.zentik", "{ broken");
    // Both roads must end in the same visible state: the sound document is open, the issue names
    // b.zentik, and no repository was created. The second pass starts from the same files because
    // the first leaves no `.git` behind.
    for (const GitTrackingCheck road : {GitTrackingCheck::beforeLoading, GitTrackingCheck::whenCompleted}) {
        const std::unique_ptr<EditorSession> session = makeSession();
        EXPECT_ANY_THROW(session->openWorkspaceDocument(beside / "b.zentik", road));
        if (const std::optional<fs::path> root = session->takePendingGitTracking()) {
            session->applyGitTrackingStart(*root, session->startGitTracking(*root));
        }
        EXPECT_EQ(session->workspace(), ZentikWorkspace(beside, beside / "a.zentik"));
        EXPECT_EQ(session->gitTrackingIssue(), brokenIn(beside));
        EXPECT_FALSE(fs::exists(beside / ".git"));
    }
}

// The outdated AGENTS.md is a link, which an update never writes through: the offer carries the refusal
// instead, and applying it anyway writes nothing, not even a backup folder.
TEST_F(EditorSessionOpeningTest, AGuidanceUpdateThatWouldWriteThroughALinkSaysWhyItCannotBeApplied) {
    namespace fs = std::filesystem;
    writeDocument(root_ / "a.zentik", "a");
    // The version in the first line makes the guidance count as outdated, which is what leads to
    // an offer at all. The sentence below it is the person's own text and has to survive.
    const std::string linkedGuidance = "<!-- zentik-guidance-version: 11 -->\nMy own guide.\n";
    writeTextFile(sandbox_.makeFolder("w/a/docs") / "agents.md", linkedGuidance);
    // The link target is relative to the root and reappears in the refusal exactly as stored in
    // the link, "docs/agents.md", not as a resolved path.
    fs::create_symlink("docs/agents.md", root_ / "AGENTS.md");

    session_->openWorkspace(root_);
    ASSERT_TRUE(session_->pendingAgentGuidanceUpdate());
    EXPECT_EQ(session_->pendingAgentGuidanceUpdate()->refusal,
              "Could not write '" + (root_ / "AGENTS.md").native() +
                  "': it is a symbolic link to 'docs/agents.md'");

    // The refusal holds for the whole update: besides the linked file, the skills folder and the
    // backups, which could be written, are left out too.
    EXPECT_THROW(session_->applyPendingAgentGuidanceUpdate(), FileError);
    EXPECT_FALSE(fs::exists(root_ / ".zentik/guidance-backups"));
    EXPECT_FALSE(fs::exists(root_ / ".zentik/skills"));
    EXPECT_EQ(readBytes(root_ / "docs/agents.md"), linkedGuidance);
}

// A session made without an examples folder has no library to search, so even an id that exists
// elsewhere gives the error about configuration and not one about an unknown example.
TEST_F(EditorSessionOpeningTest, ExamplesNeedALibrary) {
    try {
        session_->openExample(CanonicalText("welcome-card"));
        ADD_FAILURE() << "no error";
    } catch (const ExampleGalleryError& error) {
        EXPECT_EQ(std::string(error.what()), "No example library is configured.");
    }
}

// A button draws only its shape, so the label a person reads on it is a text drawn within it: every example's
// buttons show theirs.
TEST_F(EditorSessionOpeningTest, EveryExampleDrawsTheLabelsOfItsButtons) {
    std::unique_ptr<EditorSession> session = makeSession(EditorSession::defaultExamplesRootURL());
    // Opening an example loads the gallery again.
    const std::vector<ExampleGalleryItem> items = session->exampleGalleryItems();
    ASSERT_FALSE(items.empty());
    std::size_t buttons = 0;
    for (const ExampleGalleryItem& item : items) {
        session->openExample(item.id);
        const DesignDocument& document = session->document();
        for (const auto& entry : document.nodesById) {
            const DesignNode& node = *entry.value;
            if (node.type != NodeType::button) {
                continue;
            }
            ++buttons;
            SCOPED_TRACE(item.id.raw() + ": " + node.id.rawValue());
            // The global frame is in the same coordinates as the text commands, so the two can be
            // compared even when the button is nested in other frames.
            const Rect button = session->resolvedLayout()[node.id]->globalFrame;
            const std::vector<RenderCommand>& commands = session->renderCommands();
            // A label counts as drawn when a text command has exactly the button's text and its
            // centre lies inside the button. For a text at x 10 and y 20, 40 wide and 10 high, the
            // point tested is (30, 25), so edges that reach slightly past the button do no harm.
            EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [&](const RenderCommand& command) {
                const auto* text = std::get_if<RenderText>(&command);
                return text != nullptr && text->text == node.authored.text &&
                       button.contains(
                           {text->frame.x + text->frame.width / 2, text->frame.y + text->frame.height / 2});
            }));
        }
    }
    // If no example held a button, the loop would check nothing and pass; this makes that case
    // fail.
    EXPECT_GT(buttons, 0u);
}

TEST_F(EditorSessionOpeningTest, BannerActionsWithoutWorkspaceDoNothing) {
    // Taken before the calls so that the comparison at the end shows that the banner actions leave
    // the tool's status as it was. None of them may throw when there is no workspace to act on.
    const ZentikCLIStatus status = session_->cliStatus();
    session_->repairGitTracking();
    session_->applyPendingAgentGuidanceUpdate();
    EXPECT_EQ(session_->gitTrackingIssue(), std::nullopt);
    EXPECT_EQ(session_->lastAgentGuidanceUpdate(), std::nullopt);
    EXPECT_TRUE(session_->workspaceFiles().empty());
    EXPECT_EQ(session_->cliStatus(), status);
}

TEST_F(EditorSessionOpeningTest, AGuidanceUpdateIsAppliedAndRecorded) {
    writeDocument(root_ / "a.zentik", "a");
    session_->openWorkspace(root_);

    // Applying turns the pending offer into the record of the last update, so exactly one of the
    // two is set afterwards, and the list of workspace files is filled.
    session_->applyPendingAgentGuidanceUpdate();

    EXPECT_EQ(session_->pendingAgentGuidanceUpdate(), std::nullopt);
    EXPECT_TRUE(session_->lastAgentGuidanceUpdate());
    EXPECT_FALSE(session_->workspaceFiles().empty());
}

} // namespace
} // namespace zentik
