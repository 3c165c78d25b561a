#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Shell/StartupOpening.hpp"

#include "DesignUI/Services/AfterWindowUpdate.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Paths.hpp"

#include <QPointer>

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

void EditorRootView::runStartupTask() {
    applyPersistedPreferencesIfNeeded();
    session_.refreshCLIStatus();
    ensureCLIInstalled(false);
    openInitialURLIfNeeded();
    // The bridge's end-of-turn timer would fire after the window's first paint: the panels show the opened
    // document in that paint, not the bootstrap's, and no second pass repaints them.
    bridge_.reportCollectedNow();
}

void EditorRootView::ensureCLIInstalled(bool force) {
    if (!force && didEnsureCLI_) {
        return;
    }
    didEnsureCLI_ = true;
    if (session_.cliStatus().state != ZentikCLIStatus::State::missing) {
        setCLIInstallState(false, std::nullopt);
        return;
    }
    setCLIInstallState(true, std::nullopt);
    std::optional<std::string> error;
    try {
        session_.installCLIForCurrentUser();
    } catch (const Error& installError) {
        error = installError.message();
        session_.refreshCLIStatus();
    }
    setCLIInstallState(false, std::move(error));
}

void EditorRootView::setCLIInstallState(bool isInstalling, std::optional<std::string> error) {
    // Each start-up finds the tool installed again: that is no change to report.
    if (isInstalling == isInstallingCLI_ && error == cliInstallError_) {
        return;
    }
    isInstallingCLI_ = isInstalling;
    cliInstallError_ = std::move(error);
    Q_EMIT windowStateChanged();
}

void EditorRootView::openInitialURLIfNeeded() {
    if (didOpenInitialURL_) {
        return;
    }
    didOpenInitialURL_ = true;
    if (initialPath_) {
        openStartupURLOrShowWelcome(*initialPath_);
        return;
    }
    // A missing document is reported in preference to a missing workspace.
    const EditorPreferenceValues stored = preferences_.current();
    std::optional<std::filesystem::path> missing;
    if (const auto documentPath = stored.readPath(EditorPreferences::lastDocumentPath)) {
        if (openStartupURLIfAvailable(*documentPath)) {
            return;
        }
        missing = documentPath;
        storePreferences([this] { preferences_.write(EditorPreferences::lastDocumentPath, ""); });
    }
    if (const auto workspacePath = stored.readPath(EditorPreferences::lastWorkspacePath)) {
        if (openStartupURLIfAvailable(*workspacePath)) {
            return;
        }
        if (!missing) {
            missing = workspacePath;
        }
        storePreferences([this] { preferences_.write(EditorPreferences::lastWorkspacePath, ""); });
    }
    const std::vector<ZentikRecentItem> recentItems = services_.recentStore.load();
    if (!recentItems.empty()) {
        openStartupURLOrShowWelcome(recentItems.front().url);
        return;
    }
    setWelcomeMessage(missing ? std::optional(startupMissingMessage(*missing)) : std::nullopt);
    session_.showWelcomeGallery();
}

void EditorRootView::openStartupURLOrShowWelcome(const std::filesystem::path& path) {
    if (startupItemExists(path) || canAttemptStartupRecovery(path)) {
        openStartupURLIfAvailable(path);
        return;
    }
    setWelcomeMessage(startupMissingMessage(path));
    session_.showWelcomeGallery();
}

bool EditorRootView::openStartupURLIfAvailable(const std::filesystem::path& path) {
    if (!startupItemExists(path) && !canAttemptStartupRecovery(path)) {
        return false;
    }
    try {
        openStartupURL(path);
        setWelcomeMessage(std::nullopt);
    } catch (const Error& error) {
        setWelcomeMessage(error.message());
        session_.showWelcomeGallery();
    }
    return true;
}

void EditorRootView::openStartupURL(const std::filesystem::path& path) {
    // The folder test comes first, so a folder named "Deck.zentik" opens as a workspace.
    // The repository's check runs git, which the first picture of the document need not wait for.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        session_.openWorkspace(path, GitTrackingCheck::whenCompleted);
    } else if (lowercasedExtension(path) == "zentik") {
        // Also the road of a project file that is gone, which the session may restore from Git.
        session_.openWorkspaceDocument(path, GitTrackingCheck::whenCompleted);
    } else {
        throw ZentikWorkspaceError::unsupportedFile(path);
    }
    if (session_.hasPendingGitTracking()) {
        afterReportedPaint(*window(), bridge_, *this, [this] { completeGitTracking(); });
    }
}

void EditorRootView::completeGitTracking() {
    runDroppingError("Preparing the workspace's Git tracking", [this] { session_.completeGitTracking(); });
}

} // namespace zentik
