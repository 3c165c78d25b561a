/*
 * Checks the stand-alone welcome window against real folders and a real recent store, with only
 * the file chooser and the colour scheme source replaced by fakes. A test prepares the store or
 * the installed tool, builds the view through shownView(), which also waits for the check of the
 * command line tool, and then clicks or types. The outcome is read in up to four places: the
 * view's state, its rows, the store and the paths handed to the callback that opens an editor. The
 * services belong to the test object and are shared with the view, so a test can change them while
 * the window is up.
 */
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Welcome/RecentProjectList.hpp"
#include "DesignUI/Welcome/RecentProjectRow.hpp"
#include "DesignUI/Welcome/WelcomeActionButton.hpp"
#include "DesignUI/Welcome/WelcomeCLINotice.hpp"
#include "DesignUI/Welcome/WelcomeErrorMessage.hpp"
#include "DesignUI/Welcome/WelcomeLeftColumn.hpp"
#include "DesignUI/Welcome/WelcomePanels.hpp"
#include "DesignUI/Welcome/ZentikWelcomeWindowView.hpp"
#include "DesignUITests/Qt/CLIInstallerTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

namespace {

// Lets a missing message be compared and printed like a text, and keeps it distinct from an empty
// one.
QString shownText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QStringLiteral("<none>");
}

// Titles in the order of the rows, so a comparison covers filtering and sorting together.
QStringList rowTitles(const RecentProjectList& list) {
    QStringList titles;
    for (const RecentProjectRow* row : list.rows()) {
        titles << row->text();
    }
    return titles;
}

// The counterpart of rowTitles() for stored items; comparing the two shows that the list displays
// what the store holds, in the same order.
QStringList recentTitles(const std::vector<ZentikRecentItem>& items) {
    QStringList titles;
    for (const ZentikRecentItem& item : items) {
        titles << QString::fromStdString(item.title);
    }
    return titles;
}

} // namespace

// One object serves the whole run of tests, so whatever a test leaves in the members is still
// there for the next one until init() renews it.
class WelcomeWindowTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        test_support::resetUserDefaults();
        QVERIFY(folder_.isValid());
        // The subfolder carries the running test's name, which keeps files of one test out of the
        // paths of another.
        base_ = std::filesystem::path(folder_.path().toStdString()) / QTest::currentTestFunction();
        std::filesystem::create_directories(base_);
        surroundings_.emplace(homeFolder());
        // Built after the surroundings, whose installer it takes over; this also drops any
        // installer that the previous test put in.
        services_ = test_support::testServices(surroundings_->cliInstaller());
        opened_.clear();
    }

    void theWindowKeepsItsSizeAndTitle() {
        const auto window = makeWelcomeWindow(services_, recordOpening());
        window->show();
        // The larger size is asked for to see it refused: minimum and maximum are equal, so the
        // window stays at 760 by 458.
        window->resize(1000, 700);
        test_support::settle();
        QCOMPARE(window->size(), QSize(760, 458));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->windowTitle(), QStringLiteral("Zentik"));
    }

    void theWindowFollowsTheDesktopScheme() {
        // Gives the list a row, so the dark screenshot shows more than the placeholder.
        services_.recentStore.add(ZentikRecentItem::workspace(base_ / "Studio"));
        const auto view = shownView();
        QVERIFY(!paletteTheme(view->palette()).isDark());
        // The change is signalled while the window is up, so the view has to restyle itself
        // instead of reading the scheme once when it is built. The search field is checked
        // separately because it could keep a palette of its own.
        dynamic_cast<test_support::FakeColorSchemeSource&>(*services_.colorSchemeSource)
            .signal(ColorScheme::dark);
        QVERIFY(paletteTheme(view->palette()).isDark());
        QVERIFY(paletteTheme(view->searchField().palette()).isDark());
        QVERIFY(test_support::saveScreenshot(*view, QStringLiteral("g6-welcome-dark")));
    }

    void theSearchFiltersTheRecentItems() {
        const std::filesystem::path designs = base_ / "Designs";
        // Added from oldest to newest, while the list shows the newest first: Gamma, beta, Alpha.
        services_.recentStore.add(ZentikRecentItem::workspace(base_ / "Other" / "Alpha"));
        services_.recentStore.add(ZentikRecentItem::document(designs / "Clients" / "beta.zentik"));
        services_.recentStore.add(ZentikRecentItem::workspace(designs / "Gamma"));
        const auto view = shownView();

        struct Case {
            QString query;
            QStringList titles;
        };
        // Blanks alone do not filter; letter case is ignored; and the path is searched besides the
        // title. "Designs/Cli" is found only in the folder of beta, whereas "Designs" takes in
        // Gamma too and leaves out Alpha, which lies under "Other".
        const std::vector<Case> cases{
            {QStringLiteral("   "), {"Gamma", "beta", "Alpha"}},
            {QStringLiteral("BETA"), {"beta"}},
            {QString::fromStdString((designs / "Cli").native()), {"beta"}},
            {QString::fromStdString(designs.native()), {"Gamma", "beta"}},
        };
        for (const Case& test : cases) {
            view->searchField().setText(test.query);
            QCOMPARE(rowTitles(view->recentList()), test.titles);
            // A list with matches shows rows alone, without a placeholder beside them.
            QVERIFY(view->recentList().placeholder() == nullptr);
        }
    }

    void placeholdersTellAnEmptyStoreFromNoMatch() {
        const auto view = shownView();
        QVERIFY(view->recentList().placeholder());
        QCOMPARE(view->recentList().placeholder()->title(), QStringLiteral("No Recent Projects"));
        QCOMPARE(view->recentList().placeholder()->description(),
                 QStringLiteral("Create or open a project to see it here."));
        QVERIFY(test_support::saveScreenshot(*view, QStringLiteral("g6-welcome-empty")));

        // The item is added behind the view's back; hiding and showing the window makes it load
        // the store again.
        services_.recentStore.add(ZentikRecentItem::workspace(base_ / "Alpha"));
        view->hide();
        view->show();
        test_support::settle();
        QCOMPARE(rowTitles(view->recentList()), QStringList{"Alpha"});
        // The store is no longer empty, so the same lack of rows now has to be explained by the
        // search.
        view->searchField().setText(QStringLiteral("zzz"));
        QVERIFY(view->recentList().placeholder());
        QCOMPARE(view->recentList().placeholder()->title(), QStringLiteral("No Matching Projects"));
        QCOMPARE(view->recentList().placeholder()->description(),
                 QStringLiteral("Try another name or path."));
    }

    void creatingAProjectRecordsFolderThenDocumentAndOpensTheDocument() {
        const std::filesystem::path parent = base_ / "Designs";
        // Only the parent exists. The project folder itself must be new, or the creation fails.
        std::filesystem::create_directories(parent);
        const auto view = shownView();
        chooser().answer = parent / "Poster";
        clickAction(*view, 0);

        QCOMPARE(chooser().requests.size(), std::size_t{1});
        QCOMPARE(chooser().requests.front(), welcome_panels::createProjectRequest());

        const std::vector<ZentikRecentItem> recents = view->recentItems();
        QCOMPARE(recents.size(), std::size_t{2});
        // The workspace stands before its document although both come from one creation; its
        // subtitle is the folder that contains it, not its own path.
        QCOMPARE(recents[0].kind, ZentikRecentKind::workspace);
        QCOMPARE(recents[0].title, std::string("Poster"));
        QCOMPARE(recents[0].subtitle, parent.native());
        QCOMPARE(recents[1].kind, ZentikRecentKind::document);
        QCOMPARE(opened_.size(), std::size_t{1});
        // The editor is given the document's path and not the folder's, and that file must already
        // be on disk when the callback runs.
        QCOMPARE(opened_.front(), recents[1].url);
        QVERIFY(std::filesystem::is_regular_file(opened_.front()));
        QCOMPARE(opened_.front().parent_path(), parent / "Poster");
        // The view's list, the store and the rows must agree, so nothing is shown that was not
        // saved.
        QCOMPARE(services_.recentStore.load(), recents);
        QCOMPARE(rowTitles(view->recentList()), recentTitles(recents));
    }

    void creatingOverAnExistingFolderShowsTheServicesMessage() {
        const std::filesystem::path taken = base_ / "Designs" / "Taken";
        std::filesystem::create_directories(taken);
        const auto view = shownView();
        chooser().answer = taken;
        clickAction(*view, 0);

        // The text is taken from the error for the same path, so the test checks that it reaches
        // the view and the column unchanged.
        QCOMPARE(shownText(view->errorMessage()),
                 QString::fromStdString(ZentikWorkspaceError::destinationExists(taken).message()));
        QVERIFY(view->leftColumn().errorMessage());
        QCOMPARE(view->leftColumn().errorMessage()->text(), shownText(view->errorMessage()));
        // A failed creation must leave no trace: no editor window and no recent item.
        QVERIFY(opened_.empty());
        QVERIFY(services_.recentStore.load().empty());
    }

    void openingAFolder() {
        const auto view = shownView();
        // This folder is not created, so opening it fails and sets the message that the cancelled
        // dialog below has to leave alone.
        const std::filesystem::path missing = base_ / "Missing";
        chooser().answer = missing;
        clickAction(*view, 1);
        QCOMPARE(chooser().requests.back(), welcome_panels::openWorkspaceRequest());
        QCOMPARE(shownText(view->errorMessage()),
                 QString::fromStdString(ZentikWorkspaceError::workspaceNotFound(missing).message()));
        QVERIFY(opened_.empty());

        // A cancelled dialog changes nothing, the message included.
        chooser().answer = std::nullopt;
        clickAction(*view, 1);
        QVERIFY(view->errorMessage());

        const std::filesystem::path root = base_ / "Studio";
        test_support::writeProject(root / "studio.zentik", "studio");
        // Put into the store after the view has loaded it. The count of 2 below shows that opening
        // a folder adds to the store as it is now and does not overwrite it with the view's older
        // list.
        services_.recentStore.add(ZentikRecentItem::document(base_ / "loose.zentik"));
        chooser().answer = root;
        clickAction(*view, 1);
        // The first success clears the message left by the missing folder.
        QCOMPARE(view->errorMessage(), std::nullopt);
        QCOMPARE(view->recentItems().front(), ZentikRecentItem::workspace(root));
        QCOMPARE(view->recentItems().size(), std::size_t{2});
        QCOMPARE(opened_, std::vector<std::filesystem::path>{root});
    }

    void openingAFileRecordsItWithoutReadingIt() {
        const auto view = shownView();
        // Neither the file nor its folder exists. It is still recorded and passed on without an
        // error, because reading it is left to the editor that opens it; the title is the file
        // name without its extension.
        const std::filesystem::path file = base_ / "Nowhere" / "draft.zentik";
        chooser().answer = file;
        clickAction(*view, 2);
        QCOMPARE(chooser().requests.back(), welcome_panels::openFileRequest());
        QCOMPARE(view->recentItems(), std::vector<ZentikRecentItem>{ZentikRecentItem::document(file)});
        QCOMPARE(view->recentItems().front().title, std::string("draft"));
        QCOMPARE(opened_, std::vector<std::filesystem::path>{file});
        QCOMPARE(view->errorMessage(), std::nullopt);
    }

    void aRecentRowMovesToTheFrontClearsTheMessageAndOpens() {
        const std::filesystem::path older = base_ / "Older";
        // Added first, so it is listed second, in row 1.
        services_.recentStore.add(ZentikRecentItem::workspace(older));
        services_.recentStore.add(ZentikRecentItem::workspace(base_ / "Newer"));
        const auto view = shownView();
        // A failed opening puts up a message, so that the click on the row has something to clear.
        chooser().answer = base_ / "Missing";
        clickAction(*view, 1);
        QVERIFY(view->errorMessage());

        const std::vector<RecentProjectRow*> rows = view->recentList().rows();
        QCOMPARE(rows.size(), std::size_t{2});
        QCOMPARE(rows[1]->symbolName(), "folder");
        // The click moves the item to the front of the stored list and of the rows, and passes its
        // path on once.
        QTest::mouseClick(rows[1], Qt::LeftButton);
        test_support::settle();
        QCOMPARE(recentTitles(view->recentItems()), (QStringList{"Older", "Newer"}));
        QCOMPARE(rowTitles(view->recentList()), (QStringList{"Older", "Newer"}));
        QCOMPARE(view->errorMessage(), std::nullopt);
        QVERIFY(view->leftColumn().errorMessage() == nullptr);
        QCOMPARE(opened_, std::vector<std::filesystem::path>{older});
    }

    void anInstalledToolShowsNoNoticeAndIsNotInstalled() {
        // This installer could install, and its program differs from the tool already in place. If
        // the view installed anyway, the file's content would give it away.
        services_.cliInstaller = test_support::installerWithSource(*surroundings_, base_ / "program");
        const auto view = shownView();
        QCOMPARE(view->cliStatus().state, ZentikCLIStatus::State::installed);
        QVERIFY(view->leftColumn().cliNotice().isHidden());
        QVERIFY(!fileHoldsExactly(surroundings_->installedTool(), test_support::installableTool));
    }

    void aMissingToolIsInstalledOncePerViewLife() {
        // With the tool gone and a program at hand, showing the view is enough to install it; no
        // click is needed.
        std::filesystem::remove(surroundings_->installedTool());
        services_.cliInstaller = test_support::installerWithSource(*surroundings_, base_ / "program");
        const auto view = shownView();
        QVERIFY(fileHoldsExactly(surroundings_->installedTool(), test_support::installableTool));
        QCOMPARE(view->cliStatus().state, ZentikCLIStatus::State::installed);
        QVERIFY(view->leftColumn().cliNotice().isHidden());

        // Removed a second time while the same view lives on. Showing it again refreshes the
        // status to missing but does not install, so the user is offered the retry button instead.
        std::filesystem::remove(surroundings_->installedTool());
        view->hide();
        view->show();
        test_support::settle();
        QVERIFY(!std::filesystem::exists(surroundings_->installedTool()));
        QCOMPARE(view->cliStatus().state, ZentikCLIStatus::State::missing);
        const WelcomeCLINotice& notice = view->leftColumn().cliNotice();
        QVERIFY(!notice.isHidden());
        QCOMPARE(notice.messageLabel().text(),
                 QStringLiteral("Zentik CLI is required for AI patches and checkpoints."));
        QVERIFY(!notice.retryButton().isHidden());
    }

    void aFailedInstallShowsItsTextAndRetryInstallsAgain() {
        std::filesystem::remove(surroundings_->installedTool());
        std::optional<std::string> expected;
        try {
            // The installer from the surroundings fails here, and its error is caught to learn the
            // text that the view must show when it runs into the same failure.
            services_.cliInstaller.installForCurrentUser();
        } catch (const Error& error) {
            expected = error.message();
        }
        QVERIFY(expected);

        const auto view = shownView();
        QCOMPARE(shownText(view->errorMessage()), shownText(expected));
        // The failure must also end the installing state, or the notice would keep its progress
        // bar and not return to the retry button.
        QVERIFY(!view->isInstallingCLI());
        const WelcomeCLINotice& notice = view->leftColumn().cliNotice();
        QVERIFY(!notice.isHidden());
        QVERIFY(!notice.isInstalling());
        QCOMPARE(notice.retryButton().text(), QStringLiteral("Retry CLI setup"));
        QVERIFY(notice.progressIndicator().isHidden());
        QVERIFY(test_support::saveScreenshot(*view, QStringLiteral("g6-welcome-cli-failure")));

        // Replaced after the view was built: the retry must reach the installer through the
        // services as they are at the time of the click.
        services_.cliInstaller = test_support::installerWithSource(*surroundings_, base_ / "program");
        QTest::mouseClick(&notice.retryButton(), Qt::LeftButton);
        QVERIFY(fileHoldsExactly(surroundings_->installedTool(), test_support::installableTool));
        QCOMPARE(view->errorMessage(), std::nullopt);
        QCOMPARE(view->cliStatus().state, ZentikCLIStatus::State::installed);
        // The reference taken before the click is used again, so the notice has to be hidden and
        // not replaced by another widget.
        QVERIFY(notice.isHidden());
    }

    void screenshotWithRecentsAndASearch() {
        const std::filesystem::path designs = base_ / "Design Studio";
        services_.recentStore.add(ZentikRecentItem::document(designs / "Launch" / "launch-poster.zentik"));
        services_.recentStore.add(ZentikRecentItem::workspace(designs / "Brand Refresh"));
        services_.recentStore.add(ZentikRecentItem::workspace(designs / "Spring Campaign"));
        services_.recentStore.add(ZentikRecentItem::workspace(base_ / "Archive" / "Old Site"));
        const auto view = shownView();
        // Three of the four items match, and by their path: "Design Studio" is the folder around
        // them, while none of their titles contains the word. "Old Site" lies under "Archive" and
        // drops out.
        view->searchField().setText(QStringLiteral("studio"));
        QCOMPARE(view->recentList().rows().size(), std::size_t{3});
        test_support::settle();
        QVERIFY(test_support::saveScreenshot(*view, QStringLiteral("g6-welcome-recents")));
    }

  private:
    // The callback only notes the path, so no editor window is opened. It captures the test
    // object, which outlives the views the tests hold.
    ZentikWelcomeWindowView::OpenEditorWindow recordOpening() {
        return [this](const std::filesystem::path& path) { opened_.push_back(path); };
    }

    test_support::FakeFileChooser& chooser() const { return test_support::fakeChooser(services_); }

    // Shown, with its appearance task run.
    std::unique_ptr<ZentikWelcomeWindowView> shownView() {
        auto window = makeWelcomeWindow(services_, recordOpening());
        // The cast borrows the pointer, and the release() that follows gives up the first owner,
        // so exactly one unique_ptr deletes the window.
        auto view =
            std::unique_ptr<ZentikWelcomeWindowView>(dynamic_cast<ZentikWelcomeWindowView*>(window.get()));
        window.release();
        view->show();
        // The tool is looked after in a task that runs once the view has appeared, so the event
        // loop must turn before status or notice can be checked. A timeout only warns, as QVERIFY
        // cannot return from a function with a result.
        if (!QTest::qWaitFor([&view] { return view->didEnsureCLI(); })) {
            qWarning("the appearance task did not run");
        }
        test_support::settle();
        return view;
    }

    // The index follows the column's order: 0 creates a project, 1 opens a folder and 2 opens a
    // file.
    static void clickAction(const ZentikWelcomeWindowView& view, std::size_t index) {
        QTest::mouseClick(view.leftColumn().actionButtons()[index], Qt::LeftButton);
        test_support::settle();
    }

    QTemporaryDir folder_;
    std::filesystem::path base_;
    std::optional<test_support::EditorSessionSurroundings> surroundings_;
    // Starts with a default installer merely to have a value; init() replaces the whole set before
    // a test uses it.
    EditorServices services_ = test_support::testServices(ZentikCLIInstaller());
    // Paths in the order they were opened; comparing the whole vector also catches a second,
    // unwanted opening.
    std::vector<std::filesystem::path> opened_;
};

ZENTIK_QT_TEST(WelcomeWindowTests)

} // namespace zentik

#include "WelcomeWindowTests.moc"
