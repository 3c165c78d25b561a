/*
 * Runs the editor's root view against a stored defaults file and checks both directions: what
 * stored values do to a session at start-up, and which later session changes reach the file.
 * Values a start-up should see are written before the view is shown and started, since a later
 * apply does not read them. After a session change the tests let the view settle before they look
 * at the file or at the colours, because the view reacts with a delay. The rest covers the
 * stacking of the root view's layers, the colour scheme taken from preference and desktop, and
 * screenshots of both themes.
 */
#include "DesignUI/Shell/EditorPreferences.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "Platform/Files.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace zentik {

namespace {

using Preferences = EditorPreferences;

// The keys the defaults file holds, in its order.
QStringList storedKeys() {
    // A file that cannot be opened and content that is no JSON object both give an empty list.
    // QJsonObject returns its keys sorted, so a list to compare with has to be in sorted order
    // too, whatever the order in the file.
    QFile file(QString::fromStdString(test_support::userDefaults().filePath().native()));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object().keys();
}

// Turns an absent value into visible text, so that a failed comparison prints what was found on
// both sides instead of reading an empty optional.
QString text(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QStringLiteral("<none>");
}

} // namespace

// Qt Test runs each private slot as a test of its own, except init(), which it calls before every
// one of them.
class EditorPreferencesTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs once per test slot, not per table row or loop pass, so tests that start several views
    // with different values reset the defaults again themselves.
    void init() { test_support::resetUserDefaults(); }

    void firstLaunchStoresOnlyTheRatiosDerivedFromTheDefaultWidths() {
        const auto rootView = test_support::makeRootView();
        QVERIFY(test_support::showAndStart(*rootView));

        const EditorSession& session = rootView->session();
        // Shows that start-up did read the defaults, so the values below are the outcome of an
        // empty store and not of a step that has yet to run.
        QVERIFY(rootView->didApplyPersistedPreferences());
        QCOMPARE(session.workspaceMode(), EditorWorkspaceMode::design);
        QCOMPARE(session.themePreference(), EditorThemePreference::system);
        QVERIFY(session.collapsedPanels().empty());
        // The whole key list is compared, which also proves that mode, theme, collapsed flags and
        // widths were not written while they hold their defaults.
        QCOMPARE(storedKeys(), (QStringList{QString::fromLatin1(Preferences::leftPanelRatio.key.data()),
                                            QString::fromLatin1(Preferences::rightPanelRatio.key.data())}));
        const DefaultsStore defaults = test_support::userDefaults();
        // The ratios are panel width over a window width of 1280: 320 / 1280 = 0.25 on the left
        // and 340 / 1280 = 0.265625 on the right.
        QCOMPARE(defaults.number(Preferences::leftPanelRatio.key), 0.25);
        QCOMPARE(defaults.number(Preferences::rightPanelRatio.key), 0.265625);
    }

    void storedPreferencesAreAppliedOnceAtStartUp() {
        // One start-up: store fills the empty defaults before the view exists, check sees the
        // started session together with the file as start-up left it, and name identifies the row
        // when something fails.
        struct Row {
            const char* name;
            std::function<void(const DefaultsStore&)> store;
            std::function<void(const EditorSession&, const DefaultsStore&)> check;
        };
        const std::vector<Row> rows{
            {"both ratios stored: the ratios size the panels, the widths are unused",
             [](const DefaultsStore& defaults) {
                 // The ratios win over the widths beside them: 0.25 * 1280 = 320 and 0.3 * 1280 =
                 // 384, so neither 400 nor 500 may show up in the layout.
                 defaults.setNumber(Preferences::leftPanelRatio.key, 0.25);
                 defaults.setNumber(Preferences::rightPanelRatio.key, 0.3);
                 defaults.setNumber(Preferences::leftPanelWidth.key, 400);
                 defaults.setNumber(Preferences::rightPanelWidth.key, 500);
             },
             [](const EditorSession& session, const DefaultsStore& defaults) {
                 QCOMPARE(session.panelLayout().leftRatio, 0.25);
                 QCOMPARE(session.panelLayout().rightRatio, 0.3);
                 QCOMPARE(session.panelLayout().leftWidth, 320.0);
                 QCOMPARE(session.panelLayout().rightWidth, 384.0);
                 // The width that came out of the ratio replaces the stored 500, which keeps the
                 // two stored forms of one panel size in agreement.
                 QCOMPARE(defaults.number(Preferences::rightPanelWidth.key), 384.0);
             }},
            {"one ratio missing: the widths are applied and both ratios overwritten",
             [](const DefaultsStore& defaults) {
                 // A ratio of 0 counts as missing. Ratios are used as a pair, so the usable 0.25
                 // on the left is dropped as well and both sides fall back to their widths.
                 defaults.setNumber(Preferences::leftPanelRatio.key, 0.25);
                 defaults.setNumber(Preferences::rightPanelRatio.key, 0);
                 defaults.setNumber(Preferences::leftPanelWidth.key, 300);
                 defaults.setNumber(Preferences::rightPanelWidth.key, 352);
             },
             [](const EditorSession& session, const DefaultsStore& defaults) {
                 QCOMPARE(session.panelLayout().leftWidth, 300.0);
                 QCOMPARE(session.panelLayout().rightWidth, 352.0);
                 // The left ratio changes from 0.25 to 300 / 1280 = 0.234375, the right one from 0
                 // to 352 / 1280 = 0.275.
                 QCOMPARE(defaults.number(Preferences::leftPanelRatio.key), 300.0 / 1280);
                 QCOMPARE(defaults.number(Preferences::rightPanelRatio.key), 352.0 / 1280);
             }},
            {"a mode in the wrong letter case is ignored and kept",
             [](const DefaultsStore& defaults) {
                 defaults.setString(Preferences::workspaceMode.key, "Prototype");
             },
             [](const EditorSession& session, const DefaultsStore& defaults) {
                 // Names are matched by exact case, so the session stays in its default mode. The
                 // unknown text must survive start-up, because falling back to a default is no
                 // change to write.
                 QCOMPARE(session.workspaceMode(), EditorWorkspaceMode::design);
                 QCOMPARE(text(defaults.string(Preferences::workspaceMode.key)), QStringLiteral("Prototype"));
             }},
            {"stored names and flags are applied; a flag of another type reads as open",
             [](const DefaultsStore& defaults) {
                 defaults.setString(Preferences::workspaceMode.key, "animate");
                 defaults.setString(Preferences::themePreference.key, "dark");
                 // A string under a key that is read as a boolean. It must neither collapse the
                 // sidebar nor be replaced by a proper flag, while the real boolean below takes
                 // effect.
                 defaults.setString(Preferences::leftSidebarCollapsed.key, "yes");
                 defaults.setBoolean(Preferences::inspectorCollapsed.key, true);
             },
             [](const EditorSession& session, const DefaultsStore& defaults) {
                 QCOMPARE(session.workspaceMode(), EditorWorkspaceMode::animate);
                 QCOMPARE(session.themePreference(), EditorThemePreference::dark);
                 QVERIFY(!session.isPanelCollapsed(EditorChromePanel::leftSidebar));
                 QVERIFY(session.isPanelCollapsed(EditorChromePanel::inspector));
                 QCOMPARE(text(defaults.string(Preferences::leftSidebarCollapsed.key)),
                          QStringLiteral("yes"));
             }},
            {"a width out of range is clamped and written back",
             [](const DefaultsStore& defaults) { defaults.setNumber(Preferences::leftPanelWidth.key, 9999); },
             [](const EditorSession& session, const DefaultsStore& defaults) {
                 // With no ratio stored the width is used: 9999 is cut to the upper limit of 420,
                 // and the ratio follows from the cut value, 420 / 1280 = 0.328125, not from the
                 // stored one.
                 QCOMPARE(session.panelLayout().leftWidth, 420.0);
                 QCOMPARE(defaults.number(Preferences::leftPanelWidth.key), 420.0);
                 QCOMPARE(defaults.number(Preferences::leftPanelRatio.key), 420.0 / 1280);
             }},
        };
        for (const Row& row : rows) {
            // Without this reset a row would also see the keys stored by the rows before it and
            // those written by their start-ups.
            test_support::resetUserDefaults();
            row.store(test_support::userDefaults());
            const auto rootView = test_support::makeRootView();
            QVERIFY2(test_support::showAndStart(*rootView), row.name);
            row.check(rootView->session(), test_support::userDefaults());
            // A failed QCOMPARE inside check returns from that lambda alone. Asking for the
            // failure here stops the loop and adds the name of the row to the report.
            if (QTest::currentTestFailed()) {
                QFAIL(row.name);
            }
        }
    }

    void applyingTwiceChangesNothing() {
        const auto rootView = test_support::makeRootView();
        QVERIFY(test_support::showAndStart(*rootView));
        // Stored after start-up has applied the preferences, so the second call would switch the
        // session to animate if it read the defaults again.
        test_support::userDefaults().setString(Preferences::workspaceMode.key, "animate");
        rootView->applyPersistedPreferencesIfNeeded();
        QCOMPARE(rootView->session().workspaceMode(), EditorWorkspaceMode::design);
    }

    void changesAfterShowAreWrittenOnceAndUnchangedValuesNever() {
        const auto rootView = test_support::makeRootView();
        QVERIFY(test_support::showAndStart(*rootView));
        // Start-up has already written the two ratios. With the file gone, its mere existence
        // later tells whether anything was written.
        std::filesystem::remove(test_support::userDefaults().filePath());
        EditorSession& session = rootView->session();

        // Tabs live in the panel layout too, but no preference mirrors them.
        session.setProjectPanelTab(EditorProjectPanelTab::files);
        test_support::settle();
        QVERIFY(!std::filesystem::exists(test_support::userDefaults().filePath()));

        // Four changes of different kinds are made before the view settles, so the checks below
        // see the result of all of them together.
        session.switchWorkspace(EditorWorkspaceMode::animate);
        session.setThemePreference(EditorThemePreference::light);
        session.setPanel(EditorChromePanel::leftSidebar, true);
        session.setPanelWidth(EditorChromePanel::inspector, 400);
        test_support::settle();
        const DefaultsStore defaults = test_support::userDefaults();
        QCOMPARE(text(defaults.string(Preferences::workspaceMode.key)), QStringLiteral("animate"));
        QCOMPARE(text(defaults.string(Preferences::themePreference.key)), QStringLiteral("light"));
        QCOMPARE(defaults.boolean(Preferences::leftSidebarCollapsed.key), true);
        QCOMPARE(defaults.number(Preferences::rightPanelWidth.key), 400.0);
        // Setting a width stores its ratio along with it: 400 / 1280 = 0.3125.
        QCOMPARE(defaults.number(Preferences::rightPanelRatio.key), 400.0 / 1280);
        // Mode, theme, sidebar flag, inspector width and inspector ratio make five. The left ratio
        // went with the removed file and does not come back, because its value did not change.
        QCOMPARE(storedKeys().size(), 5);

        // Reported again without a change of the mirrored values: nothing is written.
        std::filesystem::remove(defaults.filePath());
        // The tab does change but has no key, and the sidebar is already collapsed, so neither
        // call gives the view a new value to store.
        session.setProjectPanelTab(EditorProjectPanelTab::layers);
        session.setPanel(EditorChromePanel::leftSidebar, true);
        test_support::settle();
        QVERIFY(!std::filesystem::exists(defaults.filePath()));
    }

    void workspacePathsAreWrittenAndNeverCleared() {
        // Declared before the root view so that it is destroyed after it: the directory is deleted
        // with this object, and the session has files in it open until then.
        QTemporaryDir folder;
        const std::filesystem::path root = std::filesystem::path(folder.path().toStdString()) / "Poster";
        const std::filesystem::path document = test_support::writeProject(root / "poster.zentik", "home");
        // Lies in a sibling folder of the workspace root, so opening it is not the same as
        // choosing another document of that workspace.
        const std::filesystem::path loose = test_support::writeProject(
            std::filesystem::path(folder.path().toStdString()) / "loose" / "loose.zentik", "loose");
        const auto rootView = test_support::makeRootView();
        QVERIFY(test_support::showAndStart(*rootView));

        // Opening the folder is enough to store both paths, since the session makes the project
        // file it finds there the active document.
        rootView->session().openWorkspace(root);
        test_support::settle();
        const DefaultsStore defaults = test_support::userDefaults();
        QCOMPARE(text(defaults.string(Preferences::lastWorkspacePath.key)), QString::fromStdString(root));
        QCOMPARE(text(defaults.string(Preferences::lastDocumentPath.key)), QString::fromStdString(document));

        // A loose file leaves the workspace without active document; the last document stays stored.
        rootView->session().openZentikFile(loose);
        test_support::settle();
        // The workspace itself is still there, which is why it can be dereferenced here; it has
        // merely lost its active document.
        QVERIFY(!rootView->session().workspace()->activeDocumentURL);
        QCOMPARE(text(defaults.string(Preferences::lastDocumentPath.key)), QString::fromStdString(document));
        QCOMPARE(text(defaults.string(Preferences::lastWorkspacePath.key)), QString::fromStdString(root));

        // No operation closes a workspace yet; the paths stay all the same.
        EditorSessionTestAccess::setWorkspace(rootView->session(), std::nullopt);
        test_support::settle();
        // An absent workspace must not turn into an empty or removed path. Otherwise the next
        // start-up would have nothing to reopen.
        QCOMPARE(text(defaults.string(Preferences::lastWorkspacePath.key)), QString::fromStdString(root));
        QCOMPARE(text(defaults.string(Preferences::lastDocumentPath.key)), QString::fromStdString(document));
    }

    // A window opening the document the last one opened changes no stored value, preferences and recent items
    // alike: the defaults file is not replaced.
    void reopeningTheSameDocumentLeavesTheDefaultsFile() {
        QTemporaryDir folder;
        const std::filesystem::path document = test_support::writeProject(
            std::filesystem::path(folder.path().toStdString()) / "Poster" / "poster.zentik", "home");
        // Plays one whole life of a window: start, open the document, let pending writes happen,
        // and destroy the view on return. The checks need a function returning void, and a failed
        // one ends this lambda, not the test around it.
        const auto open = [&document] {
            const auto rootView = test_support::makeRootView(document);
            QVERIFY(test_support::showAndStart(*rootView));
            QCOMPARE(rootView->session().workspace()->activeDocumentURL, std::optional(document));
            test_support::settle();
        };
        open();
        const std::filesystem::path file = test_support::userDefaults().filePath();
        // Identifies the file's present state by inode and by the nanosecond part of its
        // modification time. Writing a new file and renaming it over the old one changes the
        // inode; rewriting in place leaves the inode and touches the time. A failed stat gives a
        // pair of zeros.
        const auto stamp = [&file] {
            struct stat status {};
            return ::stat(file.c_str(), &status) == 0 ? std::pair(status.st_ino, status.st_mtim.tv_nsec)
                                                      : std::pair(ino_t{}, long{});
        };
        const auto before = stamp();
        // Two failed stats would compare equal and let the test pass without a file, so the first
        // stamp has to come from a real one.
        QVERIFY(before.first != ino_t{});
        QCOMPARE(text(test_support::userDefaults().string(Preferences::lastDocumentPath.key)),
                 QString::fromStdString(document));

        open();
        QVERIFY(stamp() == before);
    }

    void layersStackInOrderAndCoverTheWindow() {
        const auto rootView = test_support::makeRootView();
        QVERIFY(test_support::showAndStart(*rootView));
        // Resized after start-up so that the layers have to follow a change of size and not just
        // fit the size they were created with.
        rootView->resize(1200, 800);
        test_support::settle();
        // From bottom to top. The comparison with the child list below depends on this order.
        const EditorRootLayer order[] = {
            EditorRootLayer::baseShell,         EditorRootLayer::workspaceBanners,
            EditorRootLayer::presentationError, EditorRootLayer::prototypePreviewError,
            EditorRootLayer::exportResult,      EditorRootLayer::welcomeGallery,
            EditorRootLayer::prototypePlayer,   EditorRootLayer::presentationPlayer,
        };
        QList<QWidget*> expected;
        for (const EditorRootLayer layer : order) {
            QWidget& widget = rootView->layer(layer);
            expected << &widget;
            QCOMPARE(widget.geometry(), rootView->rect());
            // With nothing to open, start-up presents the welcome gallery over the shell.
            const bool isFilled =
                layer == EditorRootLayer::baseShell ||
                (layer == EditorRootLayer::welcomeGallery && rootView->session().isWelcomeGalleryPresented());
            // isVisibleTo leaves out whether the root view's own window is on screen and tells
            // whether the layer would show inside it. Empty layers have to be hidden, or they
            // would cover the shell.
            QCOMPARE(widget.isVisibleTo(rootView.get()), isFilled);
        }
        // Qt paints children in this order, the last on top.
        QCOMPARE(rootView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly), expected);
        // Shown explicitly, because start-up may have left the gallery hidden. The point (600,
        // 400) is the middle of the 1200 by 800 view. isAncestorOf is false for the widget itself,
        // so a child of the gallery has to be on top there, not the bare layer.
        rootView->layer(EditorRootLayer::welcomeGallery).show();
        QVERIFY(rootView->layer(EditorRootLayer::welcomeGallery).isAncestorOf(rootView->childAt(600, 400)));
    }

    void theSchemeFollowsThePreferenceAndTheDesktop() {
        // The test keeps its own share of the source, so it can signal changes of the desktop
        // scheme after the view has taken it.
        auto desktop = std::make_shared<test_support::FakeColorSchemeSource>(ColorScheme::light);
        const auto rootView = test_support::makeRootView(std::nullopt, desktop);
        QVERIFY(test_support::showAndStart(*rootView));
        // Attached after start-up, so the counts below contain just the changes made in this test.
        QSignalSpy themeChanges(rootView.get(), &EditorRootView::themeChanged);

        // No settling follows: a desktop signal reaches theme and palette within the call, unlike
        // the preference change further down.
        desktop->signal(ColorScheme::dark);
        QVERIFY(rootView->theme().isDark());
        QCOMPARE(themeChanges.size(), 1);
        QCOMPARE(rootView->palette().color(QPalette::Window),
                 toQColor(DesignEditorTheme{ColorScheme::dark}.rightColumnSurface()));

        rootView->session().setThemePreference(EditorThemePreference::light);
        test_support::settle();
        QVERIFY(!rootView->theme().isDark());
        QCOMPARE(themeChanges.size(), 2);
        QCOMPARE(rootView->palette().color(QPalette::Window),
                 toQColor(DesignEditorTheme{ColorScheme::light}.rightColumnSurface()));
        // With an explicit light preference the desktop no longer counts, so its dark signal must
        // leave the theme alone.
        desktop->signal(ColorScheme::dark);
        QVERIFY(!rootView->theme().isDark());
    }

    // The program puts the root view into a main window after making it: the view and the window's own
    // chrome (its menu bar) both take the scheme it has then and every later one.
    void theMainWindowAroundTheRootViewFollowsTheScheme() {
        const auto windowColour = [](const QWidget& widget) {
            return widget.palette().color(QPalette::Window);
        };
        const QColor dark = toQColor(DesignEditorTheme{ColorScheme::dark}.rightColumnSurface());
        const QColor light = toQColor(DesignEditorTheme{ColorScheme::light}.rightColumnSurface());
        auto desktop = std::make_shared<test_support::FakeColorSchemeSource>(ColorScheme::dark);
        QMainWindow window;
        // The window takes ownership of its central widget, so the smart pointer gives it up here.
        // The raw pointer stays valid as long as the window does.
        auto* rootView = test_support::makeRootView(std::nullopt, desktop).release();
        window.setCentralWidget(rootView);
        // menuBar() creates the bar if the window has none yet. It must carry the dark palette
        // already, before the window is shown and before any change of scheme.
        QCOMPARE(windowColour(*window.menuBar()), dark);

        window.resize(1100, 720);
        window.show();
        // The view is shown as part of the window here, so the test waits for start-up by its flag
        // while the event loop runs.
        QVERIFY(QTest::qWaitFor([rootView] { return rootView->didOpenInitialURL(); }));
        rootView->session().setThemePreference(EditorThemePreference::light);
        test_support::settle();
        QCOMPARE(windowColour(*rootView), light);
        QCOMPARE(windowColour(*window.menuBar()), light);
        // A widget deeper in the view, found by its object name, shows that the new colours reach
        // descendants and do not stop at the root view.
        QCOMPARE(windowColour(*rootView->findChild<QWidget*>(QStringLiteral("workColumn"))), light);
    }

    // For the person's check: a window reopening the last document in each stored theme.
    void screenshotsOfTheRootViewInBothThemes() {
        QTemporaryDir folder;
        const std::filesystem::path document = test_support::writeProject(
            std::filesystem::path(folder.path().toStdString()) / "Poster" / "poster.zentik", "home");
        for (const auto& [theme, name] :
             {std::pair{"dark", "g2-root-dark"}, std::pair{"light", "g2-root-light"}}) {
            test_support::resetUserDefaults();
            test_support::userDefaults().setString(Preferences::themePreference.key, theme);
            // The document path alone, without a workspace path, has to be enough for start-up to
            // reopen the document.
            test_support::userDefaults().setString(Preferences::lastDocumentPath.key, document.native());
            const auto rootView = test_support::makeRootView();
            QVERIFY(test_support::showAndStart(*rootView));
            // Compares the characters: theme is a plain C string, and == on two of those would
            // compare addresses.
            QCOMPARE(rootView->theme().isDark(), std::string_view(theme) == "dark");
            QCOMPARE(rootView->session().workspace()->activeDocumentURL, std::optional(document));
            QVERIFY(test_support::saveScreenshot(*rootView, QString::fromLatin1(name)));
        }
    }
};

ZENTIK_QT_TEST(EditorPreferencesTests)

} // namespace zentik

#include "EditorPreferencesTests.moc"
