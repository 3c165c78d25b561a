#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zentik::document_recovery {

// Copies a broken project file to `<root>/.zentik/recovery/broken/<timestamp>/<relativePath>` before it is
// replaced, keeping its subfolders, and returns the copy's location. When that place is taken, the copy goes
// below `<timestamp>-2`, `-3` and so on: an earlier copy is never overwritten. Throws FileError.
std::filesystem::path quarantineBrokenDocument(const std::filesystem::path& documentURL,
                                               const std::filesystem::path& rootURL,
                                               const std::string& relativePath, const std::string& timestamp);

// Keeps a project the person discarded to take another program's version of the file: `bytes` go to the
// place a broken copy of the file would take, named `<name>.discarded.zentik` (`poster.discarded.zentik`),
// never over an earlier copy. Returns the copy's location. Throws FileError.
std::filesystem::path keepDiscardedDocument(std::string_view bytes, const std::filesystem::path& rootURL,
                                            const std::string& relativePath, const std::string& timestamp);

} // namespace zentik::document_recovery
