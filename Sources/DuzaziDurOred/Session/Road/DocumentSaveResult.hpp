#pragma once

#include "DesignPersistence/ZentikProject.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspace.hpp"
#include "Platform/Clock.hpp"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace zentik {

// What one autosave came to, as one value the session applies on the window's thread: the unsaved flag, the
// save error, the file state and the stamped metadata follow it, whoever did the write.
struct DocumentSaveResult {
    // The file as the write left it, recorded so the session's own write is not taken for another
    // program's; none when nothing was written.
    std::optional<ZentikExternalDocumentState> writtenFileState;
    // Why nothing was written: the failure's text.
    std::optional<std::string> failure;
    // The request this answers; results of one session come in this order.
    std::uint64_t sequence = 0;
    // Another program changed the file first; its date on disk then (none when it cannot be read).
    bool refusedForExternalChange = false;
    std::optional<TimePoint> detectedModificationDate;
    // The metadata the write stamped (title, update time): kept once the write was tried, as when it fails.
    std::optional<ZentikProjectMetadata> stampedMetadata;
    // The failure itself, so that a caller that waited for the write gets the error it would have thrown.
    std::exception_ptr error;

    static DocumentSaveResult written(ZentikExternalDocumentState fileState);
    // `thrown`: the exception being handled, for the caller that waits for the write.
    static DocumentSaveResult failed(const std::exception& error, std::exception_ptr thrown = nullptr);
    // Unsaved, and shown as that change rather than as a failure; the error names the local changes pending.
    static DocumentSaveResult refused(std::optional<TimePoint> detectedModificationDate);

    friend bool operator==(const DocumentSaveResult&, const DocumentSaveResult&) = default;
};

} // namespace zentik
