#include "desktop/TolvaneApp.hpp"

#include "DesignUI/Services/ProgramThreads.hpp"
#include "DesignUI/Shell/EditorPreferences.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/PopupScheme.hpp"
#include "DesignUI/Welcome/ZentikWelcomeWindowView.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QMainWindow>
#include <QStringList>
#include <QStyleFactory>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <system_error>
#include <utility>

namespace zentik {

TolvaneApp::TolvaneApp(EditorServices services)
    : services_(std::move(services)), editorWindows_(services_),
      welcomeWindow_(makeWelcomeWindow(
          services_, [this](const std::filesystem::path& path) { editorWindows_.openWindow(path); })) {
    quitWhenClosed_.setInterval(std::chrono::milliseconds(16));
    QObject::connect(&quitWhenClosed_, &QTimer::timeout, &quitWhenClosed_, [this] { followQuit(); });
}

TolvaneApp::~TolvaneApp() = default;

void TolvaneApp::quit() {
    closeWindowsWhenNoLoopRuns_ = true;
    endNestedEventLoops();
    quitWhenClosed_.start();
}

void TolvaneApp::followQuit() {
    // A dialog, menu or drag runs an event loop of its own over the code of a window that asked for it;
    // closing that window now would delete it under that code. It closes once every such loop has returned.
    if (QThread::currentThread()->loopLevel() > 1) {
        endNestedEventLoops();
        return;
    }
    if (std::exchange(closeWindowsWhenNoLoopRuns_, false)) {
        for (QMainWindow* window : editorWindows_.windows()) {
            window->close();
        }
    }
    if (editorWindows_.windows().empty()) {
        quitWhenClosed_.stop();
        QCoreApplication::quit();
    }
}

void TolvaneApp::endNestedEventLoops() {
    QDrag::cancel();
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!popup->close()) {
            break;
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog != nullptr && dialog->isVisible() && dialog->isModal()) {
            dialog->reject();
        }
    }
}

void TolvaneApp::finish() {
    welcomeWindow_->hide();
    // Hands the hiding to the display now: no event loop runs while the work ends.
    QCoreApplication::processEvents();
    if (services_.programThreads) {
        services_.programThreads->waitForAll();
    }
}

void TolvaneApp::start(const std::vector<std::filesystem::path>& paths) {
    welcomeWindow_->show();
    for (const std::filesystem::path& path : paths) {
        editorWindows_.openWindow(path);
    }
    // No desktop here brings back the windows of the last run: without paths, an editor window comes back
    // once one was used, and its start-up reopens the last document or workspace.
    if (paths.empty() && hasLastWorkspaceOrDocument()) {
        editorWindows_.openWindow(std::nullopt);
    }
}

bool TolvaneApp::hasLastWorkspaceOrDocument() const {
    const EditorPreferences preferences(services_.defaults);
    return preferences.readPath(EditorPreferences::lastDocumentPath) ||
           preferences.readPath(EditorPreferences::lastWorkspacePath);
}

void TolvaneApp::configureApplication() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(tintedPalette(QApplication::palette()));
    SchemeFollower::install(*qApp);
    QFont font = QApplication::font();
    font.setFamily(QString::fromLatin1(EditorDesignSystem::interfaceFamily));
    QApplication::setFont(font);
    QLocale::setDefault(QLocale::system());
    QGuiApplication::setDesktopFileName(QStringLiteral("zentik"));
}

std::vector<std::filesystem::path> TolvaneApp::commandLinePaths(const QStringList& arguments) {
    std::vector<std::filesystem::path> paths;
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        // Back to the bytes the shell passed, so names that are not UTF-8 still lead to their file.
        paths.emplace_back(QFile::encodeName(arguments[index]).toStdString());
    }
    return paths;
}

std::filesystem::path TolvaneApp::examplesRootPath(const std::filesystem::path& programFolder) {
    const std::filesystem::path installed = programFolder.parent_path() / "share" / "zentik" / "Examples";
    std::error_code error;
    if (!programFolder.empty() && std::filesystem::is_directory(installed, error)) {
        return installed;
    }
    return EditorSession::defaultExamplesRootURL();
}

} // namespace zentik
