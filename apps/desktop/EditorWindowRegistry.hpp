#pragma once

#include "DesignUI/Services/EditorServices.hpp"

#include <QMetaObject>
#include <QPointer>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class QMainWindow;

namespace zentik {

class EditorRootView;
struct EditorBootstrapState;

// The program's editor windows, one per folder or project file: opening a path that already has a window
// brings that window forward instead of opening another. A window answers for what it shows now (its
// workspace folder and project file, however it came to open them), and for the path it was opened with
// while it shows no workspace. Each window starts from its own copy of the
// built-in sample page, read once, and gets its own session over a copy of the services. A window is deleted
// when it is closed; the windows still open go with the registry.
class EditorWindowRegistry {
  public:
    // The size a new editor window opens at.
    static constexpr int defaultWindowWidth = 1280;
    static constexpr int defaultWindowHeight = 800;

    explicit EditorWindowRegistry(EditorServices services);
    ~EditorWindowRegistry();
    EditorWindowRegistry(const EditorWindowRegistry&) = delete;
    EditorWindowRegistry& operator=(const EditorWindowRegistry&) = delete;

    // Shows and activates the window of the path (compared standardized), opening it first when there is
    // none. Without a path a new window opens every time.
    QMainWindow& openWindow(const std::optional<std::filesystem::path>& path);

    // The open window of the path, if any; the first opened when several show it.
    QMainWindow* window(const std::filesystem::path& path) const;
    // The root view inside an editor window of this registry.
    static EditorRootView& rootView(QMainWindow& window);
    // The editor windows still open, in opening order.
    std::vector<QMainWindow*> windows() const;

  private:
    QMainWindow* newWindow(const std::optional<std::filesystem::path>& path);
    void forgetClosedWindows();
    const EditorBootstrapState& sampleBootstrap();

    EditorServices services_;
    QMetaObject::Connection quitConnection_;
    std::unique_ptr<const EditorBootstrapState> sampleBootstrap_;
    std::vector<QPointer<QMainWindow>> windows_;
};

} // namespace zentik
