#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace zentik {

class EditorPreferenceSync;
class EditorSession;
class ProgramThreads;
class SessionBridge;
struct ZentikRecentStore;

// Decides once what a window opens at start-up, and keeps what the welcome gallery says when nothing could
// be opened. `onChanged` is called after each change of the welcome message.
class StartupOpener {
  public:
    struct Surroundings {
        EditorSession& session;
        SessionBridge& bridge;
        EditorPreferenceSync& preferenceSync;
        const ZentikRecentStore& recentStore;
        // The window's root widget: Git's work waits for its window's paint, and its issue goes with it.
        QWidget& rootView;
    };

    // `threads`: where the Git starts run; none runs them on threads of the opener's own, which it waits for
    // as it goes.
    StartupOpener(Surroundings surroundings, std::optional<std::filesystem::path> initialPath,
                  std::function<void()> onChanged, std::shared_ptr<ProgramThreads> threads);
    ~StartupOpener();
    StartupOpener(const StartupOpener&) = delete;
    StartupOpener& operator=(const StartupOpener&) = delete;

    // The folder or project file the window was opened for.
    const std::optional<std::filesystem::path>& initialPath() const noexcept { return initialPath_; }
    bool didOpenInitialURL() const noexcept { return didOpenInitialURL_; }
    // What the welcome gallery says.
    const std::optional<std::string>& welcomeMessage() const noexcept { return welcomeMessage_; }
    void setWelcomeMessage(std::optional<std::string> message);

    // Once per window: the window's path alone when it has one; else the last document, the last
    // workspace, the newest recent item, and finally the welcome gallery saying what went missing.
    void openInitialURLIfNeeded();
    // Opens the path, or shows the gallery with the missing-item message when nothing can be opened there.
    void openStartupURLOrShowWelcome(const std::filesystem::path& path);
    // Opens the path when something is there or a project file may be recovered; a failure shows the
    // gallery with the error's text. True when an opening was attempted.
    bool openStartupURLIfAvailable(const std::filesystem::path& path);
    // A folder as workspace, a ".zentik" file (any letter case) as workspace document; throws the session's
    // errors, and unsupportedFile for anything else.
    void openStartupURL(const std::filesystem::path& path);
    // A project file of the open workspace, or of its folder when none is open, as the session opens it;
    // throws the session's errors.
    void openDocument(const std::filesystem::path& path);
    // The Git tracking check the opening left for after the first paint (also when the opening failed), run
    // off the window's thread, under the workspace's lock, and never waited for by the window; its issue
    // reaches the session on the window's thread while the window lives.
    void completeGitTracking();
    // True from the opening that left a Git start until its issue reached the session.
    bool isStartingGitTracking() const noexcept;

  private:
    // Runs the opening, then leaves the Git start it left for after the window's next paint, whether the
    // opening succeeded or threw.
    void openThenStartGitTracking(const std::function<void()>& opening);

    Surroundings surroundings_;
    std::optional<std::filesystem::path> initialPath_;
    std::function<void()> onChanged_;
    bool didOpenInitialURL_ = false;
    std::optional<std::string> welcomeMessage_;
    std::shared_ptr<ProgramThreads> threads_;
};

} // namespace zentik
