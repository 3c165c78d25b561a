#pragma once

#include "DesignPersistence/ZentikProject.hpp"
#include "DuzaziDurOred/Workspace/FileIdentity.hpp"
#include "Platform/Clock.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace zentik {

// One autosave as a value a writer can carry off the window's thread: the whole project to write (the
// document is a persistent value, so taking it copies nothing), where, under which lock, and which version
// of the file the session last knew.
struct DocumentSaveRequest {
    std::filesystem::path documentURL;
    ZentikProject project; // its title already stamped
    // Stamps the update time once the file is found writable, as the write goes out; it outlives the session
    // whose requests carry it, and so every write of them.
    const Clock* clock = nullptr;
    std::filesystem::path lockRoot;
    std::chrono::milliseconds lockWait{0};
    // Whether the session knows a version of this file to check against; a file it has no state for, or
    // one that disappeared, is written without a check.
    bool checksExternalChange = false;
    std::optional<FileIdentity> lastKnownIdentity;
    // Given by the session, increasing: a result is matched to its request by it.
    std::uint64_t sequence = 0;
};

} // namespace zentik
