/*
 * Checks the work column: a title band with a tab picker and a new-tab menu, over the content for
 * the chosen tab. Clicks and menu items write to the session, and the picker and content follow
 * the session's state, so the tests drive either end and compare the other. Widgets are mostly
 * read after settling, while session values are often checked right after the action. The
 * remaining tests cover the review count, narrow widths, theme changes and two screenshots.
 */
#include "DesignUI/Controls/ChromePrimitives.hpp"
#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Panels/WorkPanelContent.hpp"
#include "DesignUI/Panels/WorkPanelTitlebar.hpp"
#include "DesignUI/Panels/WorkReviewPanel.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace zentik {

namespace {

// The work column as the window stacks it: the title band over the content, in the window's palette.
class WorkColumn final : public QWidget {
  public:
    // Both parts are created without a parent; adding them to the layout makes them children of
    // the column, which then deletes them. The stretch of 1 gives the content the height the band
    // leaves over.
    WorkColumn(SessionBridge& bridge, const DesignEditorTheme& theme)
        : titlebar(new WorkPanelTitlebar(bridge, theme)), content(new WorkPanelContent(bridge, theme)) {
        applyEditorTheme(*this, theme);
        setAutoFillBackground(true);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(titlebar);
        column->addWidget(content, 1);
        resize(340, 560);
    }

    // The cast is unchecked, so it holds only while the content's review page is a
    // WorkReviewPanel.
    WorkReviewPanel& review() const {
        return static_cast<WorkReviewPanel&>(content->page(EditorWorkPanelTab::review));
    }
    // The enum value serves as the index into the menu's actions, so the order of the menu has to
    // match the order of the enum.
    QAction& item(EditorNewWorkTabAction action) const {
        return *titlebar->newWorkTabMenu().actions().at(static_cast<int>(action));
    }
    // Opens the menu as a click on the plus would, so the items read their enabled state.
    void openMenu() const {
        // popup() returns at once, unlike exec(), so the test can go on to read and trigger items
        // while the menu is open.
        titlebar->newWorkTabMenu().popup(titlebar->newWorkTabButton().mapToGlobal(QPoint(0, 24)));
        test_support::settle();
    }

    WorkPanelTitlebar* titlebar;
    WorkPanelContent* content;
};

// Counts the session's writes while it lives.
class WriteCounter {
  public:
    // The callback captures this object's address, so a counter has to stay where it was built.
    // The count is declared before the observation and is therefore already zero when observing
    // starts.
    explicit WriteCounter(EditorSession& session)
        : observation_(session.observe([this](EditorSessionField) { ++writes; })) {}

    int writes = 0;

  private:
    EditorSessionObservation observation_;
};

} // namespace

class WorkPanelTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs this before each test function, so settings stored by one test do not shape the
    // next.
    void init() { test_support::resetUserDefaults(); }

    void theContentShowsThePageOfTheWorkTab() {
        test_support::PanelSession panel;
        WorkColumn column(panel.bridge(), {});
        column.show();
        // With no tab chosen, a new session starts on the design page.
        QCOMPARE(column.content->currentPage(), &column.content->page(EditorWorkPanelTab::design));
        for (const auto& row : editor_vocabulary::workPanelTabTable) {
            panel.session().setWorkPanelTab(row.value);
            test_support::settle();
            QCOMPARE(column.content->currentPage(), &column.content->page(row.value));
            QVERIFY(column.content->page(row.value).isVisible());
            // The picker's index is compared with the enum value, so segments have to stand in
            // enum order.
            QCOMPARE(column.titlebar->tabPicker().selectedIndex(), static_cast<int>(row.value));
        }
    }

    // A window opened on the terminal tab makes the design and review pages when their tabs first show,
    // then keeps them.
    void aPageIsMadeTheFirstTimeItsTabShows() {
        test_support::PanelSession panel;
        // The tab is set before the column exists; otherwise the design page would be the first
        // one shown and would be made at once.
        panel.session().setWorkPanelTab(EditorWorkPanelTab::terminal);
        WorkColumn column(panel.bridge(), {});
        int made = 0;
        // Counting calls to the factory shows when the design page is made and whether it is ever
        // made twice.
        column.content->setDesignPage([&made] {
            ++made;
            return new QWidget;
        });
        column.show();
        test_support::settle();
        QCOMPARE(made, 0);
        // findChild searches the existing widgets, so the check does not itself ask the content
        // for a page.
        QVERIFY(column.content->findChild<WorkReviewPanel*>() == nullptr);

        panel.session().setWorkPanelTab(EditorWorkPanelTab::review);
        test_support::settle();
        auto* review = column.content->findChild<WorkReviewPanel*>();
        QVERIFY(review != nullptr);
        QCOMPARE(column.content->currentPage(), review);
        QVERIFY(review->isVisible());
        QCOMPARE(made, 0);

        panel.session().setWorkPanelTab(EditorWorkPanelTab::design);
        test_support::settle();
        QCOMPARE(made, 1);
        QWidget* design = column.content->currentPage();
        QVERIFY(design->isVisible());
        // A second round through the three tabs must reuse what is there: the factory count stays
        // at 1, and both pages are still the same objects as before.
        for (const EditorWorkPanelTab tab :
             {EditorWorkPanelTab::terminal, EditorWorkPanelTab::review, EditorWorkPanelTab::design}) {
            panel.session().setWorkPanelTab(tab);
            test_support::settle();
        }
        QCOMPARE(made, 1);
        QCOMPARE(column.content->currentPage(), design);
        QCOMPARE(&column.content->page(EditorWorkPanelTab::review), review);
        QCOMPARE(column.content->findChildren<WorkReviewPanel*>().size(), 1);
    }

    void aSegmentClickShowsItsTabAndFocusesTheWorkPanel() {
        test_support::PanelSession panel;
        WorkColumn column(panel.bridge(), {});
        column.show();
        // Segment 1 is the review tab. The session must hold the new tab and focus straight after
        // the click, while the shown page is checked only after settling.
        QTest::mouseClick(column.titlebar->tabPicker().segment(1), Qt::LeftButton);
        QCOMPARE(panel.session().panelLayout().workTab, EditorWorkPanelTab::review);
        QCOMPARE(panel.session().panelLayout().focusedArea, EditorWorkspaceArea::workPanel);
        test_support::settle();
        QCOMPARE(column.content->currentPage(), &column.content->page(EditorWorkPanelTab::review));
    }

    // The tab changed by other operations moves picker and content, and showing it writes nothing back.
    void otherOperationsMoveThePickerAndTheContentWithoutWriting() {
        test_support::PanelWorkspace workspace;
        test_support::PanelSession panel;
        panel.open(workspace);
        WorkColumn column(panel.bridge(), {});
        column.show();
        test_support::settle();
        EditorSession& session = panel.session();
        // The counter starts after the operation under test has finished, so that operation's own
        // writes are left out. Only writes made while the picker and the content catch up would
        // raise it above zero.
        const auto followsWithoutWriting = [&](EditorWorkPanelTab expected) {
            WriteCounter counter(session);
            test_support::settle();
            QCOMPARE(counter.writes, 0);
            QCOMPARE(session.panelLayout().workTab, expected);
            QCOMPARE(column.titlebar->tabPicker().selectedIndex(), static_cast<int>(expected));
            QCOMPARE(column.content->currentPage(), &column.content->page(expected));
        };

        session.setWorkPanelTab(EditorWorkPanelTab::design);
        followsWithoutWriting(EditorWorkPanelTab::design);
        // Selecting a comment is enough to bring up the review tab; no tab is set directly.
        session.selectComment(CommentID("c-title"));
        followsWithoutWriting(EditorWorkPanelTab::review);
        session.setWorkPanelTab(EditorWorkPanelTab::terminal);
        followsWithoutWriting(EditorWorkPanelTab::terminal);
        // Closing the last terminal tab moves the column from the terminal to the design tab. The
        // loop takes the end of the list afresh on each pass because closing changes it.
        while (!session.terminalTabs().empty()) {
            session.closeTerminalTab(session.terminalTabs().back().id);
        }
        followsWithoutWriting(EditorWorkPanelTab::design);
    }

    void withoutWorkspaceOnlyTheTerminalItemIsDisabled() {
        test_support::PanelSession panel;
        WorkColumn column(panel.bridge(), {});
        column.show();
        // The menu has to be opened before the checks, since the items read their enabled state
        // then.
        column.openMenu();
        QVERIFY(column.item(EditorNewWorkTabAction::openFile).isEnabled());
        QVERIFY(column.item(EditorNewWorkTabAction::review).isEnabled());
        QVERIFY(!column.item(EditorNewWorkTabAction::terminal).isEnabled());
        column.titlebar->newWorkTabMenu().hide();
    }

    void theItemsShowTheirTitlesAndLinuxHintsAndBindNoKeys() {
        test_support::PanelSession panel;
        WorkColumn column(panel.bridge(), {});
        column.show();
        QCOMPARE(column.titlebar->newWorkTabButton().toolTip(), QStringLiteral("New work tab"));
        // Qt draws the text after a tab character in the menu's shortcut column without binding
        // it. The hint is therefore visible while the action's shortcut stays empty.
        QCOMPARE(column.item(EditorNewWorkTabAction::openFile).text(), QStringLiteral("Open file\tCtrl+P"));
        QCOMPARE(column.item(EditorNewWorkTabAction::review).text(), QStringLiteral("Review"));
        QCOMPARE(column.item(EditorNewWorkTabAction::terminal).text(),
                 QStringLiteral("Terminal\tCtrl+Alt+T"));
        for (const QAction* item : column.titlebar->newWorkTabMenu().actions()) {
            QVERIFY(item->shortcut().isEmpty());
        }
        // Pressing the hinted keys on the column must do nothing here, so focus and tab keep the
        // values of a new session.
        QTest::keyClick(&column, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(&column, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
        test_support::settle();
        QCOMPARE(panel.session().panelLayout().focusedArea, EditorWorkspaceArea::editorStage);
        QCOMPARE(panel.session().panelLayout().workTab, EditorWorkPanelTab::design);
    }

    void openFileOnlyFocusesTheWorkPanel() {
        test_support::PanelWorkspace workspace;
        test_support::PanelSession panel;
        panel.open(workspace);
        panel.session().setWorkPanelTab(EditorWorkPanelTab::design);
        // Focus starts on the editor stage so that the move to the work panel can be seen.
        panel.session().focusWorkspaceArea(EditorWorkspaceArea::editorStage);
        WorkColumn column(panel.bridge(), {});
        column.show();
        // A copy of the whole document is kept, so any edit made by the item would show in the
        // comparison.
        const DesignDocument before = panel.session().document();
        column.openMenu();
        column.item(EditorNewWorkTabAction::openFile).trigger();
        QCOMPARE(panel.session().panelLayout().focusedArea, EditorWorkspaceArea::workPanel);
        QCOMPARE(panel.session().panelLayout().workTab, EditorWorkPanelTab::design);
        QVERIFY(panel.session().document() == before);
    }

    void reviewWhileReviewIsShownKeepsItAndFocusesTheWorkPanel() {
        test_support::PanelSession panel;
        panel.session().setWorkPanelTab(EditorWorkPanelTab::review);
        // The review tab is already chosen, so starting with focus in the project panel leaves the
        // change of focus as the visible effect of the item.
        panel.session().focusWorkspaceArea(EditorWorkspaceArea::projectPanel);
        WorkColumn column(panel.bridge(), {});
        column.show();
        column.openMenu();
        column.item(EditorNewWorkTabAction::review).trigger();
        test_support::settle();
        QCOMPARE(panel.session().panelLayout().workTab, EditorWorkPanelTab::review);
        QCOMPARE(panel.session().panelLayout().focusedArea, EditorWorkspaceArea::workPanel);
        QCOMPARE(column.content->currentPage(), &column.content->page(EditorWorkPanelTab::review));
    }

    void terminalAddsANewTabEachTimeAndShowsTheTerminalTab() {
        test_support::PanelWorkspace workspace;
        test_support::PanelSession panel;
        panel.open(workspace);
        panel.session().setWorkPanelTab(EditorWorkPanelTab::design);
        WorkColumn column(panel.bridge(), {});
        column.show();
        // The count is taken relative to what opening the workspace left behind, so the test does
        // not depend on how many terminals a session starts with.
        const std::size_t before = panel.session().terminalTabs().size();
        for (int time = 0; time < 2; ++time) {
            column.openMenu();
            QVERIFY(column.item(EditorNewWorkTabAction::terminal).isEnabled());
            column.item(EditorNewWorkTabAction::terminal).trigger();
        }
        const auto& tabs = panel.session().terminalTabs();
        QCOMPARE(tabs.size(), before + 2);
        // Two tabs were added, so the last two places exist. Their ids must differ, and the newest
        // tab has to be the active one.
        QVERIFY(tabs[tabs.size() - 1].id != tabs[tabs.size() - 2].id);
        QVERIFY(panel.session().activeTerminalTabId() == tabs.back().id);
        test_support::settle();
        QCOMPARE(panel.session().panelLayout().workTab, EditorWorkPanelTab::terminal);
        QCOMPARE(column.content->currentPage(), &column.content->page(EditorWorkPanelTab::terminal));
    }

    // The item was enabled when the menu opened; the workspace went away before it was chosen.
    void terminalChosenAfterTheWorkspaceClosedDoesNothing() {
        test_support::PanelWorkspace workspace;
        test_support::PanelSession panel;
        panel.open(workspace);
        WorkColumn column(panel.bridge(), {});
        column.show();
        column.openMenu();
        QVERIFY(column.item(EditorNewWorkTabAction::terminal).isEnabled());
        // The workspace is removed directly while the menu is open, and nothing settles before the
        // item is triggered.
        EditorSessionTestAccess::setWorkspace(panel.session(), std::nullopt);
        // Plain auto makes copies, so the later comparisons are with the state before the trigger
        // and not with the live list.
        const auto tabs = panel.session().terminalTabs();
        const EditorPanelLayout layout = panel.session().panelLayout();
        column.item(EditorNewWorkTabAction::terminal).trigger();
        QVERIFY(panel.session().terminalTabs() == tabs);
        QVERIFY(panel.session().panelLayout() == layout);
    }

    // An addressed comment still counts as open, while a resolved one does not. The count
    // therefore stays at 3 after the first change and falls to 2 after the second.
    void theCountShowsTheCommentsNotResolved() {
        test_support::PanelSession empty;
        WorkReviewPanel emptyReview(empty.bridge(), {});
        QCOMPARE(emptyReview.openCountText(), QStringLiteral("0 open"));

        test_support::PanelWorkspace workspace;
        test_support::PanelSession panel;
        panel.open(workspace);
        WorkReviewPanel review(panel.bridge(), {});
        QCOMPARE(review.openCountText(), QStringLiteral("3 open"));
        panel.session().setCommentStatus(CommentID("c-title"), CommentStatus::addressed);
        test_support::settle();
        QCOMPARE(review.openCountText(), QStringLiteral("3 open"));
        panel.session().setCommentStatus(CommentID("c-point"), CommentStatus::resolved);
        test_support::settle();
        QCOMPARE(review.openCountText(), QStringLiteral("2 open"));
    }

    // However narrow the column, the picker gives way and the menu keeps clear of the panel toggle's place.
    void inANarrowColumnThePickerGivesWayToTheMenu() {
        test_support::PanelSession panel;
        WorkPanelTitlebar titlebar(panel.bridge(), {});
        titlebar.show();
        const SegmentedControl& picker = titlebar.tabPicker();
        const QToolButton& plus = titlebar.newWorkTabButton();
        // The widths run from wide to narrow because each picker width is compared with the one
        // before it. At 180 the picker must still show; at 120 it must be hidden.
        const struct {
            int width;
            bool pickerShown;
        } cases[] = {{340, true}, {300, true}, {240, true}, {180, true}, {120, false}};
        // Larger than the widest case, 340, so the first comparison has nothing narrower to fail
        // against.
        int previousPickerWidth = 1000;
        for (const auto& example : cases) {
            titlebar.resize(example.width, TitlebarSegmentBackground::bandHeight);
            test_support::settle();
            // Maps the button's right edge into the title band's coordinates. In the 340 case it
            // may reach at most 340 less the trailing padding.
            const int plusRight = plus.mapTo(&titlebar, QPoint(plus.width(), 0)).x();
            QVERIFY2(plusRight <= example.width - WorkPanelTitlebar::trailingPadding,
                     qPrintable(QString::number(example.width)));
            QCOMPARE(picker.isVisible(), example.pickerShown);
            if (example.pickerShown) {
                // While shown, the picker has to end strictly left of the button, and it may not
                // grow as the band shrinks.
                QVERIFY(picker.mapTo(&titlebar, QPoint(picker.width(), 0)).x() <
                        plus.mapTo(&titlebar, QPoint()).x());
                QVERIFY(picker.width() <= previousPickerWidth);
                previousPickerWidth = picker.width();
            }
        }
    }

    void theColumnFollowsTheSchemeOfItsWindow() {
        test_support::PanelSession panel;
        WorkColumn column(panel.bridge(), DesignEditorTheme{ColorScheme::light});
        const QColor darkSurface = toQColor(DesignEditorTheme{ColorScheme::dark}.rightColumnSurface());
        // The menu must differ from the dark surface first; otherwise the match after the switch
        // would prove nothing. Only the column is given the new theme, and the menu has to take it
        // over without settling.
        QVERIFY(column.titlebar->newWorkTabMenu().palette().color(QPalette::Window) != darkSurface);
        applyEditorTheme(column, DesignEditorTheme{ColorScheme::dark});
        QCOMPARE(column.titlebar->newWorkTabMenu().palette().color(QPalette::Window), darkSurface);
    }

    // For the person's check.
    void reviewTabScreenshot() {
        test_support::PanelWorkspace workspace;
        test_support::PanelSession panel;
        panel.open(workspace);
        panel.session().setWorkPanelTab(EditorWorkPanelTab::review);
        WorkColumn column(panel.bridge(), DesignEditorTheme{ColorScheme::dark});
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        test_support::settle();
        // Confirms that the workspace's comments are loaded before the picture is taken.
        QCOMPARE(column.review().openCountText(), QStringLiteral("3 open"));
        QVERIFY(test_support::saveScreenshot(column, QStringLiteral("work-panel-review")));
    }

    // The session has no workspace, so the picture shows the terminal item disabled.
    void menuScreenshot() {
        test_support::PanelSession panel;
        WorkColumn column(panel.bridge(), DesignEditorTheme{ColorScheme::dark});
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        column.openMenu();
        QMenu& menu = column.titlebar->newWorkTabMenu();
        // The menu is a window of its own, so it needs its own wait besides the one for the
        // column.
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QVERIFY(!column.item(EditorNewWorkTabAction::terminal).isEnabled());
        QVERIFY(test_support::saveScreenshot(menu, QStringLiteral("work-panel-menu")));
        menu.hide();
    }
};

ZENTIK_QT_TEST(WorkPanelTests)

} // namespace zentik

#include "WorkPanelTests.moc"
