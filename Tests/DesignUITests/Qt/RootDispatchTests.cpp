/*
 * Checks that commands given to an EditorRootView arrive where they should, whichever way they
 * come in: chrome actions, editor actions, key presses or menu items. Each test function gets a
 * freshly started root view from init(); those that need pages write a small project to disk and
 * open its folder through openWorkspace(). The tests then act on the view and read the outcome
 * back from the session, the export draft, the export sheet or the error messages. Changes that
 * reach the widgets through posted calls need the event loop to run before they are read.
 */
#include "DesignUI/Shell/EditorCommandMenus.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Shell/ExportOptionsSheet.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zentik {

namespace {

// Pages "page-1" … "page-<count>", named "Page 1" …, the first holding a rectangle "card".
ZentikProject pagesProject(int count) {
    ZentikProject project = test_support::projectWithPage("page-1");
    DesignDocument& document = project.document;
    // Starts at 2 because projectWithPage() has already added "page-1": a count of 3 adds "page-2"
    // and "page-3", a count of 1 adds nothing.
    for (int index = 2; index <= count; ++index) {
        test_support::addRootPage(document, test_support::makePage("page-" + std::to_string(index)));
    }
    // Runs over the first page too, so that all pages carry the names which the export sheet test
    // reads back from the scope picker.
    for (int index = 1; index <= count; ++index) {
        document.nodesById.update(NodeID("page-" + std::to_string(index)),
                                  [index](DesignNode& page) { page.name = "Page " + std::to_string(index); });
    }
    test_support::attach(document, NodeID("page-1"), test_support::makeNode("card", NodeType::rect, "Card"));
    return project;
}

// Finds an action by its exact text among all descendants of the menu bar, so actions owned by the
// menus below it are reached too. The first match wins, and null means that no action has this
// title.
QAction* menuItem(QMenuBar& menuBar, const QString& title) {
    for (QAction* item : menuBar.findChildren<QAction*>()) {
        if (item->text() == title) {
            return item;
        }
    }
    return nullptr;
}

} // namespace

// One object runs all the test functions, so its folder lasts for the whole run while init() and
// cleanup() replace the root view around each function. Any state a test needs beyond a started
// view has to be set up inside that test.
class RootDispatchTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        // Cleared before the view is built, so that preferences and recent items left by an
        // earlier function cannot reach the new session. A failed check in init() keeps the test
        // function itself from running.
        test_support::resetUserDefaults();
        QVERIFY(folder_.isValid());
        rootView_ = test_support::makeRootView();
        QVERIFY(test_support::showAndStart(*rootView_));
    }

    void cleanup() { rootView_.reset(); }

    void everyChromeActionReachesItsSessionOperation() {
        struct Row {
            EditorChromeAction action;
            std::function<bool()> happened;
        };
        // The rows are a sequence, not independent cases: each action starts from the state the
        // one before it left. Undo takes back the single paste and redo restores it, nextPage goes
        // to "page-2" and previousPage returns from there. Moving or inserting a row can therefore
        // break the checks after it.
        const std::vector<Row> rows{
            {EditorChromeAction::undo, [this] { return !session().canUndo() && session().canRedo(); }},
            {EditorChromeAction::redo, [this] { return session().canUndo() && !session().canRedo(); }},
            {EditorChromeAction::nextPage, [this] { return activePage() == "page-2"; }},
            {EditorChromeAction::previousPage, [this] { return activePage() == "page-1"; }},
            {EditorChromeAction::toggleLeftSidebar,
             [this] { return session().isPanelCollapsed(EditorChromePanel::leftSidebar); }},
            {EditorChromeAction::toggleInspector,
             [this] { return session().isPanelCollapsed(EditorChromePanel::inspector); }},
            {EditorChromeAction::exportPNG, [this] { return exportFormat() == ZentikExportFormat::png; }},
            {EditorChromeAction::exportSVG, [this] { return exportFormat() == ZentikExportFormat::svg; }},
            {EditorChromeAction::preview, [this] { return session().prototypePreviewRuntime().has_value(); }},
            {EditorChromeAction::present, [this] { return session().presentationRuntime().has_value(); }},
        };
        openWorkspace("chrome", 2);
        // Gives undo something to take back. It has to be the only undoable step, as the first row
        // expects canUndo() to be false after one undo.
        session().pasteText("Edited");
        for (const Row& row : rows) {
            rootView_->performChromeAction(row.action);
            QVERIFY2(row.happened(), toText(row.action).data());
        }
    }

    void everyEditorActionReachesItsSessionOperation() {
        struct Row {
            EditorActionID action;
            std::function<bool()> happened;
        };
        // Also run in order on one session. The card is deleted, comes back with undo and goes
        // again with redo, so the first three rows prove the history as well as the dispatch. The
        // last rows leave the gallery, the preview and the presentation open together.
        const std::vector<Row> rows{
            {EditorActionID::deleteSelection, [this] { return !session().document().find(NodeID("card")); }},
            {EditorActionID::undo, [this] { return session().document().find(NodeID("card")) != nullptr; }},
            {EditorActionID::redo, [this] { return !session().document().find(NodeID("card")); }},
            {EditorActionID::nextPage, [this] { return activePage() == "page-2"; }},
            {EditorActionID::previousPage, [this] { return activePage() == "page-1"; }},
            {EditorActionID::toggleLeftSidebar,
             [this] { return session().isPanelCollapsed(EditorChromePanel::leftSidebar); }},
            {EditorActionID::toggleInspector,
             [this] { return session().isPanelCollapsed(EditorChromePanel::inspector); }},
            {EditorActionID::showExamples, [this] { return session().isWelcomeGalleryPresented(); }},
            {EditorActionID::preview, [this] { return session().prototypePreviewRuntime().has_value(); }},
            {EditorActionID::present, [this] { return session().presentationRuntime().has_value(); }},
        };
        openWorkspace("actions", 2);
        // deleteSelection works on the selection, so without this the first row would find the
        // card still in the document.
        session().select(std::vector<NodeID>{"card"});
        for (const Row& row : rows) {
            // Goes through the view's command actions object, whereas the zoom test below calls
            // performEditorAction() on the view directly.
            rootView_->editorCommandActions().performAction(row.action);
            QVERIFY2(row.happened(), toText(row.action).data());
        }
    }

    void zoomActionsAndAnEmptyUndoChangeNothing() {
        openWorkspace("zoom", 2);
        session().select(std::vector<NodeID>{"card"});
        // A copy of the whole document, so the later comparison notices a change to any node and
        // not just to the card.
        const DesignDocument before = session().document();
        const std::optional<NodeID> page = session().activePageId();
        // Undo and redo belong in this list because nothing has been edited since the workspace
        // was opened: both histories are empty and the two actions must do nothing.
        for (EditorActionID action :
             {EditorActionID::zoomOut, EditorActionID::zoomIn, EditorActionID::zoomToFit,
              EditorActionID::zoomToActualSize, EditorActionID::undo, EditorActionID::redo}) {
            rootView_->performEditorAction(action);
        }
        QVERIFY(session().document() == before);
        QCOMPARE(session().activePageId(), page);
        QCOMPARE(session().selection().selectedNodeIds(), std::vector<NodeID>{"card"});
        QVERIFY(!session().isPanelCollapsed(EditorChromePanel::leftSidebar));
        QVERIFY(!rootView_->exportDraft());
    }

    void escapeInAnyToolSelectsTheSelectTool() {
        // The select tool comes last to cover the case where Escape has nothing to change and must
        // not move away from it.
        for (EditorTool tool : {EditorTool::move, EditorTool::frame, EditorTool::rect, EditorTool::text,
                                EditorTool::comment, EditorTool::pan, EditorTool::select}) {
            session().switchTool(tool);
            // The key goes to the root view itself, unlike in the next test, where a text field
            // receives it first.
            QTest::keyClick(rootView_.get(), Qt::Key_Escape);
            QVERIFY2(session().activeTool() == EditorTool::select, toText(tool).data());
        }
    }

    void escapeTypedIntoALineEditStaysThere() {
        // The base shell layer becomes the field's parent, so the field lies inside the editor
        // window and is deleted with the root view in cleanup().
        auto* field = new QLineEdit(&rootView_->layer(EditorRootLayer::baseShell));
        field->show();
        field->setFocus();
        // Any tool but select would do: had the key press travelled on from the field to the root
        // view, the tool would have become select, as the test above shows.
        session().switchTool(EditorTool::rect);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(session().activeTool(), EditorTool::rect);
    }

    void aFailedStartShowsItsTextUntilAStartSucceeds() {
        // Replaces the view from init() with one over a document without pages, which makes both
        // starts fail. session() looks up rootView_ on each call, so the helpers follow the
        // replacement.
        rootView_ = std::make_unique<EditorRootView>(
            test_support::EditorSessionSurroundings::bootstrapOf(DesignDocument::empty("0.1")), std::nullopt,
            test_support::testServices(test_support::homeSurroundings().cliInstaller()));
        rootView_->performEditorAction(EditorActionID::present);
        QCOMPARE(rootView_->presentationErrorMessage(),
                 std::optional<std::string>("This document has no pages to present."));
        rootView_->performChromeAction(EditorChromeAction::preview);
        QCOMPARE(rootView_->prototypePreviewErrorMessage(),
                 std::optional<std::string>("This document has no screens to preview."));

        // With a page to show, the same two starts succeed and must clear their messages. The
        // routes are swapped against the first half: present now comes as a chrome action and
        // preview as an editor action, so each command is tried both ways.
        openWorkspace("starts", 1);
        rootView_->performChromeAction(EditorChromeAction::present);
        QCOMPARE(rootView_->presentationErrorMessage(), std::nullopt);
        rootView_->performEditorAction(EditorActionID::preview);
        QCOMPARE(rootView_->prototypePreviewErrorMessage(), std::nullopt);
    }

    void theExportSheetNamesTheActivePageOrTheFirstOrNone() {
        openWorkspace("pages", 2);
        session().focusNextPage();
        rootView_->performChromeAction(EditorChromeAction::exportPNG);
        QCOMPARE(rootView_->exportSheet()->scopePicker().itemText(0), QStringLiteral("Page 2"));

        // Sets the state directly to reach the case of a document that has pages but no active
        // one; the picker then falls back to the first page.
        EditorSessionTestAccess::setActivePageId(session(), std::nullopt);
        rootView_->performChromeAction(EditorChromeAction::exportSVG);
        QCOMPARE(rootView_->exportSheet()->scopePicker().itemText(0), QStringLiteral("Page 1"));

        // Without any page there is no name to show, so the picker's first entry is the general
        // "Current Page".
        rootView_ = std::make_unique<EditorRootView>(
            test_support::EditorSessionSurroundings::bootstrapOf(DesignDocument::empty("0.1")), std::nullopt,
            test_support::testServices(test_support::homeSurroundings().cliInstaller()));
        rootView_->presentExportSheet(ZentikExportFormat::png);
        QCOMPARE(rootView_->exportSheet()->scopePicker().itemText(0), QStringLiteral("Current Page"));
    }

    // The sheet is a window of its own: it shows the editor window's scheme, also one chosen while it is
    // open.
    void theExportSheetFollowsTheWindowsScheme() {
        // Asks the view for its sheet on every call, so the second comparison reads the palette as
        // it is after the scheme has changed.
        const auto sheetColour = [this] {
            return rootView_->exportSheet()->palette().color(QPalette::Window);
        };
        session().setThemePreference(EditorThemePreference::dark);
        test_support::settle();
        rootView_->performChromeAction(EditorChromeAction::exportPNG);
        QCOMPARE(sheetColour(), editorPalette(DesignEditorTheme{ColorScheme::dark}).color(QPalette::Window));
        // The sheet is still open here. Changing from dark to light lets the second comparison
        // fail if the sheet only took its colours when it was opened.
        session().setThemePreference(EditorThemePreference::light);
        test_support::settle();
        QCOMPARE(sheetColour(), editorPalette(DesignEditorTheme{ColorScheme::light}).color(QPalette::Window));
    }

    void theMenusFollowTheWindowsRecord() {
        QMenuBar menuBar;
        // Attached before any workspace is opened, so the items have to keep up with later changes
        // and cannot just show what held at this moment.
        rootView_->attachCommandMenus(menuBar);
        openWorkspace("one-page", 1);
        test_support::settle();
        // A single page leaves nowhere to go, and a freshly opened workspace has nothing to undo,
        // so all three items are off.
        QVERIFY(!menuItem(menuBar, "Previous Page")->isEnabled());
        QVERIFY(!menuItem(menuBar, "Next Page")->isEnabled());
        QVERIFY(!menuItem(menuBar, "Undo")->isEnabled());

        // The bridge's report alone brings Undo up to date.
        session().pasteText("Edited");
        QCoreApplication::processEvents();
        QVERIFY(menuItem(menuBar, "Undo")->isEnabled());

        openWorkspace("two-pages", 2);
        // Previous Page is enabled although the first page is the active one: with two pages both
        // directions are open. The trigger below confirms the starting point by arriving at
        // "page-2".
        QVERIFY(menuItem(menuBar, "Previous Page")->isEnabled());
        QVERIFY(menuItem(menuBar, "Next Page")->isEnabled());

        menuItem(menuBar, "Next Page")->trigger();
        QCOMPARE(activePage(), std::string("page-2"));
    }

  private:
    EditorSession& session() { return rootView_->session(); }

    // Gives an empty string when no page is active, which matches none of the page names the tests
    // compare with.
    std::string activePage() {
        return session().activePageId() ? session().activePageId()->rawValue() : std::string();
    }

    // Gives no value while there is no export draft, so a comparison with a format fails instead
    // of reading an absent draft.
    std::optional<ZentikExportFormat> exportFormat() {
        if (!rootView_->exportDraft()) {
            return std::nullopt;
        }
        return rootView_->exportDraft()->format;
    }

    // Writes the project before opening its folder, then settles so that the session's posted work
    // is done when the test goes on. The temporary folder outlives a single test function, so each
    // caller passes a name of its own to keep its files apart.
    void openWorkspace(const std::string& name, int pageCount) {
        const std::filesystem::path root = std::filesystem::path(folder_.path().toStdString()) / name;
        std::filesystem::create_directories(root);
        ZentikProjectCodec().write(pagesProject(pageCount), root / "a.zentik");
        session().openWorkspace(root);
        test_support::settle();
    }

    QTemporaryDir folder_;
    std::unique_ptr<EditorRootView> rootView_;
};

ZENTIK_QT_TEST(RootDispatchTests)

} // namespace zentik

#include "RootDispatchTests.moc"
