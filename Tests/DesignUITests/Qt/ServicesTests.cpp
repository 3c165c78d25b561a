/*
 * Checks the services an editor window takes from the desktop: the colour scheme, the file and
 * colour choosers, and the default set of services. The scheme source is given a bus that cannot
 * be reached, so it has to judge by the application's palette, which the tests change and
 * cleanup() resets. File dialogs are mostly built with makeDialog() and inspected without being
 * shown. Only the test of a vanishing window really opens them, and a timer has to end that
 * blocking call.
 */
#include "DesignUI/Services/ColorChooser.hpp"
#include "DesignUI/Services/EditorServices.hpp"
#include "DesignUI/Services/FileChooser.hpp"
#include "DesignUI/Theme/ColorSchemeSource.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFileDialog>
#include <QPalette>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace zentik {

namespace {

// A bus address nothing listens on: what a machine without a session bus gives.
QDBusConnection absentBus() {
    // The connection has a name of its own, so it stays apart from the shared session bus
    // connection.
    return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/zentik-test-bus"),
                                         QStringLiteral("zentik-absent-bus"));
}

// Changes only the Window colour of a copy; the caller has to set the result on the application.
QPalette paletteWithWindow(const QColor& window) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, window);
    return palette;
}

} // namespace

class ServicesTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs after each test, also a failed one, so a palette set in one does not reach the next.
    void cleanup() { QApplication::setPalette(QPalette()); }

    void withoutABusTheSchemeFollowsThePalettesLightness() {
        // The lightness is (30 + 32) / 2 of 255, about 0.12 and so dark; the next palette has
        // about 0.95.
        QApplication::setPalette(paletteWithWindow(QColor(30, 30, 32)));
        DesktopColorSchemeSource source(absentBus());
        QCOMPARE(source.scheme(), ColorScheme::dark);
        QSignalSpy changes(&source, &ColorSchemeSource::schemeChanged);

        QApplication::setPalette(paletteWithWindow(QColor(240, 240, 242)));
        // Runs the event loop until the signal arrives, as the palette change may be reported
        // later.
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(source.scheme(), ColorScheme::light);
        QCOMPARE(changes.first().first().value<ColorScheme>(), ColorScheme::light);

        // A palette change that keeps the lightness side is no scheme change.
        QApplication::setPalette(paletteWithWindow(QColor(250, 250, 250)));
        // Gives an unwanted late signal time to arrive before the count is checked again.
        QTest::qWait(10);
        QCOMPARE(changes.size(), 1);
    }

    // Each field of the request has to turn up in the dialog, and an empty suffix has to stay
    // empty.
    void saveDialogShowsTheRequest() {
        const FileChooserRequest request{
            .title = QStringLiteral("Create New Zentik Project"),
            .prompt = QStringLiteral("Create"),
            .presetName = QStringLiteral("Untitled Zentik Project"),
            .nameFilter = QStringLiteral("Zentik project (*.zentik)"),
            .defaultSuffix = QString(),
            .confirmOverwrite = false,
        };
        const auto dialog =
            DialogFileChooser::makeDialog(request, DialogFileChooser::Mode::saveFile, nullptr);
        QCOMPARE(dialog->windowTitle(), request.title);
        QCOMPARE(dialog->labelText(QFileDialog::Accept), request.prompt);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->nameFilters(), QStringList{request.nameFilter});
        QCOMPARE(dialog->defaultSuffix(), QString());
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    }

    void openDialogsPickAFileOrAFolder() {
        FileChooserRequest request;
        request.defaultSuffix = QStringLiteral("png");
        const auto file = DialogFileChooser::makeDialog(request, DialogFileChooser::Mode::openFile, nullptr);
        QCOMPARE(file->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(file->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(file->defaultSuffix(), QStringLiteral("png"));
        // A request is read when the dialog is made, so the changed folder is checked on a new
        // dialog.
        request.folder = QDir::tempPath();
        QCOMPARE(
            DialogFileChooser::makeDialog(request, DialogFileChooser::Mode::openFile, nullptr)->directory(),
            QDir(QDir::tempPath()));
        const auto folder =
            DialogFileChooser::makeDialog(request, DialogFileChooser::Mode::openFolder, nullptr);
        QCOMPARE(folder->fileMode(), QFileDialog::Directory);
        QVERIFY(folder->testOption(QFileDialog::ShowDirsOnly));
    }

    // The window that owns a dialog may go while it shows (the program quitting): the dialog goes with it,
    // and the chooser answers that nothing was chosen.
    void aDialogWhoseWindowGoesChoosesNothing() {
        // Both choosers are reduced to one question, whether anything was chosen, so one loop can
        // test them.
        const std::function<bool(QWidget*)> choosers[] = {
            [](QWidget* window) {
                return DialogFileChooser()
                    .chooseSaveFile(FileChooserRequest{.title = QStringLiteral("Export")}, window)
                    .has_value();
            },
            [](QWidget* window) { return DialogColorChooser().chooseColor(Qt::red, window).has_value(); },
        };
        for (const auto& choose : choosers) {
            // QPointer turns null when the window is deleted, which the last check of the loop
            // relies on.
            QPointer<QWidget> window = new QWidget;
            window->show();
            // Set before choose() blocks, so that it fires inside the dialog's own event loop. It
            // first makes sure that a modal dialog is up, then deletes the window under it. The
            // application is the timer's context because it outlives the window.
            QTimer::singleShot(0, QApplication::instance(), [&window] {
                QVERIFY(QApplication::activeModalWidget() != nullptr);
                delete window.data();
            });
            QVERIFY(!choose(window));
            QVERIFY(window.isNull());
        }
    }

    void desktopServicesUseTheSharedRecentItemsAndTheUsersDefaults() {
        const EditorServices services = EditorServices::desktop("/examples");
        QCOMPARE(services.recentStore,
                 (ZentikRecentStore{"zentik.recentItems", std::nullopt, EditorServices::recentItemLimit}));
        QCOMPARE(EditorServices::recentItemLimit, std::size_t(12));
        // The expected path is built from XDG_CONFIG_HOME, so the test needs that variable to be
        // set.
        QCOMPARE(services.defaults.filePath(),
                 std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "zentik" / "defaults.json");
        QCOMPARE(services.cliInstaller.settings(), ZentikCLIInstallerSettings::builtIn());
        QCOMPARE(services.examplesRootPath, std::filesystem::path("/examples"));
        // Only checks that these services are present; none of them is used.
        QVERIFY(services.fileChooser && services.fileRevealer && services.colorSchemeSource);
    }
};

ZENTIK_QT_TEST(ServicesTests)

} // namespace zentik

#include "ServicesTests.moc"
