#pragma once

#include "DesignUI/Services/DirectUpdateStatus.hpp"
#include "desktop/SilentUpdateUserDriver.hpp"
#include "desktop/UpdateBackend.hpp"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace zentik {

class DirectUpdateNotifications;

// Starts the updater with the program, runs one background check shortly after, starts a check when the
// user asks to install, and broadcasts every change of the update state. Lives on the main thread.
class DirectUpdateManager final : public QObject, private UpdateBackendDelegate {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds backgroundCheckDelay{3000};

    DirectUpdateManager(DirectUpdateNotifications& notifications, UpdateBackendFactory makeUpdater,
                        std::chrono::milliseconds checkDelay = backgroundCheckDelay);
    ~DirectUpdateManager() override;

    // The program's manager: its updater reads the feed configured at build time.
    static DirectUpdateManager& shared();

    // Creates and starts the updater; does nothing when one exists, also after a failed start.
    void start();

    // The display version of the update found last; never cleared.
    const std::optional<QString>& lastVersion() const noexcept { return lastVersion_; }

    // Reports of the user driver.
    void userDriverFoundUpdate(const QString& version, bool userInitiated);
    void userDriverStartedDownload();
    void userDriverUpdatedDownloadProgress(double fraction);
    void userDriverStartedInstalling();
    void userDriverFailed(const QString& message);

  private:
    void checkForUpdateInformation();
    void installRequested();
    void validUpdateFound(const UpdateItem& item) override;
    void noUpdateFound() override;
    void post(const DirectUpdateStatus& status);
    void post(const QString& state, std::optional<QString> version = std::nullopt,
              std::optional<double> progress = std::nullopt);

    DirectUpdateNotifications& notifications_;
    UpdateBackendFactory makeUpdater_;
    std::chrono::milliseconds checkDelay_;
    // The driver outlives the updater that calls it.
    std::unique_ptr<SilentUpdateUserDriver> userDriver_;
    std::unique_ptr<UpdateBackend> updater_;
    std::optional<QString> lastVersion_;
};

} // namespace zentik
