/*
 * Checks the terminal page of the work panel from the outside: a real editor session, a registry
 * of its own and /bin/sh shells sit behind the tab bar, and the tests click chips and buttons or
 * change the session. The editor session holds the list of tabs and the active id, the registry
 * holds one terminal session per tab that was shown, and the page's host displays one of them at a
 * time. A change to the session is given time to reach the widgets through settle() before the
 * chips or the host are read. The checks then compare all three, and often the process id, to show
 * that switching keeps a shell while closing ends it.
 */
#include "DesignUI/Controls/PanelResizeHitArea.hpp"
#include "DesignUI/Panels/Terminal/EmptyTerminalState.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYRegistry.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYSession.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYView.hpp"
#include "DesignUI/Panels/Terminal/TerminalRuntimeSurface.hpp"
#include "DesignUI/Panels/Terminal/TerminalTabBar.hpp"
#include "DesignUI/Panels/Terminal/TerminalTabChip.hpp"
#include "DesignUI/Panels/Terminal/WorkTerminalPlaceholder.hpp"
#include "DesignUI/Panels/WorkPanelContent.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DesignUITests/Qt/TerminalSessionsTesting.hpp"
#include "Support/EditorSessionTestAccess.hpp"
#include "Support/ScopedEnvironmentVariable.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zentik {

namespace {

// A session on the panel workspace (opened by the test) with its own terminal registry, shells of /bin/sh,
// and a window holding the work panel's content with the terminal page beside a line edit standing for
// another panel.
struct TerminalPanelWindow {
    // The order of these members matters: SHELL is set before anything can start a shell, and the
    // widgets refer to the panel's bridge and the registry. Members are destroyed in reverse, so
    // the window takes its widgets down while both are still there.
    test_support::ScopedEnvironmentVariable shell{"SHELL", "/bin/sh"};
    test_support::PanelWorkspace workspace;
    test_support::PanelSession panel;
    TerminalPTYRegistry registry;
    QWidget window;
    QLineEdit* lineEdit;
    WorkPanelContent* content;
    WorkTerminalPlaceholder* terminals;

    // Only builds the widgets; no workspace is open yet, so a test can look at the page without
    // one. The layout makes the window the owner of the line edit and the content.
    TerminalPanelWindow()
        : lineEdit(new QLineEdit), content(new WorkPanelContent(panel.bridge(), DesignEditorTheme{})),
          terminals(new WorkTerminalPlaceholder(panel.bridge(), registry, DesignEditorTheme{})) {
        content->setTerminalPage(terminals);
        auto* row = new QHBoxLayout(&window);
        row->addWidget(lineEdit);
        row->addWidget(content, 1);
        window.resize(760, 420);
    }

    EditorSession& session() { return panel.session(); }
    void openWorkspace() { panel.open(workspace); }

    // Sessions are made only once the page is on screen, and focus checks need an active window,
    // so tests of either kind call this first and stop when it returns false.
    bool showActive() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    TerminalPTYView& host() const { return terminals->runtimeSurface().host(); }
    // The bar's own list and not a copy: after a chip is closed, index 0 names the tab that moved
    // up, so look it up again after each change.
    const std::vector<TerminalTabChip*>& chips() const { return terminals->tabBar().chips(); }
};

// Copies the ids in tab order, so they can still be compared after the tabs themselves are closed.
std::vector<std::string> tabIds(const EditorSession& session) {
    std::vector<std::string> ids;
    for (const EditorTerminalTab& tab : session.terminalTabs()) {
        ids.push_back(tab.id.raw());
    }
    return ids;
}

} // namespace

class TerminalTabsPanelTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { test_support::resetUserDefaults(); }

    void shellsSurvivePageAndTabSwitches() {
        TerminalPanelWindow window;
        QVERIFY(window.showActive());
        window.openWorkspace();
        test_support::settle();
        EditorSession& session = window.session();
        const std::string first = session.terminalTabs().front().id.raw();
        TerminalPTYSession* firstSession = window.host().session();
        QVERIFY(firstSession != nullptr);
        QCOMPARE(firstSession->id(), first);
        const pid_t pid = test_support::childPid(*firstSession);
        // The echoed command shows `$((40+2))`, so "mark-42" on the screen proves that the shell
        // ran it. The mark is looked for again at the end to show that the screen was kept too.
        firstSession->pasteText("echo mark-$((40+2))\n");
        QVERIFY(test_support::waitForShownText(*firstSession, QStringLiteral("mark-42")));

        session.setWorkPanelTab(EditorWorkPanelTab::design);
        test_support::settle();
        session.setWorkPanelTab(EditorWorkPanelTab::terminal);
        test_support::settle();
        // The same session and the same process id: leaving the page and coming back neither
        // replaced the session nor started another shell.
        QCOMPARE(window.host().session(), firstSession);
        QCOMPARE(test_support::childPid(*firstSession), pid);

        window.terminals->tabBar().addButton().click();
        test_support::settle();
        TerminalPTYSession* secondSession = window.host().session();
        QVERIFY(secondSession != nullptr && secondSession != firstSession);
        // The host shows one view at a time, so the first view is now without a parent, kept alive
        // by its session while its shell runs on.
        QCOMPARE(firstSession->terminalView().parentWidget(), nullptr);
        QCOMPARE(window.chips().size(), std::size_t{2});
        window.chips()[0]->titleButton().click();
        test_support::settle();

        QCOMPARE(window.host().session(), firstSession);
        QCOMPARE(window.registry.sessions().at(first).get(), firstSession);
        QCOMPARE(test_support::childPid(*firstSession), pid);
        QVERIFY(test_support::processExists(pid));
        // Nothing was pasted since the first mark, so this text can only be the old screen.
        QVERIFY(test_support::waitForShownText(*firstSession, QStringLiteral("mark-42")));
        QCOMPARE(secondSession->terminalView().parentWidget(), nullptr);
    }

    void aShellThatExitsLeavesItsLastScreenAndItsTabAsTheyWere() {
        TerminalPanelWindow window;
        QVERIFY(window.showActive());
        window.openWorkspace();
        test_support::settle();
        EditorSession& session = window.session();
        // A copy, so the tab can be compared as a whole with what the list holds after the shell
        // has ended.
        const EditorTerminalTab before = session.terminalTabs().front();
        TerminalPTYSession* shown = window.host().session();
        QVERIFY(shown != nullptr);
        const pid_t pid = test_support::childPid(*shown);

        shown->pasteText("echo last-$((40+2)); exit 3\n");
        // Waits for the process to be gone and reaped, so the page switches below happen with a
        // dead shell.
        QVERIFY(test_support::waitUntilGone(pid));
        // Leaving the page and returning shows the session again, which is the moment a second
        // shell could wrongly be started.
        session.setWorkPanelTab(EditorWorkPanelTab::design);
        test_support::settle();
        session.setWorkPanelTab(EditorWorkPanelTab::terminal);
        test_support::settle();

        QCOMPARE(session.terminalTabs(), std::vector<EditorTerminalTab>{before});
        QCOMPARE(window.host().session(), shown);
        // Started means that a shell was once started, not that it still runs; it stays true after
        // the exit, which is what keeps the ended shell from being replaced.
        QVERIFY(shown->isStarted());
        // No second shell: the view still holds the one that ended.
        QCOMPARE(test_support::childPid(*shown), pid);
        QVERIFY(test_support::waitForShownText(*shown, QStringLiteral("last-42")));
    }

    void theCloseButtonEndsTheShellRemovesTheSessionThenClosesTheTab() {
        TerminalPanelWindow window;
        QVERIFY(window.showActive());
        window.openWorkspace();
        EditorSession& session = window.session();
        // Opening the workspace already made one tab, so two more give the three counted below.
        session.createTerminalTab();
        test_support::settle();
        session.createTerminalTab();
        test_support::settle();
        const std::vector<std::string> ids = tabIds(session);
        QCOMPARE(ids.size(), std::size_t{3});
        session.focusTerminalTab(ids[0]);
        test_support::settle();
        const pid_t firstPid = test_support::childPid(*window.registry.sessions().at(ids[0]));
        // What the registry holds at the moment the tab leaves the session's list.
        std::vector<bool> heldWhenTabsChanged;
        // Records the registry's state at the instant of the change, since looking after settle()
        // could not tell which came first. The list it fills is declared before it, and so
        // outlives it.
        const EditorSessionObservation spy = session.observe([&](EditorSessionField field) {
            if (field == EditorSessionField::terminalTabs) {
                heldWhenTabsChanged.push_back(window.registry.sessions().contains(ids[0]));
            }
        });

        // The active tab: the last remaining one shows.
        window.chips()[0]->closeButton().click();
        test_support::settle();
        // Exactly one entry, and false: the tab list changed once, and by then the registry had
        // already let go of the session.
        QCOMPARE(heldWhenTabsChanged, std::vector<bool>{false});
        QVERIFY(test_support::waitUntilGone(firstPid));
        QCOMPARE(tabIds(session), std::vector<std::string>({ids[1], ids[2]}));
        // The last tab takes over, not the neighbour: with the first of three closed, the third
        // becomes active and the second is passed over.
        QCOMPARE(session.activeTerminalTabId(), std::optional<CanonicalText>(ids[2]));
        QCOMPARE(window.host().session()->id(), ids[2]);

        // An inactive tab: the active one stays.
        window.chips()[0]->closeButton().click();
        test_support::settle();
        QCOMPARE(tabIds(session), std::vector<std::string>({ids[2]}));
        QCOMPARE(session.activeTerminalTabId(), std::optional<CanonicalText>(ids[2]));

        // The last tab, while the terminal page shows: back to design.
        window.chips()[0]->closeButton().click();
        test_support::settle();
        QVERIFY(session.terminalTabs().empty());
        QVERIFY(window.registry.sessions().empty());
        QCOMPARE(session.panelLayout().workTab, EditorWorkPanelTab::design);
    }

    void aTabNeverShownClosesWithoutASession() {
        TerminalPanelWindow window;
        // Opens the workspace without showing the window: the tab and its chip exist, but the host
        // never had a reason to ask the registry for a session.
        window.openWorkspace();
        test_support::settle();
        // The page was never on screen: the tab has no session.
        QVERIFY(window.registry.sessions().empty());

        // QAbstractButton::click() works on a hidden button as well, so the close path runs with
        // no session to end and must cope with that.
        window.chips()[0]->closeButton().click();
        test_support::settle();

        QVERIFY(window.session().terminalTabs().empty());
        QVERIFY(window.registry.sessions().empty());
    }

    void anActiveIdNamingNoTabShowsTheLastTabWithNoChipHighlighted() {
        TerminalPanelWindow window;
        QVERIFY(window.showActive());
        window.openWorkspace();
        EditorSession& session = window.session();
        session.createTerminalTab();
        // Makes the first of the two tabs active, so the last one showing below is the result of
        // the unknown id and not what was there before.
        session.focusTerminalTab(session.terminalTabs().front().id);
        test_support::settle();

        // Set through the test access, as the id belongs to no tab in the list.
        EditorSessionTestAccess::setActiveTerminalTabId(session, CanonicalText("no-such-tab"));
        test_support::settle();

        QCOMPARE(window.host().session()->id(), session.terminalTabs().back().id.raw());
        QCOMPARE(window.chips().size(), std::size_t{2});
        // The fallback decides only what the host shows; the chips must not present that tab as
        // the active one.
        QVERIFY(std::none_of(window.chips().begin(), window.chips().end(),
                             [](const TerminalTabChip* chip) { return chip->isActive(); }));
    }

    void documentEditsAndAnimationTicksLeaveTheFocusInAnotherPanel() {
        TerminalPanelWindow window;
        QVERIFY(window.showActive());
        window.openWorkspace();
        test_support::settle();
        // Waits for the view's own deferred focus to arrive before moving it away; left pending,
        // it could take the focus back later and fail the test for the wrong reason.
        QTRY_VERIFY(window.host().session()->terminalView().hasFocus());
        window.lineEdit->setFocus();
        EditorSession& session = window.session();

        session.renameNode(session.document().pages.front(), "Renamed page");
        test_support::settle();
        // Steps the scrub time from 1/60 up to 1.0, tick 30 giving 0.5, and settles after each
        // one, so a page that takes the focus on any session change would be caught.
        for (int tick = 1; tick <= 60; ++tick) {
            AnimationTimelineState timeline = session.animationTimeline();
            timeline.scrubTime = tick / 60.0;
            EditorSessionTestAccess::setAnimationTimeline(session, timeline);
            test_support::settle();
        }

        QVERIFY(window.lineEdit->hasFocus());
    }

    void repeatedTitlesShowOnBothChipsWithTheirOwnFolders() {
        TerminalPanelWindow window;
        window.openWorkspace();
        EditorSession& session = window.session();
        session.createTerminalTab(window.workspace.root() / "Drafts");
        // Leaves only the "Terminal 2" tab in Drafts. The next tab is then titled "Terminal 2"
        // again, so titles are not unique and only ids may be used to tell tabs apart.
        session.closeTerminalTab(session.terminalTabs().front().id);
        session.createTerminalTab();
        test_support::settle();

        QCOMPARE(window.chips().size(), std::size_t{2});
        for (const TerminalTabChip* chip : window.chips()) {
            QCOMPARE(chip->titleButton().text(), QStringLiteral("Terminal 2"));
        }
        // With equal titles, the tooltip is what tells the chips apart: the folder given at
        // creation for the first, the workspace root for the second, which was given none.
        QCOMPARE(window.chips()[0]->titleButton().toolTip(),
                 QString::fromStdString((window.workspace.root() / "Drafts").native()));
        QCOMPARE(window.chips()[1]->titleButton().toolTip(),
                 QString::fromStdString(window.workspace.root().native()));
        QCOMPARE(window.chips()[0]->closeButton().toolTip(), QStringLiteral("Close Terminal"));
    }

    void manyTabsScrollSidewaysWhileTheAddButtonStays() {
        TerminalPanelWindow window;
        window.window.resize(420, 300);
        QVERIFY(window.showActive());
        window.openWorkspace();
        // Eleven more tabs on top of the one made with the workspace: twelve chips, too many for a
        // window 420 wide.
        for (int tab = 0; tab < 11; ++tab) {
            window.session().createTerminalTab();
        }
        test_support::settle();
        TerminalTabBar& bar = window.terminals->tabBar();
        const QRect addButton = bar.addButton().geometry();
        QScrollBar& sideways = *bar.chipScrollArea().horizontalScrollBar();
        QVERIFY(sideways.maximum() > 0);
        QCOMPARE(sideways.value(), 0);

        QWidget& viewport = *bar.chipScrollArea().viewport();
        // An ordinary wheel notch: no pixel delta and -120 on the vertical axis. The bar scrolls
        // only sideways, so it has to turn this vertical step into a horizontal one.
        QWheelEvent wheel(QPointF(10, 10), viewport.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&viewport, &wheel);

        QVERIFY(sideways.value() > 0);
        // The button lies outside the scrolled area, so its place must not change with the chips
        // and must stay within the bar.
        QCOMPARE(bar.addButton().geometry(), addButton);
        QVERIFY(bar.addButton().geometry().right() < bar.width());
    }

    void withoutAWorkspaceNothingMakesATerminal() {
        TerminalPanelWindow window;
        // Selects the terminal page without opening a workspace, so the page shows with no tab and
        // no folder for a shell.
        window.session().setWorkPanelTab(EditorWorkPanelTab::terminal);
        QVERIFY(window.showActive());
        test_support::settle();

        QVERIFY(!window.terminals->tabBar().addButton().isEnabled());
        QCOMPARE(window.terminals->tabBar().addButton().toolTip(), QStringLiteral("New Terminal"));
        QCOMPARE(window.terminals->shownContent(), &window.terminals->emptyState());
        QPushButton& create = window.terminals->emptyState().createButton();
        // Unlike the add button above, this one stays enabled, so the click really is delivered
        // and it is the request itself that must come to nothing.
        QVERIFY(create.isEnabled());
        create.click();
        test_support::settle();

        QVERIFY(window.session().terminalTabs().empty());
        QVERIFY(window.registry.sessions().empty());
        QCOMPARE(window.terminals->shownContent(), &window.terminals->emptyState());
        test_support::saveScreenshot(*window.terminals, QStringLiteral("terminal-empty"));
    }

    // The work column's resize strip covers its leading edge; a press on the first cell must reach the
    // terminal, not the strip.
    void theFirstCellLiesBesideTheWorkPanelsResizeStrip() {
        TerminalPanelWindow window;
        QVERIFY(window.showActive());
        window.openWorkspace();
        test_support::settle();
        QVERIFY(window.host().session() != nullptr);
        QVERIFY(window.host().isVisible());

        // Measured in the content's coordinates: the host has to begin exactly where the strip
        // ends. Further left, the strip would take presses meant for the first cell; further
        // right, there would be a gap.
        QCOMPARE(window.host().mapTo(window.content, QPoint(0, 0)).x(), PanelResizeHitArea::stripWidth);
    }

    void twoTabsWithTheSecondActiveShowItsShell() {
        TerminalPanelWindow window;
        QVERIFY(window.showActive());
        window.openWorkspace();
        window.session().createTerminalTab();
        test_support::settle();
        TerminalPTYSession* shown = window.host().session();
        QVERIFY(shown != nullptr);
        QCOMPARE(shown->id(), window.session().terminalTabs().back().id.raw());

        // `$0` shows the name the shell was started under; the leading "-" is the Unix convention
        // for a login shell. The listing shows the folder it runs in, as the workspace's
        // panels.zentik must appear there.
        shown->pasteText("echo $0 $TERM\nls\n");

        QVERIFY(test_support::waitForShownText(*shown, QStringLiteral("-sh xterm-256color")));
        QVERIFY(test_support::waitForShownText(*shown, QStringLiteral("panels.zentik")));
        QVERIFY(!window.chips()[0]->isActive());
        QVERIFY(window.chips()[1]->isActive());
        QCOMPARE(window.terminals->runtimeSurface().folderLine().text(),
                 QString::fromStdString(window.workspace.root().native()));
        test_support::saveScreenshot(*window.terminals, QStringLiteral("terminal-tabs"));
    }
};

ZENTIK_QT_TEST(TerminalTabsPanelTests)

} // namespace zentik

#include "TerminalTabsPanelTests.moc"
