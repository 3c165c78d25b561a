/*
 * Opens windows through a window registry and checks which window answers for which path. A path
 * that some window shows leads back to that window, however it is written, while an unknown path
 * or none at all gives a new one. Documents load once the event loop runs, so checks on loaded
 * content wait, whereas checks on the fresh window do not. The last tests look at the sample page
 * each window starts from and prove that windows do not share it.
 */
#include "DesignUI/Shell/EditorPreferences.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "desktop/EditorWindowRegistry.hpp"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <optional>

namespace zentik {

class EditorWindowRegistryTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        test_support::resetUserDefaults();
        QVERIFY(folder_.isValid());
        // Gives each test a directory named after it inside the shared temporary folder, so equal
        // names such as "One" or "missing.zentik" in several tests do not meet.
        base_ = std::filesystem::path(folder_.path().toStdString()) / QTest::currentTestFunction();
        std::filesystem::create_directories(base_);
    }

    void twoPathsOpenTwoWindowsEachForItsPath() {
        EditorWindowRegistry registry(services());
        const std::filesystem::path first = test_support::writeProject(base_ / "One" / "one.zentik", "one");
        const std::filesystem::path second = test_support::writeProject(base_ / "Two" / "two.zentik", "two");

        QMainWindow& firstWindow = registry.openWindow(first);
        QMainWindow& secondWindow = registry.openWindow(second);

        QCOMPARE(registry.windows().size(), std::size_t{2});
        QVERIFY(&firstWindow != &secondWindow);
        QCOMPARE(registry.window(first), &firstWindow);
        QCOMPARE(registry.window(second), &secondWindow);
        // The initial path is known as soon as the window exists; the document behind it appears
        // later, hence the waiting comparisons below.
        QCOMPARE(EditorWindowRegistry::rootView(firstWindow).initialPath(), std::optional(first));
        QCOMPARE(EditorWindowRegistry::rootView(secondWindow).initialPath(), std::optional(second));
        QVERIFY(firstWindow.isVisible());
        QVERIFY(secondWindow.isVisible());
        // Each window opens its own document.
        QTRY_COMPARE(test_support::firstPageOf(EditorWindowRegistry::rootView(firstWindow).session()),
                     std::string("one"));
        QTRY_COMPARE(test_support::firstPageOf(EditorWindowRegistry::rootView(secondWindow).session()),
                     std::string("two"));
    }

    void theSamePathAgainActivatesItsWindowHoweverSpelled() {
        EditorWindowRegistry registry(services());
        const std::filesystem::path first = test_support::writeProject(base_ / "One" / "one.zentik", "one");
        const std::filesystem::path second = test_support::writeProject(base_ / "Two" / "two.zentik", "two");
        QMainWindow& firstWindow = registry.openWindow(first);
        // Both windows are waited for in turn, so the first one has really lost the focus to the
        // second. Otherwise the final check could pass without the registry activating anything.
        QVERIFY(QTest::qWaitForWindowActive(&firstWindow));
        QMainWindow& secondWindow = registry.openWindow(second);
        QVERIFY(QTest::qWaitForWindowActive(&secondWindow));

        // Leads through Two and back to One/one.zentik, so comparing the plain path text would
        // miss the open window.
        QMainWindow& again = registry.openWindow(base_ / "Two" / ".." / "One" / "." / "one.zentik");

        QCOMPARE(&again, &firstWindow);
        QCOMPARE(registry.windows().size(), std::size_t{2});
        QTRY_COMPARE(QApplication::activeWindow(), &firstWindow);
    }

    void aMinimisedWindowComesBackWhenItsPathIsOpenedAgain() {
        EditorWindowRegistry registry(services());
        // No file is written there. The window is made all the same and answers for the path, so
        // this test needs no document.
        const std::filesystem::path path = base_ / "missing.zentik";
        QMainWindow& window = registry.openWindow(path);
        window.showMinimized();
        // The window system may minimise and restore with a delay, so both states are waited for.
        QTRY_VERIFY(window.isMinimized());

        QCOMPARE(&registry.openWindow(path), &window);
        QTRY_VERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
    }

    void aClosedWindowIsForgottenAndItsPathOpensAFreshOne() {
        EditorWindowRegistry registry(services());
        const std::filesystem::path path = base_ / "missing.zentik";
        // QPointer becomes null when the window is deleted, which makes the deletion observable
        // without touching a dangling reference.
        QPointer<QMainWindow> closed = &registry.openWindow(path);
        closed->close();
        // Closing a widget merely hides it unless it is set to be deleted. The test insists on the
        // deletion, and waits because it may happen in a later turn of the event loop.
        QTRY_VERIFY(closed.isNull());
        QCOMPARE(registry.window(path), nullptr);

        QMainWindow& reopened = registry.openWindow(path);
        QCOMPARE(registry.window(path), &reopened);
        // A count of one shows that the closed window has left the list and was not just passed
        // over by the lookup.
        QCOMPARE(registry.windows().size(), std::size_t{1});
    }

    // Start-up opens a window without a path and reopens the last workspace in it: that window answers for
    // the folder and its project file, and opening either again brings it forward.
    void aWindowThatReopenedTheLastWorkspaceAnswersForIt() {
        const std::filesystem::path document =
            test_support::writeProject(base_ / "Last" / "last.zentik", "last");
        // Stored before the window opens, because start-up reads it while deciding what to reopen.
        test_support::userDefaults().setString(EditorPreferences::lastWorkspacePath.key,
                                               (base_ / "Last").native());
        EditorWindowRegistry registry(services());
        QMainWindow& reopened = registry.openWindow(std::nullopt);
        // Before the reopening is done the window shows no workspace and could not answer for one,
        // so the lookups below have to wait for it.
        QTRY_COMPARE(test_support::firstPageOf(EditorWindowRegistry::rootView(reopened).session()),
                     std::string("last"));

        QCOMPARE(registry.window(base_ / "Last"), &reopened);
        // Appending an empty component adds a trailing separator, one more spelling of the same
        // folder.
        QCOMPARE(&registry.openWindow(base_ / "Last" / ""), &reopened);
        QCOMPARE(&registry.openWindow(document), &reopened);
        QCOMPARE(registry.windows().size(), std::size_t{1});
    }

    // A window answers for what it shows now: once it moved to another workspace, its first path opens a
    // window of its own.
    void aWindowThatMovedOnNoLongerAnswersForItsFirstPath() {
        const std::filesystem::path first = test_support::writeProject(base_ / "One" / "one.zentik", "one");
        const std::filesystem::path second = test_support::writeProject(base_ / "Two" / "two.zentik", "two");
        EditorWindowRegistry registry(services());
        QMainWindow& window = registry.openWindow(first);
        EditorSession& session = EditorWindowRegistry::rootView(window).session();
        // Start-up has to be finished with the first document before the session moves on, or its
        // late opening could replace the second one.
        QTRY_COMPARE(test_support::firstPageOf(session), std::string("one"));
        session.openWorkspace(base_ / "Two");
        // Compared without waiting: openWorkspace() has loaded the document when it returns.
        QCOMPARE(test_support::firstPageOf(session), std::string("two"));

        QCOMPARE(registry.window(second), &window);
        QCOMPARE(registry.window(first), nullptr);
        // The lookup before this finds no window for the first path, so asking for it again must
        // not bring back the window that was opened with it.
        QVERIFY(&registry.openWindow(first) != &window);
    }

    void windowsWithoutAPathAreNewEachTime() {
        EditorWindowRegistry registry(services());
        QMainWindow& first = registry.openWindow(std::nullopt);
        QMainWindow& second = registry.openWindow(std::nullopt);
        // An absent path is no key: two windows without one are not the same window.
        QVERIFY(&first != &second);
        QCOMPARE(EditorWindowRegistry::rootView(first).initialPath(), std::nullopt);
    }

    void aNewWindowStartsFromTheSamplePageAtItsSize() {
        EditorWindowRegistry registry(services());
        // A path without a file, so no document of its own can take the place of the sample page.
        QMainWindow& window = registry.openWindow(base_ / "missing.zentik");

        // Before the start-up task has had a turn of the event loop: the bootstrap alone.
        const EditorSession& session = EditorWindowRegistry::rootView(window).session();
        QCOMPARE(session.title(), std::string("DI Didoza Zudaru"));
        QCOMPARE(session.document().pages.size(), std::size_t{1});
        const DesignNode* page = session.document().find(session.document().pages.front());
        QVERIFY(page != nullptr);
        QCOMPARE(page->name, std::string("Poster"));
        // All nodes of the sample, the page included.
        QCOMPARE(session.document().nodesById.size(), std::size_t{16});
        // The viewport has the size of the page, and the resolved layout below has to arrive at
        // the same 1080 by 1350.
        QCOMPARE(session.viewportSize(), (Size{1080, 1350}));
        const ResolvedNodeLayout* pageLayout = session.resolvedLayout()[page->id];
        QVERIFY(pageLayout != nullptr);
        QCOMPARE(pageLayout->globalFrame.width, 1080.0);
        QCOMPARE(pageLayout->globalFrame.height, 1350.0);

        QCOMPARE(window.size(), QSize(1280, 800));
        // The minimum belongs to the root view inside the window, not to the window, which opens
        // larger.
        QCOMPARE(EditorWindowRegistry::rootView(window).minimumSize(), QSize(980, 640));
    }

    // Windows of one registry start from the same sample page, each from its own: the gallery shows over it
    // where the path does not open, and an edit in one window is in no other, opened before or after.
    void eachWindowStartsFromItsOwnSamplePage() {
        EditorWindowRegistry registry(services());
        EditorRootView& firstView = EditorWindowRegistry::rootView(registry.openWindow(base_ / "one.zentik"));
        EditorSession& first = firstView.session();
        QVERIFY(first.isWelcomeGalleryPresented());
        QVERIFY(firstView.welcomeMessage().has_value());
        // A copy taken before the edit. It serves as the untouched sample for the comparison with
        // the second window.
        const DesignDocument sample = first.document();
        // The same id is used in all three windows, which works because their documents start out
        // equal.
        const NodeID page = sample.pages.front();
        first.renameNode(page, "Renamed");
        QCOMPARE(first.document().find(page)->name, std::string("Renamed"));

        EditorRootView& secondView =
            EditorWindowRegistry::rootView(registry.openWindow(base_ / "two.zentik"));
        EditorSession& second = secondView.session();
        QVERIFY(second.isWelcomeGalleryPresented());
        // The first document has been renamed by now, so equality with the early copy shows that
        // the edit did not reach the sample new windows start from.
        QVERIFY(second.document() == sample);
        QCOMPARE(second.document().find(page)->name, std::string("Poster"));
        second.renameNode(page, "Second");
        // The edit in the second window must not travel back to the one opened before it.
        QCOMPARE(first.document().find(page)->name, std::string("Renamed"));
        // A third window, opened after both edits and without a path, still starts with the
        // original name.
        QCOMPARE(EditorWindowRegistry::rootView(registry.openWindow(std::nullopt))
                     .session()
                     .document()
                     .find(page)
                     ->name,
                 std::string("Poster"));
    }

  private:
    // Built anew for each registry from the test surroundings, so no test hands state to the next
    // through its services.
    static EditorServices services() {
        return test_support::testServices(test_support::homeSurroundings().cliInstaller());
    }

    // Removed together with the test object, after all tests have run; base_ always lies inside
    // it.
    QTemporaryDir folder_;
    std::filesystem::path base_;
};

ZENTIK_QT_TEST(EditorWindowRegistryTests)

} // namespace zentik

#include "EditorWindowRegistryTests.moc"
