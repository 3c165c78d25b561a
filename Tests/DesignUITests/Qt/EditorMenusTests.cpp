/*
 * Builds the editor's menus in a small window and checks their titles, shortcuts, enabled states
 * and effects. The menus get their state from a callable that returns a record or nothing; here it
 * is backed by a plain struct that holds the flags and logs what the record's callables receive. A
 * test changes the flags, calls refresh so the menus read them again, and then inspects or
 * triggers items found by title. The keyboard test sends real key events instead, which needs a
 * window that is shown and active.
 */
#include "DesignUI/Shell/EditorCommandMenus.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace zentik {

namespace {

// A stand-in for an editor window: the flags its record reports and what the record's callables got.
struct MenuTestWindowState {
    // When false, record() returns nothing, whatever the flags say.
    bool hasRecord = true;
    // Only the plain values matter here, since record() fills in the callables on its own copy.
    EditorCommandActions flags;
    std::vector<EditorActionID> performed;
    std::vector<EditorTool> selectedTools;
    std::vector<EditorWorkspaceMode> workspaces;
    std::vector<EditorThemePreference> themes;
    int pastes = 0;

    // Builds a new record on each call, so the menus see flag changes made since the last one. The
    // callables capture this, so the struct must outlive any record still in use.
    std::optional<EditorCommandActions> record() {
        if (!hasRecord) {
            return std::nullopt;
        }
        EditorCommandActions actions = flags;
        actions.performAction = [this](EditorActionID id) { performed.push_back(id); };
        actions.selectTool = [this](EditorTool tool) { selectedTools.push_back(tool); };
        actions.switchWorkspace = [this](EditorWorkspaceMode mode) { workspaces.push_back(mode); };
        actions.setThemePreference = [this](EditorThemePreference theme) { themes.push_back(theme); };
        actions.pasteFromClipboard = [this] { ++pastes; };
        return actions;
    }
};

// A window with the menus, a plain focusable widget and a line edit.
struct MenuTestWindow {
    // Declared before the window, so it is destroyed after it: the callable given to the menus
    // reads this member and must not outlast it.
    MenuTestWindowState state;
    QMainWindow window;
    QWidget* plain = nullptr;
    QLineEdit* lineEdit = nullptr;
    EditorCommandMenus* menus = nullptr;

    MenuTestWindow() {
        auto* menuBar = new QMenuBar(&window);
        window.setMenuBar(menuBar);
        // The menus receive a way to ask for the record, not a record, which is why a test can
        // change the state after construction and then refresh.
        menus = new EditorCommandMenus(*menuBar, [this] { return state.record(); });
        auto* content = new QWidget(&window);
        auto* column = new QVBoxLayout(content);
        plain = new QWidget(content);
        // A bare QWidget takes no focus by click or Tab by default. This one serves as the place
        // outside a text field where keys are sent.
        plain->setFocusPolicy(Qt::StrongFocus);
        plain->setMinimumSize(200, 100);
        lineEdit = new QLineEdit(content);
        column->addWidget(plain);
        column->addWidget(lineEdit);
        window.setCentralWidget(content);
        window.resize(480, 300);
    }

    // The title must belong to an existing menu, because the lookup gives a null pointer
    // otherwise.
    QMenu& menu(const QString& title) const { return *findMenu(window.menuBar()->actions(), title); }

    // The item titled `title` anywhere in the menus and their submenus.
    QAction& item(const QString& title) const { return *findItem(window.menuBar()->actions(), title); }

    // Lists one level in order. Separators become "-" so that grouping can be compared too, and a
    // submenu appears as a single entry under its own title.
    QStringList titles(const QString& menuTitle) const {
        QStringList titles;
        for (const QAction* entry : menu(menuTitle).actions()) {
            titles << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
        }
        return titles;
    }

    // Searches depth first and returns the first match, so a nested menu is found from the menu
    // bar: "Theme" is reached through "Editor".
    static QMenu* findMenu(const QList<QAction*>& actions, const QString& title) {
        for (QAction* entry : actions) {
            if (QMenu* submenu = entry->menu()) {
                if (submenu->title() == title) {
                    return submenu;
                }
                if (QMenu* found = findMenu(submenu->actions(), title)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // Entries that open a submenu are searched but never returned themselves, so asking for
    // "Tools" cannot yield the submenu's own entry. If two items share a title, the first in menu
    // order wins.
    static QAction* findItem(const QList<QAction*>& actions, const QString& title) {
        for (QAction* entry : actions) {
            if (entry->menu() == nullptr && entry->text() == title) {
                return entry;
            }
            if (QMenu* submenu = entry->menu()) {
                if (QAction* found = findItem(submenu->actions(), title)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // Every item of both menus and their submenus, separators and submenu entries left out.
    QList<QAction*> allItems() const {
        QList<QAction*> items;
        collectItems(window.menuBar()->actions(), items);
        return items;
    }

    // Appends to one shared list through the recursion, which keeps the items in menu order.
    static void collectItems(const QList<QAction*>& actions, QList<QAction*>& items) {
        for (QAction* entry : actions) {
            if (QMenu* submenu = entry->menu()) {
                collectItems(submenu->actions(), items);
            } else if (!entry->isSeparator()) {
                items << entry;
            }
        }
    }
};

// Joins all the shortcuts of an item, so Delete gives "Backspace, Del" and an item without one
// gives an empty string. PortableText keeps the names the same on every platform, whereas native
// text would vary.
QString shortcutText(const QAction& item) {
    QStringList texts;
    for (const QKeySequence& sequence : item.shortcuts()) {
        texts << sequence.toString(QKeySequence::PortableText);
    }
    return texts.join(QStringLiteral(", "));
}

} // namespace

// Each test builds its own window, so flags and logs start fresh and the order of the tests does
// not matter.
class EditorMenusTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void menusHoldTheItemsInOrderWithTheirShortcuts() {
        // No refresh follows, so the constructor alone has to fill the menus and set the
        // shortcuts.
        MenuTestWindow window;
        QCOMPARE(window.titles(QStringLiteral("Edit")),
                 QStringList({"Undo", "Redo", "-", "Paste", "Delete"}));
        QCOMPARE(
            window.titles(QStringLiteral("Editor")),
            QStringList({"Examples", "-", "Workspace", "Tools", "Theme", "-", "Previous Page", "Next Page",
                         "-", "Toggle Sidebar", "Toggle Inspector", "-", "Preview", "Present"}));
        // The submenus are compared on their own, because the list for Editor shows just their
        // titles.
        QCOMPARE(window.titles(QStringLiteral("Workspace")), QStringList({"Design", "Prototype", "Animate"}));
        QCOMPARE(window.titles(QStringLiteral("Theme")), QStringList({"System", "Light", "Dark", "Custom"}));
        const std::pair<QString, QString> shortcuts[] = {
            {"Undo", "Ctrl+Z"},
            {"Redo", "Ctrl+Shift+Z"},
            {"Paste", "Ctrl+V"},
            {"Delete", "Backspace, Del"},
            {"Examples", "Ctrl+Shift+O"},
            {"Previous Page", "Ctrl+["},
            {"Next Page", "Ctrl+]"},
            {"Toggle Sidebar", "Ctrl+Alt+1"},
            {"Toggle Inspector", "Ctrl+Alt+2"},
            {"Preview", "Ctrl+Return"},
            {"Present", "Ctrl+Shift+P"},
            {"Design", ""},
            {"System", ""},
        };
        for (const auto& [title, shortcut] : shortcuts) {
            QCOMPARE(shortcutText(window.item(title)), shortcut);
        }
        // Icons are checked by sample: one item with an icon and one without from each of the two
        // menus.
        QVERIFY(!window.item(QStringLiteral("Undo")).icon().isNull());
        QVERIFY(!window.item(QStringLiteral("Prototype")).icon().isNull());
        QVERIFY(window.item(QStringLiteral("Paste")).icon().isNull());
        QVERIFY(window.item(QStringLiteral("Dark")).icon().isNull());
        // The current workspace, tool and theme are therefore not marked with a check in the
        // menus.
        for (const QAction* item : window.allItems()) {
            QVERIFY2(!item->isCheckable(), qPrintable(item->text()));
        }
    }

    void enabledStatesFollowTheRecord() {
        struct Row {
            const char* name;
            bool canUndo, canRedo, canDeleteSelection, canNavigatePages;
        };
        // The rows switch the flags separately and together, so an item tied to the wrong flag
        // shows up in at least one of them. For example, "undo only" would catch Redo following
        // canUndo.
        const Row rows[] = {
            {"nothing possible", false, false, false, false}, {"undo only", true, false, false, false},
            {"redo and delete", false, true, true, false},    {"two pages", false, false, false, true},
            {"everything", true, true, true, true},
        };
        MenuTestWindow window;
        for (const Row& row : rows) {
            window.state.flags.canUndo = row.canUndo;
            window.state.flags.canRedo = row.canRedo;
            window.state.flags.canDeleteSelection = row.canDeleteSelection;
            window.state.flags.canNavigatePages = row.canNavigatePages;
            window.menus->refresh();
            // The two page items share one flag. The entries with a fixed value do not depend on
            // the four flags: Preview stays disabled even in the row where everything is possible,
            // and the others stay enabled even where nothing is.
            const std::pair<QString, bool> expected[] = {
                {"Undo", row.canUndo},
                {"Redo", row.canRedo},
                {"Delete", row.canDeleteSelection},
                {"Previous Page", row.canNavigatePages},
                {"Next Page", row.canNavigatePages},
                {"Preview", false},
                {"Present", true},
                {"Paste", true},
                {"Examples", true},
                {"Toggle Sidebar", true},
                {"Animate", true},
                {"Hand", true},
                {"Custom", true},
            };
            for (const auto& [title, isEnabled] : expected) {
                // The parentheses are needed: they make a QString of " / " and the title first,
                // while adding two C strings directly would not compile.
                QVERIFY2(window.item(title).isEnabled() == isEnabled, qPrintable(row.name + (" / " + title)));
            }
        }
    }

    void withoutARecordEveryItemIsDisabled() {
        MenuTestWindow window;
        // These flags would enable Undo and the page items if a record were returned, so the test
        // shows that its absence takes precedence.
        window.state.flags.canUndo = true;
        window.state.flags.canNavigatePages = true;
        window.state.hasRecord = false;
        window.menus->refresh();
        const QList<QAction*> items = window.allItems();
        // The sum is Edit's 4 items, Editor's own 7, then 3 workspaces, 9 tools and 4 themes, 27
        // in all. A new menu item has to be counted here.
        QCOMPARE(items.size(), 4 + 7 + 3 + 9 + 4);
        for (QAction* item : items) {
            QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
            // Even when triggered directly, an item without a record does nothing.
            item->trigger();
        }
        QVERIFY(window.state.performed.empty());
        QCOMPARE(window.state.pastes, 0);
    }

    void toolsFollowTheWorkspaceMode() {
        MenuTestWindow window;
        const QStringList designTools{"Select", "Move",  "Container", "Rectangle", "Ellipse",
                                      "Text",   "Image", "Comment",   "Hand"};
        // The flags are untouched at this point, so the default workspace mode is the one with the
        // full tool list.
        QCOMPARE(window.titles(QStringLiteral("Tools")), designTools);
        QCOMPARE(shortcutText(window.item(QStringLiteral("Rectangle"))), QStringLiteral("R"));
        for (const EditorWorkspaceMode mode :
             {EditorWorkspaceMode::prototype, EditorWorkspaceMode::animate}) {
            window.state.flags.workspaceMode = mode;
            window.menus->refresh();
            QCOMPARE(window.titles(QStringLiteral("Tools")), QStringList({"Select", "Comment", "Hand"}));
            // The tool list changes with the mode, and a tool that remains has to keep its key.
            QCOMPARE(shortcutText(window.item(QStringLiteral("Hand"))), QStringLiteral("H"));
        }
        // The flags still say animate from the last turn of the loop, yet without a record the
        // menu goes back to the full design list.
        window.state.hasRecord = false;
        window.menus->refresh();
        QCOMPARE(window.titles(QStringLiteral("Tools")), designTools);
    }

    void eachItemCallsItsCallableWithItsValue() {
        MenuTestWindow window;
        // A disabled QAction ignores trigger(), so everything that depends on a flag is enabled
        // first.
        window.state.flags.canUndo = true;
        window.state.flags.canRedo = true;
        window.state.flags.canDeleteSelection = true;
        window.state.flags.canNavigatePages = true;
        window.menus->refresh();
        const std::pair<QString, EditorActionID> actionItems[] = {
            {"Undo", EditorActionID::undo},
            {"Redo", EditorActionID::redo},
            {"Delete", EditorActionID::deleteSelection},
            {"Examples", EditorActionID::showExamples},
            {"Previous Page", EditorActionID::previousPage},
            {"Next Page", EditorActionID::nextPage},
            {"Toggle Sidebar", EditorActionID::toggleLeftSidebar},
            {"Toggle Inspector", EditorActionID::toggleInspector},
            {"Present", EditorActionID::present},
        };
        // Expected ids are collected in the order of triggering. Comparing the whole list
        // afterwards also catches an item that acts twice or performs a second action.
        std::vector<EditorActionID> expectedActions;
        for (const auto& [title, id] : actionItems) {
            window.item(title).trigger();
            expectedActions.push_back(id);
        }
        QVERIFY(window.state.performed == expectedActions);

        window.item(QStringLiteral("Paste")).trigger();
        QCOMPARE(window.state.pastes, 1);
        // Paste has its own callable, so it must not be logged as a performed action as well.
        QVERIFY(window.state.performed == expectedActions);

        // The order differs from the menu's, so a value derived from a running position rather
        // than from the item would not match.
        for (const QString title : {"Animate", "Design", "Prototype"}) {
            window.item(title).trigger();
        }
        QVERIFY(window.state.workspaces ==
                std::vector<EditorWorkspaceMode>({EditorWorkspaceMode::animate, EditorWorkspaceMode::design,
                                                  EditorWorkspaceMode::prototype}));
        for (const QString title : {"Dark", "Custom", "System", "Light"}) {
            window.item(title).trigger();
        }
        QVERIFY(window.state.themes == std::vector<EditorThemePreference>(
                                           {EditorThemePreference::dark, EditorThemePreference::custom,
                                            EditorThemePreference::system, EditorThemePreference::light}));
        // A title can differ from the value it sends: Container selects frame and Hand selects
        // pan.
        for (const QString title : {"Container", "Hand", "Select"}) {
            window.item(title).trigger();
        }
        QVERIFY(window.state.selectedTools ==
                std::vector<EditorTool>({EditorTool::frame, EditorTool::pan, EditorTool::select}));
    }

    void keysReachTheMenusOnlyOutsideTextFields() {
        MenuTestWindow window;
        // Delete has to be enabled, or the Backspace typed into the line edit below would prove
        // nothing about who gets the key.
        window.state.flags.canDeleteSelection = true;
        window.menus->refresh();
        window.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.window));
        window.window.activateWindow();
        // Qt delivers a window's shortcuts only while that window is active, so the key events
        // wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(&window.window));

        window.lineEdit->setFocus();
        window.lineEdit->setText(QStringLiteral("ab"));
        // R is also the shortcut of the Rectangle tool. A focused line edit claims plain typing
        // keys before shortcuts are matched, so the letter becomes text.
        QTest::keyClick(window.lineEdit, Qt::Key_R);
        QCOMPARE(window.lineEdit->text(), QStringLiteral("abr"));
        QTest::keyClick(window.lineEdit, Qt::Key_Backspace);
        QCOMPARE(window.lineEdit->text(), QStringLiteral("ab"));
        QVERIFY(window.state.selectedTools.empty());
        QVERIFY(window.state.performed.empty());

        // The same keys are sent again with focus outside the text field, and now they have to
        // reach the menus.
        window.plain->setFocus();
        QTest::keyClick(window.plain, Qt::Key_R);
        QVERIFY(window.state.selectedTools == std::vector<EditorTool>({EditorTool::rect}));
        QTest::keyClick(window.plain, Qt::Key_Backspace);
        QTest::keyClick(window.plain, Qt::Key_Delete);
        // canUndo is still false, so this key must do nothing. The two expected deletions come
        // from Backspace and Delete, which are both shortcuts of the same item.
        QTest::keyClick(window.plain, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window.state.performed == std::vector<EditorActionID>({EditorActionID::deleteSelection,
                                                                       EditorActionID::deleteSelection}));
    }

    void editorMenuScreenshot() {
        MenuTestWindow window;
        window.state.flags.canUndo = true;
        window.state.flags.canNavigatePages = true;
        window.menus->refresh();
        window.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.window));
        QMenu& editor = window.menu(QStringLiteral("Editor"));
        // popup() returns at once, while exec() would block until the menu is closed and the test
        // could not go on to take the picture.
        editor.popup(window.window.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QVERIFY(test_support::saveScreenshot(editor, QStringLiteral("g4-menus")));
        // Closes the popup before the window that owns the menu bar goes out of scope.
        editor.hide();
    }
};

ZENTIK_QT_TEST(EditorMenusTests)

} // namespace zentik

#include "EditorMenusTests.moc"
