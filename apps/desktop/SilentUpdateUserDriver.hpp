/*
 * Declares the user driver that stands between an updater and DirectUpdateManager. The updater
 * calls the overrides, and the driver keeps only a guarded pointer to the manager and the byte
 * counts of the current download.
 */
#pragma once

#include "desktop/UpdateBackend.hpp"

#include <QPointer>

#include <cstdint>

namespace zentik {

// Declared only, since the manager's header includes this one; the source file includes the full
// type.
class DirectUpdateManager;

// Answers every request of the updater at once and shows no window of its own; what happens is reported to
// the manager, which broadcasts it.
class SilentUpdateUserDriver final : public UpdateUserDriver {
  public:
    // Null is allowed: requests are still answered, but nothing is reported.
    void setDelegate(DirectUpdateManager* delegate);

    void updatePermissionRequested(std::function<void(UpdatePermissionResponse)> reply) override;
    void userInitiatedCheckStarted(std::function<void()> cancel) override;
    void updateFound(const UpdateItem& item, const UpdateCheckState& state,
                     std::function<void(UpdateChoice)> reply) override;
    void releaseNotesAvailable(const QString& notes) override;
    void releaseNotesFailed(const QString& error) override;
    void noUpdateFound(const QString& error, std::function<void()> acknowledge) override;
    void updaterError(const QString& error, std::function<void()> acknowledge) override;
    void downloadStarted(std::function<void()> cancel) override;
    void expectedContentLengthKnown(std::uint64_t length) override;
    void dataReceived(std::uint64_t length) override;
    void extractionStarted() override;
    void extractionProgress(double fraction) override;
    void readyToInstallAndRelaunch(std::function<void(UpdateChoice)> reply) override;
    void installingUpdate(bool applicationTerminated, std::function<void()> retryTerminating) override;
    void updateInstalledAndRelaunched(bool relaunched, std::function<void()> acknowledge) override;
    void dismissInstallation() override;
    void bringUpdateToFront() override;

  private:
    void reportStartedInstalling();

    // Becomes null by itself when the manager is destroyed, so each use tests it first.
    QPointer<DirectUpdateManager> delegate_;
    // In bytes; zero until the updater announces a length.
    std::uint64_t expectedContentLength_ = 0;
    std::uint64_t receivedContentLength_ = 0;
};

} // namespace zentik
