#pragma once

#include <filesystem>
#include <string_view>

namespace zentik::cli {

// The guarded write of `zentik patch` (declared in Commands.hpp).

// Replaces the document atomically with `replacement`, but only while it still holds exactly `readBytes`, the
// content the command read and changed: whatever another writer (an editor's autosave, a second agent) put
// there in between is kept. Otherwise fails with exit code 1 and "Document changed on disk after it was read:
// <path>. Nothing was written."; a file that is gone or can no longer be read counts as changed. Failures of
// the write itself pass through as FileError.
void replaceDocumentIfUnchanged(const std::filesystem::path& url, std::string_view readBytes,
                                std::string_view replacement);

} // namespace zentik::cli
