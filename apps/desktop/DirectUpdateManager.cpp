/*
 * Runs the application's update checks and reports their progress as status messages. start()
 * builds a user driver and a backend, then schedules one delayed check; later checks come from
 * install requests sent through the notifications object. The backend and the driver call back
 * into the manager, and each callback becomes a status sent out by post(). The last version seen
 * is remembered between callbacks, because the download and install steps do not name it.
 */
#include "desktop/DirectUpdateManager.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignUI/Services/DirectUpdateNotifications.hpp"
#include "desktop/HttpFeedBackend.hpp"

#include <QTimer>
#include <QUrl>

#include <string>
#include <utility>

namespace zentik {

// Only stores its arguments; the factory is not called until start(). The notifications object is
// held by reference and must outlive the manager.
DirectUpdateManager::DirectUpdateManager(DirectUpdateNotifications& notifications,
                                         UpdateBackendFactory makeUpdater,
                                         std::chrono::milliseconds checkDelay)
    : notifications_(notifications), makeUpdater_(std::move(makeUpdater)), checkDelay_(checkDelay) {}

DirectUpdateManager::~DirectUpdateManager() = default;

DirectUpdateManager& DirectUpdateManager::shared() {
    // Kept for the whole run, like the program it updates.
    static auto* manager = new DirectUpdateManager(
        DirectUpdateNotifications::shared(), [](UpdateUserDriver& driver, UpdateBackendDelegate& delegate) {
            return std::make_unique<HttpFeedBackend>(
                QUrl(QStringLiteral(ZENTIK_UPDATE_FEED_URL)),
                std::string(DesignPersistenceModule::currentZentikSchemaVersion), driver, delegate);
        });
    return *manager;
}

void DirectUpdateManager::start() {
    // updater_ doubles as the "already started" mark. Without this check a second call would
    // replace the backend and connect installRequested twice.
    if (updater_) {
        return;
    }
    // The driver must exist first, because the factory hands the backend a reference to it. Its
    // delegate is set before the backend starts, so callbacks during startup can reach the
    // manager.
    userDriver_ = std::make_unique<SilentUpdateUserDriver>();
    updater_ = makeUpdater_(*userDriver_, *this);
    userDriver_->setDelegate(this);
    if (const std::optional<QString> failure = updater_->start()) {
        post(DirectUpdateStatus{.state = QStringLiteral("failed"), .message = *failure});
        // After a failed start nothing is connected or scheduled, so install requests do not reach
        // this backend.
        return;
    }
    connect(&notifications_, &DirectUpdateNotifications::installRequested, this,
            &DirectUpdateManager::installRequested);
    // The manager as context: the check is dropped when the manager is gone.
    QTimer::singleShot(checkDelay_, this, &DirectUpdateManager::checkForUpdateInformation);
}

void DirectUpdateManager::checkForUpdateInformation() {
    // Needs start() to have run, since updater_ is used unchecked. A running session is left alone
    // and its status is not overwritten by "checking".
    if (updater_->sessionInProgress()) {
        return;
    }
    post(QStringLiteral("checking"));
    updater_->checkForUpdateInformation();
}

void DirectUpdateManager::installRequested() {
    // Gives up only when both answers are no: a backend that cannot check now but has a session in
    // progress still gets the request.
    if (!updater_->canCheckForUpdates() && !updater_->sessionInProgress()) {
        return;
    }
    post(QStringLiteral("checking"));
    updater_->checkForUpdates();
}

void DirectUpdateManager::validUpdateFound(const UpdateItem& item) {
    lastVersion_ = item.displayVersion;
    post(QStringLiteral("available"), lastVersion_);
}

void DirectUpdateManager::noUpdateFound() {
    post(QStringLiteral("idle"));
}

void DirectUpdateManager::userDriverFoundUpdate(const QString& version, bool userInitiated) {
    lastVersion_ = version;
    // A check the user asked for goes straight to "installing"; one found in the background is
    // only offered as "available".
    post(userInitiated ? QStringLiteral("installing") : QStringLiteral("available"), version);
}

void DirectUpdateManager::userDriverStartedDownload() {
    post(QStringLiteral("downloading"), lastVersion_);
}

void DirectUpdateManager::userDriverUpdatedDownloadProgress(double fraction) {
    post(QStringLiteral("downloading"), lastVersion_, fraction);
}

void DirectUpdateManager::userDriverStartedInstalling() {
    post(QStringLiteral("installing"), lastVersion_);
}

void DirectUpdateManager::userDriverFailed(const QString& message) {
    // Carries the remembered version, unlike the failure posted by start(), which has only a
    // message.
    post(DirectUpdateStatus{.state = QStringLiteral("failed"), .version = lastVersion_, .message = message});
}

// Every status leaves through here, emitted as a variant map on the shared notifications object
// rather than on the manager.
void DirectUpdateManager::post(const DirectUpdateStatus& status) {
    Q_EMIT notifications_.statusChanged(status.toVariantMap());
}

void DirectUpdateManager::post(const QString& state, std::optional<QString> version,
                               std::optional<double> progress) {
    post(DirectUpdateStatus{.state = state, .version = std::move(version), .progress = progress});
}

} // namespace zentik
