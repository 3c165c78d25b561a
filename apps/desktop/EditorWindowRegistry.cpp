#include "desktop/EditorWindowRegistry.hpp"

#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Shell/EditorWindowConfiguration.hpp"
#include "Platform/Paths.hpp"

#include <QMainWindow>
#include <QMenuBar>

#include <algorithm>
#include <utility>

namespace zentik {

namespace {

// The built-in sample page at the default viewport; rebuilt for every window so no two share a document.
EditorBootstrapState sampleBootstrap() {
    return EditorBootstrapState("DI Didoza Zudaru", EditorBootstrapState::sampleDocument(), Size{1080, 1350});
}

// A minimised window is restored to the state it had before, maximised or not.
void bringForward(QMainWindow& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

EditorWindowRegistry::EditorWindowRegistry(EditorServices services) : services_(std::move(services)) {}

EditorWindowRegistry::~EditorWindowRegistry() {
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
    const auto found = windowsByPath_.find(standardizedPath(path));
    return found == windowsByPath_.end() ? nullptr : found->second.data();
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
    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* rootView = new EditorRootView(sampleBootstrap(), standardized, services_);
    window->setCentralWidget(rootView);
    rootView->attachCommandMenus(*window->menuBar());
    configureEditorWindow(*window);
    window->resize(defaultWindowWidth, defaultWindowHeight);
    windows_.emplace_back(window);
    if (standardized) {
        windowsByPath_[*standardized] = window;
    }
    return window;
}

void EditorWindowRegistry::forgetClosedWindows() {
    std::erase_if(windows_, [](const QPointer<QMainWindow>& window) { return window.isNull(); });
    std::erase_if(windowsByPath_, [](const auto& entry) { return entry.second.isNull(); });
}

} // namespace zentik
