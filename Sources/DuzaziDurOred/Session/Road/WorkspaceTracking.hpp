#pragma once

#include "DuzaziDurOred/Session/Road/DocumentLockRoots.hpp"

#include <filesystem>
#include <optional>

namespace zentik {

// What the session keeps of its workspace between calls and never shows: where the document's write lock
// lies, and the root whose Git tracking an opening left to completeGitTracking.
class WorkspaceTracking {
  public:
    // Kept so that not every write and reload asks git where the lock lies.
    DocumentLockRoots& lockRoots() noexcept { return lockRoots_; }

    // The root waits for its tracking, in place of any root that waited before.
    void deferGitTracking(std::filesystem::path rootURL) { pendingGitTrackingRoot_ = std::move(rootURL); }
    bool hasPendingGitTracking() const noexcept { return pendingGitTrackingRoot_.has_value(); }
    // The waiting root, which then no longer waits; none when none waits.
    std::optional<std::filesystem::path> takePendingGitTracking() noexcept;

  private:
    DocumentLockRoots lockRoots_;
    std::optional<std::filesystem::path> pendingGitTrackingRoot_;
};

} // namespace zentik
