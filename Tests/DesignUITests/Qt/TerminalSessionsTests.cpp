/*
 * Runs real child shells through the terminal registry, its sessions and the host widget that
 * shows them, and checks when a shell starts, who holds the focus and when the process ends. The
 * registry maps a tab id to one session, the session owns the view with the child process, and a
 * host only borrows that view while it is attached. SHELL is set before a session starts, so a
 * test chooses what runs: plain sh or a small script. Starts, focus changes and process ends
 * arrive through the event loop, so the tests poll the screen text or the process id with a time
 * limit. Tests with a local registry remove their session at the end, while the editor window
 * tests share one registry and clear it by tab.
 */
#include "DesignUI/Panels/Terminal/TerminalPTYRegistry.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYSession.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYView.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/TerminalSessionsTesting.hpp"
#include "Support/ScopedEnvironmentVariable.hpp"
#include "desktop/EditorWindowRegistry.hpp"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

namespace zentik {

namespace {

// A registry of /bin/sh shells and a window holding a terminal host above a line edit.
struct HostWindow {
    // Declared first, so SHELL is set before the registry and the widgets exist and stays set
    // until they are gone; a shell started at any point in between sees /bin/sh.
    test_support::ScopedEnvironmentVariable shell{"SHELL", "/bin/sh"};
    // Declared before the window, so it is destroyed after it: the host goes away while the
    // sessions it shows still live.
    TerminalPTYRegistry registry;
    QWidget window;
    // A QPointer because one test deletes the host itself; it then reads as null. Neither widget
    // has an owner until the constructor puts it into the window's layout.
    QPointer<TerminalPTYView> host = new TerminalPTYView;
    QLineEdit* lineEdit = new QLineEdit;

    // Adding the widgets to a layout installed on the window makes the window their parent, so it
    // deletes whatever is still there at its own end.
    HostWindow() {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(host, 1);
        column->addWidget(lineEdit);
        window.resize(640, 400);
    }

    // QWidget::hasFocus() is true only inside the active window, so tests that check the focus
    // need this to return true first; it returns false when activation does not come in time.
    bool showActive() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// Every menu item of the window, fired or not.
QList<QAction*> menuItems(const QMainWindow& window) {
    // The search is recursive, so actions owned by nested menus are found too; an action shown in
    // the bar but owned by an object outside it would not be.
    return window.menuBar()->findChildren<QAction*>();
}

} // namespace

class TerminalSessionsTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this before each test function. The temporary folder, in contrast, belongs to
    // the test object and is shared by all of them, which is why the scripts written into it have
    // different names.
    void init() {
        test_support::resetUserDefaults();
        QVERIFY(folder_.isValid());
    }

    void aRepeatedIdGivesTheSameSessionWithItsFirstTitleAndStandardFolder() {
        TerminalPTYRegistry registry;
        const std::filesystem::path folder = folder_.path().toStdString();

        // "Sub" is never created: the path `folder/Sub/../.` must still come out equal to the
        // standardized folder.
        TerminalPTYSession& first = registry.session("tab-1", "Terminal", folder / "Sub" / ".." / ".");
        // The id alone decides: the second title and "/tmp" must be ignored, and the same object
        // must come back, which the address comparison shows.
        TerminalPTYSession& again = registry.session("tab-1", "Terminal 2", "/tmp");

        QCOMPARE(&again, &first);
        QCOMPARE(registry.sessions().size(), std::size_t{1});
        QCOMPARE(first.title(), std::string("Terminal"));
        QCOMPARE(first.cwdURL(), standardizedPath(folder));
        // Asking for a session only makes it; no shell runs until it is attached, started or
        // pasted into.
        QVERIFY(!first.isStarted());
    }

    void aDestroyedHostParksTheViewAndTheShellRunsUntilItsTabCloses() {
        HostWindow window;
        TerminalPTYRegistry& registry = window.registry;
        QVERIFY(window.showActive());
        TerminalPTYSession& session = registry.session("tab-1", "Terminal", folder_.path().toStdString());
        window.host->attach(session);
        // Attached with the default start, the shell runs before attach returns, so the id can be
        // read without waiting.
        const pid_t pid = test_support::childPid(session);
        QVERIFY(pid > 0);

        // A widget deletes its children, so the host has to let go of the session's view first;
        // otherwise the lines below would touch a destroyed view.
        delete window.host;

        QCOMPARE(session.terminalView().parentWidget(), nullptr);
        QVERIFY(!session.terminalView().isVisible());
        // Lets the event loop run for a while, so an end of the shell set off late by the deletion
        // has time to show.
        QTest::qWait(100);
        QVERIFY(test_support::processExists(pid));
        registry.terminateAndRemove("tab-1");
        QVERIFY(registry.sessions().empty());
        QVERIFY(test_support::waitUntilGone(pid));
        // An unreaped zombie still counts as existing, so the wait above ends only once the child
        // was reaped; the reaper must have dropped its entry by then as well.
        QCOMPARE(registry.reaper().watchedCount(), std::size_t{0});
    }

    void theViewHasTheFocusOnTheTurnAfterItsStart() {
        HostWindow window;
        TerminalPTYRegistry& registry = window.registry;
        QVERIFY(window.showActive());
        // Gives the focus a known holder first, so the checks below can tell when it moves.
        window.lineEdit->setFocus();
        TerminalPTYSession& session = registry.session("tab-1", "Terminal", folder_.path().toStdString());

        window.host->attach(session);

        QVERIFY(session.isStarted());
        // No events ran since attach, so the focus must still be here: the view takes it on a
        // later turn of the event loop, which QTRY_VERIFY then lets run.
        QVERIFY(window.lineEdit->hasFocus());
        QTRY_VERIFY(session.terminalView().hasFocus());
        // Attached again, it starts no second shell.
        const pid_t pid = test_support::childPid(session);
        window.host->attach(session);
        QCOMPARE(test_support::childPid(session), pid);
        registry.terminateAndRemove("tab-1");
    }

    // The work panel's host lets the window paint first: the shell starts on the turn after the window's
    // next update request.
    void aShellStartedAfterTheWindowsUpdateWaitsForIt() {
        HostWindow window;
        TerminalPTYRegistry& registry = window.registry;
        QVERIFY(window.showActive());
        TerminalPTYSession& session = registry.session("tab-1", "Terminal", folder_.path().toStdString());

        window.host->attach(session, TerminalPTYView::ShellStart::afterWindowUpdate);
        QVERIFY(!session.isStarted());
        // Sent by hand, the event is delivered before sendEvent returns. The shell must still not
        // run right after it, which shows that the start is queued for a later turn and not done
        // inside the event.
        QEvent updateRequest(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window.window, &updateRequest);
        QVERIFY(!session.isStarted());

        QTRY_VERIFY(session.isStarted());
        QVERIFY(test_support::childPid(session) > 0);
        QTRY_VERIFY(session.terminalView().hasFocus());
        registry.terminateAndRemove("tab-1");
    }

    void pastingEmptyTextDoesNothingAndLeavesTheFocus() {
        HostWindow window;
        TerminalPTYRegistry& registry = window.registry;
        QVERIFY(window.showActive());
        TerminalPTYSession& session = registry.session("tab-1", "Terminal", folder_.path().toStdString());
        window.host->attach(session);
        QTRY_VERIFY(session.terminalView().hasFocus());
        // Moves the focus off the view, since a paste that wrongly took it would go unnoticed if
        // the view already had it.
        window.lineEdit->setFocus();
        QTRY_VERIFY(window.lineEdit->hasFocus());

        session.pasteText("");

        // The view takes the focus on a later turn, so checking at once would miss a wrong grab.
        QTest::qWait(50);
        QVERIFY(window.lineEdit->hasFocus());
        registry.terminateAndRemove("tab-1");
    }

    void aPasteStartsANeverStartedSessionAndReachesItsShell() {
        test_support::ScopedEnvironmentVariable shell("SHELL", "/bin/sh");
        TerminalPTYRegistry registry;
        TerminalPTYSession& session = registry.session("tab-1", "Terminal", folder_.path().toStdString());

        // The terminal may echo the typed command, but that text holds `$((20+22))`; "pasted-42"
        // can only come from a shell that evaluated it. No host is involved, so the paste itself
        // has to start the shell.
        session.pasteText("echo pasted-$((20+22))\n");

        QVERIFY(session.isStarted());
        QVERIFY(test_support::childPid(session) > 0);
        QVERIFY(test_support::waitForShownText(session, QStringLiteral("pasted-42")));
        registry.terminateAndRemove("tab-1");
    }

    void twoPastedLinesReachCatAsTwoLines() {
        // With echo off, the lines on the screen come from cat and not from the terminal repeating
        // its input. "ready" is printed after stty, so waiting for it keeps the paste from
        // arriving while echo is still on.
        const QString script = test_support::writeTerminalScript(
            folder_.filePath(QStringLiteral("cat-shell")), "stty -echo\necho ready\nexec cat\n");
        test_support::ScopedEnvironmentVariable shell("SHELL", script.toStdString());
        TerminalPTYRegistry registry;
        TerminalPTYSession& session = registry.session("tab-1", "Terminal", folder_.path().toStdString());
        session.startIfNeeded();
        QVERIFY(test_support::waitForShownText(session, QStringLiteral("ready")));

        session.pasteText("first line\nsecond line\n");

        // Row 0 holds "ready", so mid(1, 2) takes rows 1 and 2, one for each pasted line.
        QTRY_COMPARE_WITH_TIMEOUT(test_support::visibleLines(session.terminalView()).mid(1, 2),
                                  QStringList({"first line", "second line"}), test_support::shellWait);
        registry.terminateAndRemove("tab-1");
    }

    void theShellSeesTheTerminalVariablesAndNoPathOfTheEditor() {
        const QString script = test_support::writeTerminalScript(
            folder_.filePath(QStringLiteral("env-shell")),
            "echo \"TERM=$TERM\"\necho \"COLORTERM=$COLORTERM\"\necho \"PATH=$PATH\"\nexec cat\n");
        test_support::ScopedEnvironmentVariable shell("SHELL", script.toStdString());
        // Adds a recognisable entry to the editor's own PATH; finding it on the shell's screen
        // would mean that PATH was handed down.
        const std::string editorPath = qEnvironmentVariable("PATH").toStdString() + ":/zentik-editor-path";
        test_support::ScopedEnvironmentVariable path("PATH", editorPath);
        TerminalPTYRegistry registry;
        TerminalPTYSession& session = registry.session("tab-1", "Terminal", folder_.path().toStdString());

        session.startIfNeeded();

        QVERIFY(test_support::waitForShownText(session, QStringLiteral("TERM=xterm-256color")));
        QVERIFY(test_support::waitForShownText(session, QStringLiteral("COLORTERM=truecolor")));
        const QStringList lines = test_support::visibleLines(session.terminalView());
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("zentik-editor-path")));
        registry.terminateAndRemove("tab-1");
    }

    void closingAnEditorWindowEndsItsShellsAndLeavesAnotherWindowsRunning() {
        test_support::ScopedEnvironmentVariable shell("SHELL", "/bin/sh");
        test_support::PanelWorkspace first;
        test_support::PanelWorkspace second;
        EditorWindowRegistry windows(services());
        // A QPointer, since closing may destroy the window, and a plain reference could not show
        // that.
        QPointer<QMainWindow> firstWindow = &windows.openWindow(first.root());
        QMainWindow& secondWindow = windows.openWindow(second.root());
        const pid_t firstPid = shownShellPid(*firstWindow);
        const pid_t secondPid = shownShellPid(secondWindow);
        QVERIFY(firstPid > 0);
        QVERIFY(secondPid > 0);

        firstWindow->close();

        QVERIFY(test_support::waitUntilGone(firstPid));
        QVERIFY(test_support::processExists(secondPid));
        const auto& secondTabs = EditorWindowRegistry::rootView(secondWindow).session().terminalTabs();
        // Both windows keep their sessions in the shared registry, so closing one must remove its
        // own tabs' entries and leave this one.
        QVERIFY(TerminalPTYRegistry::shared().sessions().contains(secondTabs.front().id.raw()));
        // The shared registry outlives the test, so a shell left in it would go on running into
        // the next ones.
        endShells(secondWindow);
    }

    void ctrlCInTheEditorWindowReachesTheShellAndFiresNoMenuItem() {
        test_support::ScopedEnvironmentVariable shell("SHELL", "/bin/sh");
        test_support::PanelWorkspace workspace;
        EditorWindowRegistry windows(services());
        QMainWindow& window = windows.openWindow(workspace.root());
        QVERIFY(QTest::qWaitForWindowActive(&window));
        TerminalPTYSession* shown = shownSession(window);
        QVERIFY(shown != nullptr);
        TerminalPTYSession& session = *shown;
        TerminalView& view = session.terminalView();
        QTRY_VERIFY(view.hasFocus());
        int fired = 0;
        for (QAction* item : menuItems(window)) {
            // If a menu shortcut claimed Ctrl+C, its action would be triggered and counted here
            // instead of the key reaching the shell.
            connect(item, &QAction::triggered, this, [&fired] { ++fired; });
        }
        QVERIFY(!menuItems(window).isEmpty());
        // Typed before the shell's first prompt, the line is echoed ahead of it, and the interrupt's mark
        // then lands on the prompt's row instead of a row of its own.
        QVERIFY(QTest::qWaitFor([&] { return !test_support::lastShownLine(view).isEmpty(); },
                                test_support::shellWait));

        QTest::keyClicks(&view, QStringLiteral("cat\r"));
        // Gives the shell time to start cat, so the interrupt hits a running command and not the
        // line still being read.
        QTest::qWait(200);
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        // The interrupt drops what is typed before the shell's prompt is back.
        QVERIFY(QTest::qWaitFor(
            [&] { return !test_support::linesShownAfter(view, QStringLiteral("^C")).isEmpty(); },
            test_support::shellWait));
        // cat would print this line back unevaluated; "after-42" therefore shows that the
        // interrupt ended cat and the shell reads again.
        QTest::keyClicks(&view, QStringLiteral("echo after-$((6*7))\r"));

        QVERIFY(test_support::waitForShownText(session, QStringLiteral("after-42")));
        QCOMPARE(fired, 0);
        endShells(window);
    }

  private:
    static EditorServices services() {
        return test_support::testServices(test_support::homeSurroundings().cliInstaller());
    }

    // The session of the terminal a window shows (its workspace opened one), once it is made; none when
    // none came.
    static TerminalPTYSession* shownSession(QMainWindow& window) {
        // Waits in two steps, as the tab enters the session's list before the registry holds a
        // session under its id. The returned pointer stays owned by the registry, so it must not
        // be used after that tab's session is removed.
        EditorSession& session = EditorWindowRegistry::rootView(window).session();
        if (!QTest::qWaitFor([&] { return !session.terminalTabs().empty(); }, test_support::shellWait)) {
            return nullptr;
        }
        const std::string id = session.terminalTabs().front().id.raw();
        const auto& sessions = TerminalPTYRegistry::shared().sessions();
        if (!QTest::qWaitFor([&] { return sessions.contains(id); }, test_support::shellWait)) {
            return nullptr;
        }
        return sessions.at(id).get();
    }

    // The shell of the terminal a window shows, once it runs: it starts after the window's next paint.
    static pid_t shownShellPid(QMainWindow& window) {
        // Gives -1 both when no session came and when its shell did not start in time, so callers
        // need only check for an id above 0.
        const TerminalPTYSession* session = shownSession(window);
        if (session == nullptr ||
            !QTest::qWaitFor([session] { return session->isStarted(); }, test_support::shellWait)) {
            return -1;
        }
        return test_support::childPid(*session);
    }

    // Removes the sessions from the shared registry only; it closes no tab, so the list it walks
    // is not changed by this loop.
    static void endShells(QMainWindow& window) {
        for (const EditorTerminalTab& tab : EditorWindowRegistry::rootView(window).session().terminalTabs()) {
            TerminalPTYRegistry::shared().terminateAndRemove(tab.id.raw());
        }
    }

    QTemporaryDir folder_;
};

ZENTIK_QT_TEST(TerminalSessionsTests)

} // namespace zentik

#include "TerminalSessionsTests.moc"
