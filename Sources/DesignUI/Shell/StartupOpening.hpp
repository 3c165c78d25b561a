#pragma once

#include <filesystem>
#include <string>

namespace zentik {

// The small rules by which a window decides what it can reopen at start-up (and the welcome gallery what a
// recent item can still open).

// Anything, file or folder, at the path, links followed.
bool startupItemExists(const std::filesystem::path& path);

// A project file that is gone may still be restored from its workspace's Git history: true for a ".zentik"
// path (any letter case) whose folder still exists. A folder is never recoverable.
bool canAttemptStartupRecovery(const std::filesystem::path& path);

// What the welcome gallery says when a path to reopen is gone.
std::string startupMissingMessage(const std::filesystem::path& path);

} // namespace zentik
