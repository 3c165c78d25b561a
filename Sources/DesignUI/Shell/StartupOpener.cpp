#include "DesignUI/Shell/StartupOpener.hpp"

#include "DesignUI/Services/AfterWindowUpdate.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/ProgramThreads.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/EditorPreferenceSync.hpp"
#include "DesignUI/Shell/StartupOpening.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "DuzaziDurOred/Workspace/ZentikRecentStore.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <system_error>
#include <utility>

namespace zentik {

namespace {

// Runs a task once the window has painted what the session's next report shows: the report arms a watch
// for the window's next update request. Goes with the context when no report or paint comes.
void afterReportedPaint(QWidget& window, SessionBridge& bridge, QObject& context,
                        std::function<void()> task) {
    QObject::connect(
        &bridge, &SessionBridge::changed, &context,
        [window = QPointer<QWidget>(&window), &context, task = std::move(task)] {
            if (window != nullptr) {
                new AfterWindowUpdate(*window, context, task);
            }
        },
        Qt::SingleShotConnection);
}

} // namespace

StartupOpener::StartupOpener(Surroundings surroundings, std::optional<std::filesystem::path> initialPath,
                             std::function<void()> onChanged, std::shared_ptr<ProgramThreads> threads)
    : surroundings_(surroundings), initialPath_(std::move(initialPath)), onChanged_(std::move(onChanged)),
      threads_(threads ? std::move(threads) : std::make_shared<ProgramThreads>()) {}

StartupOpener::~StartupOpener() = default;

void StartupOpener::setWelcomeMessage(std::optional<std::string> message) {
    // Every opening clears the message: an unchanged one is no change, and would have every banner and the
    // gallery rebuild what they show.
    if (message == welcomeMessage_) {
        return;
    }
    welcomeMessage_ = std::move(message);
    onChanged_();
}

void StartupOpener::openInitialURLIfNeeded() {
    if (didOpenInitialURL_) {
        return;
    }
    didOpenInitialURL_ = true;
    if (initialPath_) {
        openStartupURLOrShowWelcome(*initialPath_);
        return;
    }
    // A missing document is reported in preference to a missing workspace.
    const EditorPreferenceValues stored = surroundings_.preferenceSync.preferences().current();
    std::optional<std::filesystem::path> missing;
    if (const auto documentPath = stored.readPath(EditorPreferences::lastDocumentPath)) {
        if (openStartupURLIfAvailable(*documentPath)) {
            return;
        }
        missing = documentPath;
        surroundings_.preferenceSync.storePreferences([this] {
            surroundings_.preferenceSync.preferences().write(EditorPreferences::lastDocumentPath, "");
        });
    }
    if (const auto workspacePath = stored.readPath(EditorPreferences::lastWorkspacePath)) {
        if (openStartupURLIfAvailable(*workspacePath)) {
            return;
        }
        if (!missing) {
            missing = workspacePath;
        }
        surroundings_.preferenceSync.storePreferences([this] {
            surroundings_.preferenceSync.preferences().write(EditorPreferences::lastWorkspacePath, "");
        });
    }
    const std::vector<ZentikRecentItem> recentItems = surroundings_.recentStore.load();
    if (!recentItems.empty()) {
        openStartupURLOrShowWelcome(recentItems.front().url);
        return;
    }
    setWelcomeMessage(missing ? std::optional(startupMissingMessage(*missing)) : std::nullopt);
    surroundings_.session.showWelcomeGallery();
}

void StartupOpener::openStartupURLOrShowWelcome(const std::filesystem::path& path) {
    if (startupItemExists(path) || canAttemptStartupRecovery(path)) {
        openStartupURLIfAvailable(path);
        return;
    }
    setWelcomeMessage(startupMissingMessage(path));
    surroundings_.session.showWelcomeGallery();
}

bool StartupOpener::openStartupURLIfAvailable(const std::filesystem::path& path) {
    if (!startupItemExists(path) && !canAttemptStartupRecovery(path)) {
        return false;
    }
    try {
        openStartupURL(path);
        setWelcomeMessage(std::nullopt);
    } catch (const Error& error) {
        setWelcomeMessage(error.message());
        surroundings_.session.showWelcomeGallery();
    }
    return true;
}

void StartupOpener::openStartupURL(const std::filesystem::path& path) {
    // The folder test comes first, so a folder named "Deck.zentik" opens as a workspace.
    // The repository's check runs git, which the first picture of the document need not wait for.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        openThenStartGitTracking(
            [&] { surroundings_.session.openWorkspace(path, GitTrackingCheck::whenCompleted); });
    } else if (isProjectFileName(path)) {
        // Also the road of a project file that is gone, which the session may restore from Git.
        openDocument(path);
    } else {
        throw ZentikWorkspaceError::unsupportedFile(path);
    }
}

void StartupOpener::openDocument(const std::filesystem::path& path) {
    openThenStartGitTracking(
        [&] { surroundings_.session.openWorkspaceDocument(path, GitTrackingCheck::whenCompleted); });
}

void StartupOpener::openThenStartGitTracking(const std::function<void()>& opening) {
    QWidget& window = *surroundings_.rootView.window();
    try {
        opening();
    } catch (...) {
        // A document that does not open leaves the folder's start waiting all the same; what the window
        // shows instead is painted, so the start follows the next paint.
        if (surroundings_.session.hasPendingGitTracking()) {
            new AfterWindowUpdate(window, surroundings_.rootView, [this] { completeGitTracking(); });
            window.update();
        }
        throw;
    }
    if (surroundings_.session.hasPendingGitTracking()) {
        afterReportedPaint(window, surroundings_.bridge, surroundings_.rootView,
                           [this] { completeGitTracking(); });
    }
}

void StartupOpener::completeGitTracking() {
    std::optional<std::filesystem::path> root = surroundings_.session.takePendingGitTracking();
    if (!root) {
        return;
    }
    // git init, add and commit take long on a big project; the window stays live meanwhile, and its closing
    // never waits for them: the start works on its own copies and takes the workspace's lock as the tool's
    // runs do, so it waits there, never the window. Its issue is dropped when the window has gone.
    threads_->run(surroundings_.rootView,
                  [this, service = surroundings_.session.workspaceService(),
                   root = std::move(*root)]() -> ProgramThreads::Result {
                      // The start shares the cores with the window's first keys and paints, which come first.
                      runCallingThreadBehindTheWindow();
                      std::optional<ZentikGitTrackingIssue> issue =
                          service.prepareGitTrackingUnderLock(root, editorLockTimeout);
                      return [this, root, issue = std::move(issue)]() mutable {
                          runDroppingError("Preparing the workspace's Git tracking", [&] {
                              surroundings_.session.applyGitTrackingStart(root, std::move(issue));
                          });
                      };
                  });
}

bool StartupOpener::isStartingGitTracking() const noexcept {
    return threads_->isRunning(surroundings_.rootView) || surroundings_.session.hasPendingGitTracking();
}

} // namespace zentik
