#pragma once

#include "DuzaziDurOred/Workspace/ZentikWorkspace.hpp"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace zentik {

// What one autosave came to, as one value the session applies on the window's thread: the unsaved flag, the
// save error and the file state follow it, whoever did the write.
struct DocumentSaveResult {
    // The file as the write left it, recorded so the session's own write is not taken for another
    // program's; none when nothing was written.
    std::optional<ZentikExternalDocumentState> writtenFileState;
    // Why nothing was written: the failure's text.
    std::optional<std::string> failure;

    static DocumentSaveResult written(ZentikExternalDocumentState fileState);
    static DocumentSaveResult failed(const std::exception& error);
    // Another program changed the file first: unsaved, and shown as that change rather than as a failure.
    static DocumentSaveResult refusedForExternalChange();

    friend bool operator==(const DocumentSaveResult&, const DocumentSaveResult&) = default;
};

} // namespace zentik
