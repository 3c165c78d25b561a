#include "DesignUI/Shell/StartupOpener.hpp"

#include "DesignUI/Services/AfterWindowUpdate.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/EditorPreferenceSync.hpp"
#include "DesignUI/Shell/StartupOpening.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "DuzaziDurOred/Workspace/ZentikRecentStore.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>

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
                             std::function<void()> onChanged)
    : surroundings_(surroundings), initialPath_(std::move(initialPath)), onChanged_(std::move(onChanged)) {}

StartupOpener::~StartupOpener() {
    for (std::thread& start : gitStarts_) {
        start.join();
    }
}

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
        surroundings_.session.openWorkspace(path, GitTrackingCheck::whenCompleted);
    } else if (isProjectFileName(path)) {
        // Also the road of a project file that is gone, which the session may restore from Git.
        surroundings_.session.openWorkspaceDocument(path, GitTrackingCheck::whenCompleted);
    } else {
        throw ZentikWorkspaceError::unsupportedFile(path);
    }
    if (surroundings_.session.hasPendingGitTracking()) {
        afterReportedPaint(*surroundings_.rootView.window(), surroundings_.bridge, surroundings_.rootView,
                           [this] { completeGitTracking(); });
    }
}

void StartupOpener::completeGitTracking() {
    std::optional<std::filesystem::path> root = surroundings_.session.takePendingGitTracking();
    if (!root) {
        return;
    }
    // git init, add and commit take long on a big project; the window stays live meanwhile. The issue is
    // posted to the root widget, which outlives this opener, so a closed window drops it unseen.
    const EditorSession& session = surroundings_.session;
    gitStarts_.emplace_back([this, &session, root = std::move(*root)] {
        std::optional<ZentikGitTrackingIssue> issue = session.startGitTracking(root);
        const std::thread::id thread = std::this_thread::get_id();
        QMetaObject::invokeMethod(
            &surroundings_.rootView,
            [this, root, issue = std::move(issue), thread]() mutable {
                finishGitStart(thread);
                runDroppingError("Preparing the workspace's Git tracking", [&] {
                    surroundings_.session.applyGitTrackingStart(root, std::move(issue));
                });
            },
            Qt::QueuedConnection);
    });
}

bool StartupOpener::isStartingGitTracking() const noexcept {
    return !gitStarts_.empty() || surroundings_.session.hasPendingGitTracking();
}

void StartupOpener::finishGitStart(std::thread::id thread) {
    // The thread posted the issue as its last step, so joining it waits no longer than its return.
    const auto start = std::find_if(gitStarts_.begin(), gitStarts_.end(),
                                    [&](const std::thread& each) { return each.get_id() == thread; });
    if (start != gitStarts_.end()) {
        start->join();
        gitStarts_.erase(start);
    }
}

} // namespace zentik
