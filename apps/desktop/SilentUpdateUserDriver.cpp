/*
 * Turns the updater's requests into immediate answers and passes progress on to the manager, if
 * one is set. Replies and acknowledgements are called before the method returns, whether or not
 * there is a manager. Download progress is kept as two byte counts, which start again with each
 * download.
 */
#include "desktop/SilentUpdateUserDriver.hpp"

#include "desktop/DirectUpdateManager.hpp"

#include <algorithm>

namespace zentik {

void SilentUpdateUserDriver::setDelegate(DirectUpdateManager* delegate) {
    delegate_ = delegate;
}

void SilentUpdateUserDriver::updatePermissionRequested(std::function<void(UpdatePermissionResponse)> reply) {
    reply(UpdatePermissionResponse{.automaticallyCheckForUpdates = true,
                                   .automaticallyDownloadUpdates = false,
                                   .sendSystemProfile = false});
}

void SilentUpdateUserDriver::userInitiatedCheckStarted(std::function<void()>) {}

void SilentUpdateUserDriver::updateFound(const UpdateItem& item, const UpdateCheckState& state,
                                         std::function<void(UpdateChoice)> reply) {
    if (delegate_) {
        // Reported before the reply, because the reply may lead straight to updaterError, as it
        // does with HttpFeedBackend, and the failure must come after the find.
        delegate_->userDriverFoundUpdate(item.displayVersion, state.userInitiated);
    }
    // Only an update the user asked for and that can be downloaded goes further.
    reply(state.userInitiated && !item.informationOnly ? UpdateChoice::install : UpdateChoice::dismiss);
}

void SilentUpdateUserDriver::releaseNotesAvailable(const QString&) {}

void SilentUpdateUserDriver::releaseNotesFailed(const QString&) {}

void SilentUpdateUserDriver::noUpdateFound(const QString&, std::function<void()> acknowledge) {
    acknowledge();
}

void SilentUpdateUserDriver::updaterError(const QString& error, std::function<void()> acknowledge) {
    if (delegate_) {
        delegate_->userDriverFailed(error);
    }
    acknowledge();
}

void SilentUpdateUserDriver::downloadStarted(std::function<void()>) {
    expectedContentLength_ = 0;
    receivedContentLength_ = 0;
    if (delegate_) {
        delegate_->userDriverStartedDownload();
    }
}

void SilentUpdateUserDriver::expectedContentLengthKnown(std::uint64_t length) {
    expectedContentLength_ = length;
    // Counting restarts with the announced length, so bytes received earlier don't enter the
    // fraction.
    receivedContentLength_ = 0;
}

void SilentUpdateUserDriver::dataReceived(std::uint64_t length) {
    // Added up even without a manager, so one set during the download gets the right fraction.
    receivedContentLength_ += length;
    if (!delegate_) {
        return;
    }
    // Zero means the length is unknown: there is nothing to divide by, so the download is reported
    // as started again, without a fraction.
    if (expectedContentLength_ != 0) {
        const double fraction =
            static_cast<double>(receivedContentLength_) / static_cast<double>(expectedContentLength_);
        // 300 of 1200 bytes give 0.25; 1300 of 1200 would pass 1, so the value is capped.
        delegate_->userDriverUpdatedDownloadProgress(std::min(fraction, 1.0));
    } else {
        delegate_->userDriverStartedDownload();
    }
}

void SilentUpdateUserDriver::extractionStarted() {
    if (delegate_) {
        delegate_->userDriverStartedInstalling();
    }
}

void SilentUpdateUserDriver::extractionProgress(double) {
    // The fraction is dropped; each step repeats the installing report.
    extractionStarted();
}

void SilentUpdateUserDriver::readyToInstallAndRelaunch(std::function<void(UpdateChoice)> reply) {
    // The manager hears of the installing before the reply lets the updater go on.
    extractionStarted();
    reply(UpdateChoice::install);
}

void SilentUpdateUserDriver::installingUpdate(bool, std::function<void()>) {
    extractionStarted();
}

void SilentUpdateUserDriver::updateInstalledAndRelaunched(bool, std::function<void()> acknowledge) {
    acknowledge();
}

void SilentUpdateUserDriver::dismissInstallation() {}

void SilentUpdateUserDriver::bringUpdateToFront() {}

void SilentUpdateUserDriver::reportStartedInstalling() {
    if (delegate_) {
        delegate_->userDriverStartedInstalling();
    }
}

} // namespace zentik
