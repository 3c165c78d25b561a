/*
 * Drives the application object and its editor windows as a user would, and checks which windows
 * open, how menus are coloured and where the example library is looked for. Before a test runs,
 * init resets the user defaults and points base_ at a folder of that test's own. The window tests
 * build fake services, hand them to the app or to a registry, then count the open windows. The two
 * menu tests change the application-wide palette and font, judge grabbed images of the popups
 * pixel by pixel, and put both settings back.
 */
#include "DesignUI/Canvas/CanvasViewportControls.hpp"
#include "DesignUI/Panels/LayerTreeRows.hpp"
#include "DesignUI/Shell/EditorPreferences.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Welcome/WelcomeActionButton.hpp"
#include "DesignUI/Welcome/WelcomeLeftColumn.hpp"
#include "DesignUI/Welcome/ZentikWelcomeWindowView.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "desktop/TolvaneApp.hpp"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

class TolvaneAppTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs a slot of this name before each test function, and a failed check here keeps
    // that test from running.
    void init() {
        test_support::resetUserDefaults();
        QVERIFY(folder_.isValid());
        // The tests share one temporary directory and several use the same Poster/poster.zentik
        // inside it. The function name as subfolder keeps a project written by one test from
        // turning up in another.
        base_ = std::filesystem::path(folder_.path().toStdString()) / QTest::currentTestFunction();
        std::filesystem::create_directories(base_);
    }

    void startShowsTheWelcomeWindowAndOneEditorWindowPerPath() {
        const std::filesystem::path first = test_support::writeProject(base_ / "One" / "one.zentik", "one");
        const std::filesystem::path second = test_support::writeProject(base_ / "Two" / "two.zentik", "two");
        TolvaneApp app(test_support::testServices(test_support::homeSurroundings().cliInstaller()));

        // The third path reaches one.zentik by way of Two/.., so as text it differs from the
        // first. Two windows for three paths show that the registry matches by the file meant and
        // not by spelling.
        app.start({first, second, base_ / "Two" / ".." / "One" / "one.zentik"});

        QVERIFY(app.welcomeWindow().isVisible());
        QCOMPARE(app.welcomeWindow().size(), QSize(760, 458));
        QCOMPARE(app.editorWindows().windows().size(), std::size_t{2});
        QVERIFY(app.editorWindows().window(first) != nullptr);
        QVERIFY(app.editorWindows().window(second) != nullptr);
    }

    void startWithoutPathsBringsBackAnEditorWindowOnceOneWasUsed() {
        EditorServices services = test_support::testServices(test_support::homeSurroundings().cliInstaller());
        {
            // Takes a copy of the services, because the second app needs them too. The inner scope
            // destroys this app and its windows before the second start is counted.
            TolvaneApp firstStart(services);
            firstStart.start({});
            QVERIFY(firstStart.welcomeWindow().isVisible());
            QVERIFY(firstStart.editorWindows().windows().empty());
        }
        const std::filesystem::path document =
            test_support::writeProject(base_ / "Poster" / "poster.zentik", "p");
        // The remembered path is what sets the second start apart from the first, which also got
        // no paths and opened no editor. It has to be written before the services are moved into
        // the app.
        EditorPreferences(services.defaults).write(EditorPreferences::lastDocumentPath, document.native());
        TolvaneApp app(std::move(services));

        app.start({});

        QVERIFY(app.welcomeWindow().isVisible());
        QCOMPARE(app.editorWindows().windows().size(), std::size_t{1});
    }

    void theWelcomeWindowOpensItsEditorWindowsThroughTheRegistry() {
        // Just a path: nothing is written there, so the test relies on the registry giving a
        // window to a file that does not exist.
        const std::filesystem::path document = base_ / "Poster" / "poster.zentik";
        EditorServices services = test_support::testServices(test_support::homeSurroundings().cliInstaller());
        // The test keeps its own share of the chooser, so it can still read the recorded requests
        // after the services have moved into the app.
        auto chooser = std::make_shared<test_support::FakeFileChooser>();
        chooser->answer = document;
        services.fileChooser = chooser;
        TolvaneApp app(std::move(services));
        app.start({});
        auto* welcome = qobject_cast<ZentikWelcomeWindowView*>(&app.welcomeWindow());
        QVERIFY(welcome != nullptr);
        // Picked by position, so reordering the buttons of the left column makes this click a
        // different action.
        WelcomeActionButton* openFile = welcome->leftColumn().actionButtons()[2];

        // Both clicks ask the chooser and get the same answer. Two requests but one window mean
        // that the second click reused the window of the first.
        openFile->click();
        openFile->click();

        QCOMPARE(chooser->requests.size(), std::size_t{2});
        QCOMPARE(app.editorWindows().windows().size(), std::size_t{1});
        QVERIFY(app.editorWindows().window(document) != nullptr);
    }

    // A menu is a window of its own: the item under the pointer shows the editor's tint, not the style's
    // blue, in the menu bar's menus as in every other.
    void menuItemsHighlightInTheEditorsTint() {
        const QPalette applicationPalette = QApplication::palette();
        const QFont applicationFont = QApplication::font();
        TolvaneApp::configureApplication();
        EditorWindowRegistry registry(
            test_support::testServices(test_support::homeSurroundings().cliInstaller()));
        QMainWindow& window = registry.openWindow(base_ / "missing.zentik");
        QMenu* edit = window.menuBar()->actions().front()->menu();
        QVERIFY(edit != nullptr);
        QAction* first = nullptr;
        // Looks for an item that can be highlighted, which rules out separators and disabled
        // entries. The null check keeps the first match while the loop runs on.
        for (QAction* action : edit->actions()) {
            if (first == nullptr && action->isEnabled() && !action->isSeparator()) {
                first = action;
            }
        }
        QVERIFY(first != nullptr);

        // popup() returns at once, whereas exec() would block here in an event loop of its own
        // until the menu closed.
        edit->popup(window.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        edit->setActiveAction(first);
        // Grabs the rectangle of the active item alone, while the menu is still open, so the rest
        // of the menu does not weigh in the pixel count.
        const QImage picture = edit->grab(edit->actionGeometry(first)).toImage();
        edit->hide();
        // Restored ahead of the pixel check, since QVERIFY2 leaves the function when it fails and
        // later tests would inherit the changed palette and font.
        QApplication::setPalette(applicationPalette);
        QApplication::setFont(applicationFont);

        const QRgb tint = toQColor(DesignEditorTheme{}.accent()).rgb();
        qsizetype tinted = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                tinted += picture.pixel(x, y) == tint ? 1 : 0;
            }
        }
        // Text and its smoothed edges do not match the tint exactly, so more than half is asked
        // for and not the whole. An item of 200 by 24 pixels has 4800 and needs at least 2401. An
        // empty picture fails as well, as 0 is not above 0.
        QVERIFY2(tinted > picture.width() * picture.height() / 2,
                 qPrintable(QStringLiteral("%1 of %2 pixels in the tint")
                                .arg(tinted)
                                .arg(picture.width() * picture.height())));
    }

    // Every kind of menu opens in the scheme of the window it belongs to, and again in the new one after the
    // desktop switches: its background dark and its text in the strong foreground in the dark scheme, and
    // the other way round in the light one.
    void everyMenuOpensInItsWindowsScheme() {
        const QPalette applicationPalette = QApplication::palette();
        const QFont applicationFont = QApplication::font();
        TolvaneApp::configureApplication();
        // Shared between the test and the services, so that a signal sent from here reaches the
        // open window.
        const auto desktop = std::make_shared<test_support::FakeColorSchemeSource>(ColorScheme::dark);
        EditorWindowRegistry registry(
            test_support::testServices(test_support::homeSurroundings().cliInstaller(), desktop));
        const std::filesystem::path document =
            test_support::writeProject(base_ / "Poster" / "poster.zentik", "poster");
        QMainWindow& window = registry.openWindow(document);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        auto* rows = window.findChild<LayerTreeRows*>();
        auto* combo = window.findChild<QComboBox*>();
        auto* zoomControls = window.findChild<CanvasViewportControls*>();
        QVERIFY(rows != nullptr && combo != nullptr && zoomControls != nullptr);
        // Built once, while the scheme is dark, and shown again in the light pass. That pass
        // therefore also covers a menu that existed before the switch.
        std::unique_ptr<QMenu> layerMenu = rows->contextMenuFor(NodeID("poster"));
        const QPoint place = window.mapToGlobal(QPoint(40, 40));
        // Each opens its popup and hands it back, shown.
        const std::map<QString, std::function<QWidget*()>> popups{
            {QStringLiteral("menu-bar"),
             [&] {
                 QMenu* menu = window.menuBar()->actions().front()->menu();
                 menu->popup(place);
                 return menu;
             }},
            {QStringLiteral("layer-context-menu"),
             [&] {
                 layerMenu->popup(place);
                 return layerMenu.get();
             }},
            {QStringLiteral("zoom-menu"),
             [&] {
                 zoomControls->zoomMenu().popup(place);
                 return &zoomControls->zoomMenu();
             }},
            {QStringLiteral("combo-box-list"),
             [&] {
                 // showPopup() returns nothing, and the list sits in a popup window of its own,
                 // which is reached through the view.
                 combo->showPopup();
                 return combo->view()->window();
             }},
        };

        for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
            desktop->signal(scheme);
            test_support::settle();
            const DesignEditorTheme theme{scheme};
            for (const auto& [name, open] : popups) {
                QWidget* popup = open();
                QVERIFY2(QTest::qWaitForWindowExposed(popup), qPrintable(name));
                const QString schemeName = theme.isDark() ? QStringLiteral("dark") : QStringLiteral("light");
                QVERIFY(test_support::saveScreenshot(*popup, name + QLatin1Char('-') + schemeName));
                const QImage picture = popup->grab().toImage();
                popup->hide();
                // The fill covers more pixels than any single ink, so the most frequent colour
                // stands for the background.
                const QColor background = mostCommonColour(picture);
                const QString shown = QStringLiteral("%1 in the %2 scheme: background %3")
                                          .arg(name, schemeName, background.name());
                QVERIFY2(theme.isDark() ? background.lightnessF() < 0.25 : background.lightnessF() > 0.75,
                         qPrintable(shown));
                for (const auto& [ink, colour] : inksOf(*popup, theme)) {
                    // Smoothed glyph edges are blends that match no ink exactly. Ten exact pixels
                    // are enough to prove that the colour is in use without depending on the font.
                    QVERIFY2(countOf(picture, colour) >= 10,
                             qPrintable(shown + QStringLiteral(", no %1 in %2").arg(ink, colour.name())));
                }
            }
        }
        QApplication::setPalette(applicationPalette);
        QApplication::setFont(applicationFont);
    }

    void anInstalledProgramPrefersTheInstalledExampleLibrary() {
        const std::filesystem::path programFolder = base_ / "bin";
        const std::filesystem::path installed = base_ / "share" / "zentik" / "Examples";
        std::filesystem::create_directories(programFolder);
        // These two comparisons must run before the installed folder is created: they show the
        // fallback for a program folder with no share/zentik/Examples beside it, and for an empty
        // path.
        QCOMPARE(TolvaneApp::examplesRootPath(programFolder), EditorSession::defaultExamplesRootURL());
        QCOMPARE(TolvaneApp::examplesRootPath({}), EditorSession::defaultExamplesRootURL());

        std::filesystem::create_directories(installed);
        QCOMPARE(TolvaneApp::examplesRootPath(programFolder), installed);
    }

  private:
    // The colours the popup's text, disabled text and separators take from the theme, those it shows.
    static std::vector<std::pair<QString, QColor>> inksOf(const QWidget& popup,
                                                          const DesignEditorTheme& theme) {
        // A grabbed picture holds the blended result, so hairline and secondary text are
        // composited over this surface before they are compared.
        const QColor window = toQColor(theme.rightColumnSurface());
        std::vector<std::pair<QString, QColor>> inks{
            {QStringLiteral("text"), toQColor(theme.strongForeground())}};
        // The combo box list is not a QMenu, so the cast gives null, the action list stays empty
        // and only the text colour is expected of it.
        const auto* menu = qobject_cast<const QMenu*>(&popup);
        const QList<QAction*> actions = menu != nullptr ? menu->actions() : QList<QAction*>();
        if (std::any_of(actions.begin(), actions.end(), [](const QAction* a) { return a->isSeparator(); })) {
            inks.emplace_back(QStringLiteral("separator"), composited(theme.hairline(), window));
        }
        if (std::any_of(actions.begin(), actions.end(), [](const QAction* a) { return !a->isEnabled(); })) {
            inks.emplace_back(QStringLiteral("disabled text"), composited(theme.secondaryText(), window));
        }
        return inks;
    }

    // Counts exact pixel values. On a tie the numerically smallest value wins, because the map is
    // sorted and max_element returns the first maximum. An empty picture gives an invalid colour.
    static QColor mostCommonColour(const QImage& picture) {
        std::map<QRgb, qsizetype> counts;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                counts[picture.pixel(x, y)] += 1;
            }
        }
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        return most == counts.end() ? QColor() : QColor::fromRgb(most->first);
    }

    // rgb() is fully opaque, so a translucent pixel does not match even if its red, green and blue
    // do.
    static qsizetype countOf(const QImage& picture, const QColor& colour) {
        qsizetype count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                count += picture.pixel(x, y) == colour.rgb() ? 1 : 0;
            }
        }
        return count;
    }

    // Lives as long as the test object and removes its contents when destroyed, so files from all
    // tests stay until the end of the run.
    QTemporaryDir folder_;
    std::filesystem::path base_;
};

ZENTIK_QT_TEST(TolvaneAppTests)

} // namespace zentik

#include "TolvaneAppTests.moc"
