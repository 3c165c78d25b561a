#include "DesignUI/Shell/EditorPreferences.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Welcome/WelcomeActionButton.hpp"
#include "DesignUI/Welcome/WelcomeLeftColumn.hpp"
#include "DesignUI/Welcome/ZentikWelcomeWindowView.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "desktop/TolvaneApp.hpp"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zentik {

class TolvaneAppTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        test_support::resetUserDefaults();
        QVERIFY(folder_.isValid());
        base_ = std::filesystem::path(folder_.path().toStdString()) / QTest::currentTestFunction();
        std::filesystem::create_directories(base_);
    }

    void startShowsTheWelcomeWindowAndOneEditorWindowPerPath() {
        const std::filesystem::path first = test_support::writeProject(base_ / "One" / "one.zentik", "one");
        const std::filesystem::path second = test_support::writeProject(base_ / "Two" / "two.zentik", "two");
        TolvaneApp app(test_support::testServices(test_support::homeSurroundings().cliInstaller()));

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
            TolvaneApp firstStart(services);
            firstStart.start({});
            QVERIFY(firstStart.welcomeWindow().isVisible());
            QVERIFY(firstStart.editorWindows().windows().empty());
        }
        const std::filesystem::path document =
            test_support::writeProject(base_ / "Poster" / "poster.zentik", "p");
        EditorPreferences(services.defaults).write(EditorPreferences::lastDocumentPath, document.native());
        TolvaneApp app(std::move(services));

        app.start({});

        QVERIFY(app.welcomeWindow().isVisible());
        QCOMPARE(app.editorWindows().windows().size(), std::size_t{1});
    }

    void theWelcomeWindowOpensItsEditorWindowsThroughTheRegistry() {
        const std::filesystem::path document = base_ / "Poster" / "poster.zentik";
        EditorServices services = test_support::testServices(test_support::homeSurroundings().cliInstaller());
        auto chooser = std::make_shared<test_support::FakeFileChooser>();
        chooser->answer = document;
        services.fileChooser = chooser;
        TolvaneApp app(std::move(services));
        app.start({});
        auto* welcome = qobject_cast<ZentikWelcomeWindowView*>(&app.welcomeWindow());
        QVERIFY(welcome != nullptr);
        WelcomeActionButton* openFile = welcome->leftColumn().actionButtons()[2];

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
        for (QAction* action : edit->actions()) {
            if (first == nullptr && action->isEnabled() && !action->isSeparator()) {
                first = action;
            }
        }
        QVERIFY(first != nullptr);

        edit->popup(window.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        edit->setActiveAction(first);
        const QImage picture = edit->grab(edit->actionGeometry(first)).toImage();
        edit->hide();
        QApplication::setPalette(applicationPalette);
        QApplication::setFont(applicationFont);

        const QRgb tint = toQColor(DesignEditorTheme{}.accent()).rgb();
        qsizetype tinted = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                tinted += picture.pixel(x, y) == tint ? 1 : 0;
            }
        }
        QVERIFY2(tinted > picture.width() * picture.height() / 2,
                 qPrintable(QStringLiteral("%1 of %2 pixels in the tint")
                                .arg(tinted)
                                .arg(picture.width() * picture.height())));
    }

    void anInstalledProgramPrefersTheInstalledExampleLibrary() {
        const std::filesystem::path programFolder = base_ / "bin";
        const std::filesystem::path installed = base_ / "share" / "zentik" / "Examples";
        std::filesystem::create_directories(programFolder);
        QCOMPARE(TolvaneApp::examplesRootPath(programFolder), EditorSession::defaultExamplesRootURL());
        QCOMPARE(TolvaneApp::examplesRootPath({}), EditorSession::defaultExamplesRootURL());

        std::filesystem::create_directories(installed);
        QCOMPARE(TolvaneApp::examplesRootPath(programFolder), installed);
    }

  private:
    QTemporaryDir folder_;
    std::filesystem::path base_;
};

ZENTIK_QT_TEST(TolvaneAppTests)

} // namespace zentik

#include "TolvaneAppTests.moc"
