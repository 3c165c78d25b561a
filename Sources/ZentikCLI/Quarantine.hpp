#pragma once

#include "Platform/Clock.hpp"
#include "ZentikCLI/GitWorkspace.hpp"

#include <filesystem>

namespace zentik::cli {

// Copies a broken file to `<root>/.zentik/recovery/broken/<timestamp>/<path below the root>` before the
// caller overwrites it, and returns the copy's location. The timestamp is the clock's time in folder form
// (2026-03-14T09-26-53Z); when that place is taken, `<timestamp>-2`, `-3` and so on are used, so an earlier
// copy is never overwritten. Fails as relativePath for a file outside the root; file-system failures are
// passed on as FileError.
std::filesystem::path quarantine(const std::filesystem::path& fileURL, const GitWorkspace& git,
                                 const Clock& clock = systemClock());

} // namespace zentik::cli
