/*
 * Checks what an EditorSession holds straight after construction, and when its welcome gallery
 * loads, shows, hides and reloads. A session is built from a bootstrap state and an optional
 * examples root, then read through its getters, with EditorSessionTestAccess reaching inner parts
 * such as the command bus. The recent store and the CLI installer come from the fixture and are
 * passed in, so a test that wants recent items must add them before it builds the session. The
 * gallery tests write, remove or leave out manifest.json in a temporary folder to show which calls
 * read it.
 */
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionTestAccess.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::writeTextFile;

// Adds nothing to the fixture and only gives these tests a suite name of their own. GoogleTest
// constructs a new fixture object for each TEST_F, so fixture members changed in one test start
// afresh in the next.
class EditorSessionConstructionTest : public test_support::EditorSessionFixture {};

TEST_F(EditorSessionConstructionTest, EveryFieldStartsAtItsInitialValue) {
    const EditorBootstrapState bootstrap = sampleBootstrap();
    // Guards the comparison of draw lists below: with an empty list in the bootstrap, a session
    // that dropped its render commands would still compare equal.
    ASSERT_FALSE(bootstrap.renderCommands.empty());
    const std::unique_ptr<EditorSession> made = makeSession(bootstrap);
    const EditorSession& session = *made;

    EXPECT_EQ(session.title(), "DI Didoza Zudaru");
    EXPECT_EQ(session.document(), bootstrap.document);
    EXPECT_EQ(session.resolvedLayout(), bootstrap.resolvedLayout);
    EXPECT_EQ(session.renderCommands(), bootstrap.renderCommands);
    EXPECT_TRUE(session.selection().isEmpty());
    EXPECT_EQ(session.viewportSize(), (Size{1080, 1350}));
    EXPECT_EQ(session.activeTool(), EditorTool::select);
    EXPECT_EQ(session.lastPersistentTool(), EditorTool::select);
    EXPECT_EQ(session.workspaceMode(), EditorWorkspaceMode::design);
    EXPECT_EQ(session.themePreference(), EditorThemePreference::system);
    EXPECT_FALSE(session.canUndo());
    EXPECT_FALSE(session.canRedo());
    EXPECT_EQ(session.activePageId(), NodeID("poster"));
    EXPECT_TRUE(session.collapsedPanels().empty());

    const EditorPanelLayout& panels = session.panelLayout();
    EXPECT_EQ(panels.leftWidth, 320);
    EXPECT_EQ(panels.rightWidth, 340);
    // Exact comparison of these fractions works because both have a finite binary form: 0.25 is
    // 1/4 and 0.265625 is 17/64. A default such as 0.3 would need the very same literal or a
    // tolerance.
    EXPECT_EQ(panels.leftRatio, 0.25);
    EXPECT_EQ(panels.rightRatio, 0.265625);
    EXPECT_EQ(panels.projectTab, EditorProjectPanelTab::layers);
    EXPECT_EQ(panels.workTab, EditorWorkPanelTab::design);
    EXPECT_EQ(panels.focusedArea, EditorWorkspaceArea::editorStage);

    EXPECT_TRUE(session.exampleGalleryItems().empty());
    EXPECT_EQ(session.exampleGalleryError(), std::nullopt);
    EXPECT_FALSE(session.isWelcomeGalleryPresented());
    EXPECT_EQ(session.workspace(), std::nullopt);
    EXPECT_TRUE(session.workspaceFiles().empty());
    EXPECT_TRUE(session.recentItems().empty());
    EXPECT_TRUE(session.terminalTabs().empty());
    EXPECT_EQ(session.activeTerminalTabId(), std::nullopt);
    EXPECT_EQ(session.activeDocumentFileState(), std::nullopt);
    EXPECT_EQ(session.activeDocumentReloadError(), std::nullopt);
    EXPECT_FALSE(session.hasUnpersistedDocumentChanges());
    EXPECT_EQ(session.selectedCommentId(), std::nullopt);
    EXPECT_EQ(session.pendingAgentGuidanceUpdate(), std::nullopt);
    EXPECT_EQ(session.lastAgentGuidanceUpdate(), std::nullopt);
    EXPECT_EQ(session.lastDocumentRecovery(), std::nullopt);
    EXPECT_EQ(session.gitTrackingIssue(), std::nullopt);
    EXPECT_EQ(session.presentationRuntime(), std::nullopt);
    EXPECT_EQ(session.prototypePreviewRuntime(), std::nullopt);
    EXPECT_TRUE(session.animations().empty());
    EXPECT_EQ(session.prototypes().activeFlowId, std::nullopt);
    EXPECT_TRUE(session.prototypes().flows.empty());
    EXPECT_EQ(session.components(), ComponentStore::empty());
    EXPECT_TRUE(session.stickyCreationTools().empty());

    // Maps compare by size and by every pair, so a tool added to the defaults, or one dropped,
    // fails here just as a changed option does. The same map is held against the static defaults
    // and the new session, which keeps the two from drifting apart.
    const std::map<EditorTool, EditorCreationOptions> creationOptions{
        {EditorTool::frame, EditorCreationOptions::defaultFrame()},
        {EditorTool::rect, EditorCreationOptions::defaultRectangle()},
        {EditorTool::ellipse, EditorCreationOptions::defaultEllipse()},
        {EditorTool::text, EditorCreationOptions::defaultText()},
        {EditorTool::image, EditorCreationOptions::defaultImage()},
    };
    EXPECT_EQ(EditorSession::defaultCreationOptionsByTool(), creationOptions);
    EXPECT_EQ(session.creationOptionsByTool(), creationOptions);

    const AnimationTimelineState& timeline = session.animationTimeline();
    EXPECT_EQ(timeline.scrubTime, 0);
    EXPECT_FALSE(timeline.isPlaying);
    EXPECT_EQ(timeline.selectedAnimationId, std::nullopt);
    EXPECT_EQ(timeline.activePageId, NodeID("poster"));
    EXPECT_EQ(timeline.previewEasing, std::nullopt);

    // The bus answers for the document and for undo on its own, so it is checked apart from the
    // session's getters: both must start from the bootstrap document with no history.
    const CommandBus& bus = EditorSessionTestAccess::commandBus(session);
    EXPECT_EQ(bus.document(), bootstrap.document);
    EXPECT_FALSE(bus.canUndo());
    EXPECT_FALSE(bus.canRedo());
    EXPECT_TRUE(EditorSessionTestAccess::sideStacksAreEmpty(session));
    // Fields not set here keep their default values and still take part in the comparison, so a
    // session that filled in a further metadata field would fail.
    ZentikProjectMetadata metadata;
    metadata.title = "DI Didoza Zudaru";
    metadata.kind = ZentikProjectKind::document;
    metadata.appVersion = "0.1";
    EXPECT_EQ(EditorSessionTestAccess::activeProjectMetadata(session), metadata);
    EXPECT_EQ(EditorSessionTestAccess::exampleLibrary(session), std::nullopt);

    EXPECT_EQ(session.recentStore(), recentStore());
    EXPECT_EQ(session.cliInstaller().settings(), cliInstaller().settings());
}

TEST_F(EditorSessionConstructionTest, DerivedStateIsTakenAsGiven) {
    // The bootstrap's layout and draw list are empty although its document has a page: nothing is redone.
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(test_support::minimalValid()));
    // Compares against a second call of minimalValid(), which relies on that helper building an
    // equal document each time, with no random or counted ids.
    EXPECT_EQ(session->document(), test_support::minimalValid());
    EXPECT_TRUE(session->resolvedLayout().empty());
    EXPECT_TRUE(session->renderCommands().empty());
    // The active page is found although the layout is empty, so it must come from the document's
    // pages and not from laid-out boxes.
    EXPECT_EQ(session->activePageId(), NodeID("page-1"));
}

TEST_F(EditorSessionConstructionTest, ADocumentWithoutPagesHasNoActivePage) {
    // The empty document is the edge case for picking a first page: both the session and its
    // animation timeline must report no page at all, not an empty id.
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(DesignDocument::empty("0.1")));
    EXPECT_EQ(session->activePageId(), std::nullopt);
    EXPECT_EQ(session->animationTimeline().activePageId, std::nullopt);
}

TEST_F(EditorSessionConstructionTest, RecentItemsComeFromTheStore) {
    // The order of these two calls is what the test is about: the later addition has to come out
    // first. Both must precede makeSession(), since the items are expected right after
    // construction with no refresh in between.
    recentStore().add(ZentikRecentItem::workspace("/home/ana/older"));
    recentStore().add(ZentikRecentItem::document("/home/ana/newer/poster.zentik"));
    const std::unique_ptr<EditorSession> session = makeSession();
    EXPECT_EQ(session->recentItems(), (std::vector<ZentikRecentItem>{
                                          ZentikRecentItem::document("/home/ana/newer/poster.zentik"),
                                          ZentikRecentItem::workspace("/home/ana/older"),
                                      }));
}

TEST_F(EditorSessionConstructionTest, CLIStatusComesFromTheInstaller) {
    const std::unique_ptr<EditorSession> session = makeSession();
    // No refresh is requested before this check, so the status must already have been taken from
    // the installer while the session was being built.
    EXPECT_EQ(session->cliStatus().state, ZentikCLIStatus::State::installed);
    EXPECT_EQ(session->cliStatus().executableURL, installedTool());
    EXPECT_EQ(session->cliStatus().installURL, installedTool());
}

TEST_F(EditorSessionConstructionTest, TheServiceKeepsItsClock) {
    // Declared before the session so that it is destroyed after it; the service hands back this
    // very object by address and would otherwise outlive it.
    const SystemClock clock;
    const std::unique_ptr<EditorSession> session = std::make_unique<EditorSession>(
        sampleBootstrap(), std::nullopt, ZentikWorkspaceService(clock), recentStore(), cliInstaller());
    // Compares addresses, not values: a service that had copied the clock, or fallen back to one
    // of its own, would fail.
    EXPECT_EQ(&session->workspaceService().clock(), &clock);
}

// ----- Welcome gallery -----

// A manifest of two valid items, listed against their sort order.
void writeTwoItemManifest(const std::filesystem::path& root) {
    // The item "second" leaves out previewImageName while "first" has it, so the key must be
    // optional. Neither of the two .zentik files is written here; listing the gallery has to work
    // from the manifest alone.
    writeTextFile(root / "manifest.json", R"({
  "schemaVersion": "0.1",
  "examples": [
    {"id": "second", "title": "Second", "category": "Basics", "description": "", "file": "second.zentik",
     "tags": [], "sortOrder": 2},
    {"id": "first", "title": "First", "category": "Basics", "description": "One page.", "file": "first.zentik",
     "tags": ["basics"], "sortOrder": 1, "previewImageName": "first.png"}
  ]
})");
}

// Reduces the gallery to its ids in their current order, so one comparison checks count,
// membership and order together.
std::vector<std::string> galleryIds(const EditorSession& session) {
    std::vector<std::string> ids;
    for (const ExampleGalleryItem& item : session.exampleGalleryItems()) {
        ids.push_back(item.id.raw());
    }
    return ids;
}

TEST_F(EditorSessionConstructionTest, WithoutAnExamplesRootNoGalleryIsLoaded) {
    const std::unique_ptr<EditorSession> session = makeSession();
    // Having no library is not an error in itself: construction stays silent, and only the
    // explicit reload below leaves a message.
    EXPECT_EQ(EditorSessionTestAccess::exampleLibrary(*session), std::nullopt);
    EXPECT_TRUE(session->exampleGalleryItems().empty());
    EXPECT_EQ(session->exampleGalleryError(), std::nullopt);
    EXPECT_FALSE(session->isWelcomeGalleryPresented());

    session->reloadExampleGallery();
    EXPECT_EQ(session->exampleGalleryError(), "No example library is configured.");
}

TEST_F(EditorSessionConstructionTest, AnExamplesRootWithoutManifest) {
    const std::filesystem::path root = temporaryFolder() / "Examples";
    std::filesystem::create_directories(root);
    const std::unique_ptr<EditorSession> session = makeSession(sampleBootstrap(), root);
    // The library object exists even though its manifest does not. This is an ASSERT because the
    // next line dereferences the optional.
    ASSERT_TRUE(EditorSessionTestAccess::exampleLibrary(*session));
    EXPECT_EQ(EditorSessionTestAccess::exampleLibrary(*session)->manifestURL(), root / "manifest.json");
    EXPECT_TRUE(session->exampleGalleryItems().empty());
    EXPECT_EQ(session->exampleGalleryError(),
              "Zentik examples manifest was not found at '" + (root / "manifest.json").native() + "'.");
    // A failed load during construction records the error but does not open the gallery; only a
    // load that yields items presents it unasked.
    EXPECT_FALSE(session->isWelcomeGalleryPresented());

    // With no items, showing reads the library again; here it finds the manifest written since.
    writeTwoItemManifest(root);
    session->showWelcomeGallery();
    EXPECT_EQ(galleryIds(*session), (std::vector<std::string>{"first", "second"}));
    // A successful read must also clear the message left by the failed one, or the gallery would
    // show items and an error together.
    EXPECT_EQ(session->exampleGalleryError(), std::nullopt);
    EXPECT_TRUE(session->isWelcomeGalleryPresented());
}

TEST_F(EditorSessionConstructionTest, ShowingAnEmptyGalleryReadsItAgainAndPresentsIt) {
    const std::filesystem::path root = temporaryFolder() / "Examples";
    std::filesystem::create_directories(root);
    const std::unique_ptr<EditorSession> session = makeSession(sampleBootstrap(), root);
    session->showWelcomeGallery();
    EXPECT_TRUE(session->exampleGalleryItems().empty());
    EXPECT_EQ(session->exampleGalleryError(),
              "Zentik examples manifest was not found at '" + (root / "manifest.json").native() + "'.");
    // An explicit request presents the gallery even when the second read fails too, unlike
    // construction, where the same failure leaves it closed.
    EXPECT_TRUE(session->isWelcomeGalleryPresented());
}

TEST_F(EditorSessionConstructionTest, AManifestOfTwoItemsIsPresentedInLibraryOrderAndNotReadAgain) {
    const std::filesystem::path root = temporaryFolder() / "Examples";
    writeTwoItemManifest(root);
    const std::unique_ptr<EditorSession> session = makeSession(sampleBootstrap(), root);
    EXPECT_EQ(galleryIds(*session), (std::vector<std::string>{"first", "second"}));
    // Refers into the session's own list, so its fields are read here, before the reload at the
    // end of the test replaces that list.
    const ExampleGalleryItem& first = session->exampleGalleryItems().front();
    EXPECT_EQ(first.title, "First");
    EXPECT_EQ(first.category, "Basics");
    EXPECT_EQ(first.description, "One page.");
    EXPECT_EQ(first.tags, std::vector<std::string>{"basics"});
    EXPECT_EQ(first.previewImageName, "first.png");
    EXPECT_EQ(session->exampleGalleryError(), std::nullopt);
    EXPECT_TRUE(session->isWelcomeGalleryPresented());

    session->hideWelcomeGallery();
    EXPECT_FALSE(session->isWelcomeGalleryPresented());
    // Deleting the manifest makes a hidden second read visible: had showWelcomeGallery() gone back
    // to disk, the items would vanish and an error would appear.
    std::filesystem::remove(root / "manifest.json");
    session->showWelcomeGallery();
    EXPECT_EQ(galleryIds(*session), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(session->exampleGalleryError(), std::nullopt);
    EXPECT_TRUE(session->isWelcomeGalleryPresented());

    // An explicit reload does read the folder again.
    session->reloadExampleGallery();
    // A failed reload drops the items loaded earlier instead of keeping a stale list beside the
    // error.
    EXPECT_TRUE(session->exampleGalleryItems().empty());
    EXPECT_NE(session->exampleGalleryError(), std::nullopt);
}

TEST_F(EditorSessionConstructionTest, AnInvalidManifestLeavesItsReason) {
    const std::filesystem::path root = temporaryFolder() / "Examples";
    writeTextFile(root / "manifest.json", R"({"schemaVersion": "0.2", "examples": []})");
    const std::unique_ptr<EditorSession> session = makeSession(sampleBootstrap(), root);
    EXPECT_TRUE(session->exampleGalleryItems().empty());
    ASSERT_TRUE(session->exampleGalleryError());
    // Construction caught the exception and kept only its text. Asking the library directly makes
    // it throw again, so the stored text can be compared with the original without spelling out
    // the wording here.
    try {
        EditorSessionTestAccess::exampleLibrary(*session)->examples();
        // Without this line a library that stopped throwing would skip the catch block, and the
        // comparison of messages would silently never run.
        ADD_FAILURE() << "the manifest was accepted";
    } catch (const ZentikExampleLibraryError& error) {
        EXPECT_EQ(*session->exampleGalleryError(), error.what());
    }
    EXPECT_FALSE(session->isWelcomeGalleryPresented());
}

TEST_F(EditorSessionConstructionTest, TheDefaultExamplesRootIsTheCheckoutsExampleLibrary) {
    // Goes up two levels by text alone: "/src/Tests/Data" gives "/src". The macro must not end in
    // a slash, since the first parent_path() would then strip only the slash and the result would
    // be "/src/Tests".
    const std::filesystem::path checkout =
        std::filesystem::path(ZENTIK_TEST_DATA_DIR).parent_path().parent_path();
    EXPECT_EQ(EditorSession::defaultExamplesRootURL(), checkout / "Examples");
    const std::unique_ptr<EditorSession> session =
        makeSession(sampleBootstrap(), EditorSession::defaultExamplesRootURL());
    // This reads the example library of the checkout itself, so a manifest there that is broken or
    // empty fails this test even when the session code is unchanged.
    EXPECT_EQ(session->exampleGalleryError(), std::nullopt);
    EXPECT_FALSE(session->exampleGalleryItems().empty());
    EXPECT_TRUE(session->isWelcomeGalleryPresented());
}

} // namespace
} // namespace zentik
