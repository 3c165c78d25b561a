#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zentik {

// An update the feed announced.
struct UpdateItem {
    QString displayVersion;
    // An update that is only announced: there is nothing to download.
    bool informationOnly = true;
};

// The check an update was found by.
struct UpdateCheckState {
    bool userInitiated = false;
};

enum class UpdateChoice { install, dismiss };

// The answer to the request for permission to check for updates.
struct UpdatePermissionResponse {
    bool automaticallyCheckForUpdates = false;
    bool automaticallyDownloadUpdates = false;
    bool sendSystemProfile = false;

    bool operator==(const UpdatePermissionResponse&) const = default;
};

// What an updater asks of the user during an update session. Every request carries the reply it waits for;
// a driver that answers at once never keeps the updater waiting for a window.
class UpdateUserDriver {
  public:
    virtual ~UpdateUserDriver() = default;

    virtual void updatePermissionRequested(std::function<void(UpdatePermissionResponse)> reply) = 0;
    virtual void userInitiatedCheckStarted(std::function<void()> cancel) = 0;
    virtual void updateFound(const UpdateItem& item, const UpdateCheckState& state,
                             std::function<void(UpdateChoice)> reply) = 0;
    virtual void releaseNotesAvailable(const QString& notes) = 0;
    virtual void releaseNotesFailed(const QString& error) = 0;
    virtual void noUpdateFound(const QString& error, std::function<void()> acknowledge) = 0;
    virtual void updaterError(const QString& error, std::function<void()> acknowledge) = 0;
    virtual void downloadStarted(std::function<void()> cancel) = 0;
    virtual void expectedContentLengthKnown(std::uint64_t length) = 0;
    virtual void dataReceived(std::uint64_t length) = 0;
    virtual void extractionStarted() = 0;
    virtual void extractionProgress(double fraction) = 0;
    virtual void readyToInstallAndRelaunch(std::function<void(UpdateChoice)> reply) = 0;
    virtual void installingUpdate(bool applicationTerminated, std::function<void()> retryTerminating) = 0;
    virtual void updateInstalledAndRelaunched(bool relaunched, std::function<void()> acknowledge) = 0;
    virtual void dismissInstallation() = 0;
    virtual void bringUpdateToFront() = 0;
};

// What an updater tells its owner about a check.
class UpdateBackendDelegate {
  public:
    virtual ~UpdateBackendDelegate() = default;

    virtual void validUpdateFound(const UpdateItem& item) = 0;
    virtual void noUpdateFound() = 0;
};

// The updater: it checks a feed for a newer version and reports through its user driver and delegate.
class UpdateBackend {
  public:
    virtual ~UpdateBackend() = default;

    // Starts the updater; the described failure when it cannot run.
    virtual std::optional<QString> start() = 0;
    virtual bool sessionInProgress() const = 0;
    virtual bool canCheckForUpdates() const = 0;
    // A check in the background that only reports what it finds.
    virtual void checkForUpdateInformation() = 0;
    // A check the user asked for.
    virtual void checkForUpdates() = 0;
};

// Creates the updater with the driver and delegate it reports to; both outlive it.
using UpdateBackendFactory =
    std::function<std::unique_ptr<UpdateBackend>(UpdateUserDriver& driver, UpdateBackendDelegate& delegate)>;

} // namespace zentik
