#pragma once

#include "DesignUI/Services/EditorServices.hpp"
#include "desktop/EditorWindowRegistry.hpp"

#include <QStringList>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <vector>

class QWidget;

namespace zentik {

// The desktop program: one welcome window and the editor windows, opened by path. The program ends when its
// last window closes, so closing the welcome window keeps the editor windows running.
class TolvaneApp {
  public:
    explicit TolvaneApp(EditorServices services);
    ~TolvaneApp();
    TolvaneApp(const TolvaneApp&) = delete;
    TolvaneApp& operator=(const TolvaneApp&) = delete;

    // Shows the welcome window, then an editor window for each path; without paths, one editor window when a
    // last document or workspace is stored.
    void start(const std::vector<std::filesystem::path>& paths);

    // Ends the program as a person closing every window does: open dialogs and menus are cancelled, then each
    // editor window saves or keeps its unsaved edits (waiting for a run that holds the lock without
    // blocking), then the program ends. A window that can neither save nor keep them stays open and says why.
    void quit();
    // Once the event loop has ended: hides the windows still shown and waits for the work they left running
    // (a Git start holding the workspace's lock), so the program ends once that work has ended.
    void finish();

    EditorWindowRegistry& editorWindows() noexcept { return editorWindows_; }
    QWidget& welcomeWindow() const noexcept { return *welcomeWindow_; }

    // Fusion style, Inter as the application's font, and the system's locale for the numbers shown. Call with
    // the application object alive.
    static void configureApplication();
    // The paths given on the command line, the program's name left out.
    static std::vector<std::filesystem::path> commandLinePaths(const QStringList& arguments);
    // `<prefix>/share/zentik/Examples` of a program installed in `<prefix>/bin` when that folder exists, else
    // the checkout's example library the program was built from.
    static std::filesystem::path examplesRootPath(const std::filesystem::path& programFolder);

  private:
    bool hasLastWorkspaceOrDocument() const;
    void followQuit();
    static void endNestedEventLoops();

    EditorServices services_;
    EditorWindowRegistry editorWindows_;
    // While quitting: ends the program once the last editor window has gone.
    QTimer quitWhenClosed_;
    bool closeWindowsWhenNoLoopRuns_ = false;
    std::unique_ptr<QWidget> welcomeWindow_;
};

} // namespace zentik
