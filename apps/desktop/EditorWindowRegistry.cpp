#include "desktop/EditorWindowRegistry.hpp"

#include "DesignUI/Panels/Terminal/TerminalPTYRegistry.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Shell/EditorWindowConfiguration.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/State/EditorBootstrapState.hpp"
#include "Platform/Paths.hpp"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <algorithm>
#include <utility>

namespace zentik {

namespace {

// A minimised window is restored to the state it had before, maximised or not.
void bringForward(QMainWindow& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

// An editor window that saves or keeps its unsaved edits before it closes (waiting for the save without
// blocking), staying open when neither can be written, and ends its terminal tabs' shells when it closes:
// nothing could reach them after, and an agent running in one would go on changing the workspace unseen.
class EditorMainWindow final : public QMainWindow {
  public:
    explicit EditorMainWindow(TerminalPTYRegistry& terminals) : terminals_(terminals) {}

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (!EditorWindowRegistry::rootView(*this).mayClose()) {
            event->ignore();
            return;
        }
        QMainWindow::closeEvent(event);
        if (!event->isAccepted()) {
            return;
        }
        for (const EditorTerminalTab& tab : EditorWindowRegistry::rootView(*this).session().terminalTabs()) {
            terminals_.terminateAndRemove(tab.id.raw());
        }
    }

  private:
    TerminalPTYRegistry& terminals_;
};

bool isWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// Read at each look-up, so a window that start-up or its gallery led to a workspace answers for it. The
// path it was opened with counts while it is still in that path's workspace (a missing project file
// leaves the window on its folder).
bool shows(EditorRootView& rootView, const std::filesystem::path& standardized) {
    const std::optional<ZentikWorkspace>& workspace = rootView.session().workspace();
    const bool openedWithIt = rootView.initialPath() == standardized;
    if (!workspace) {
        return openedWithIt;
    }
    return workspace->rootURL == standardized || workspace->activeDocumentURL == standardized ||
           (openedWithIt && isWithin(standardized, workspace->rootURL));
}

} // namespace

EditorWindowRegistry::EditorWindowRegistry(EditorServices services) : services_(std::move(services)) {
    // Quitting deletes the windows still open without closing them.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        quitConnection_ = QObject::connect(application, &QCoreApplication::aboutToQuit, [this] {
            for (QMainWindow* window : windows()) {
                rootView(*window).keepUnsavedEditsBeforeClosing();
            }
        });
    }
}

EditorWindowRegistry::~EditorWindowRegistry() {
    QObject::disconnect(quitConnection_);
    for (const QPointer<QMainWindow>& window : windows_) {
        delete window.data();
    }
}

QMainWindow& EditorWindowRegistry::openWindow(const std::optional<std::filesystem::path>& path) {
    forgetClosedWindows();
    if (path) {
        if (QMainWindow* open = window(*path)) {
            bringForward(*open);
            return *open;
        }
    }
    QMainWindow* created = newWindow(path);
    bringForward(*created);
    return *created;
}

QMainWindow* EditorWindowRegistry::window(const std::filesystem::path& path) const {
    const std::filesystem::path wanted = standardizedPath(path);
    for (QMainWindow* open : windows()) {
        if (shows(rootView(*open), wanted)) {
            return open;
        }
    }
    return nullptr;
}

EditorRootView& EditorWindowRegistry::rootView(QMainWindow& window) {
    return *static_cast<EditorRootView*>(window.centralWidget());
}

std::vector<QMainWindow*> EditorWindowRegistry::windows() const {
    std::vector<QMainWindow*> open;
    for (const QPointer<QMainWindow>& window : windows_) {
        if (window) {
            open.push_back(window.data());
        }
    }
    return open;
}

QMainWindow* EditorWindowRegistry::newWindow(const std::optional<std::filesystem::path>& path) {
    std::optional<std::filesystem::path> standardized;
    if (path) {
        standardized = standardizedPath(*path);
    }
    auto* window = new EditorMainWindow(TerminalPTYRegistry::shared());
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* rootView = new EditorRootView(sampleBootstrap(), standardized, services_);
    window->setCentralWidget(rootView);
    rootView->attachCommandMenus(*window->menuBar());
    configureEditorWindow(*window);
    window->resize(defaultWindowWidth, defaultWindowHeight);
    windows_.emplace_back(window);
    return window;
}

// The built-in sample page at the default viewport. Read once: a window's document is a value, so each
// window edits its own copy.
const EditorBootstrapState& EditorWindowRegistry::sampleBootstrap() {
    if (!sampleBootstrap_) {
        sampleBootstrap_ = std::make_unique<const EditorBootstrapState>(
            "DI Didoza Zudaru", EditorBootstrapState::sampleDocument(), Size{1080, 1350});
    }
    return *sampleBootstrap_;
}

void EditorWindowRegistry::forgetClosedWindows() {
    std::erase_if(windows_, [](const QPointer<QMainWindow>& window) { return window.isNull(); });
}

} // namespace zentik
