#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace zentik {

// The folder of a new plain or brand workspace, just created.
struct NewProjectFolder {
    std::string name;                  // the checked, trimmed project name: the folder's name
    std::filesystem::path url;         // standardized
    std::filesystem::path createdFrom; // the outermost folder this creation made: `url` or a missing parent
};

// Checks the name (checkedProjectName), then creates `<standardized parent>/<name>` with any missing folders
// above it. Throws destinationExists when anything is at that path already, a dangling link included, and
// then touches nothing; a file-system failure is thrown as FileError.
NewProjectFolder createNewProjectFolder(std::string_view name, const std::filesystem::path& parentURL);

// Fills the new folder with `fill`; when that fails, removes every folder the creation made, with what was
// written there, before the failure passes on, so that a retry does not find the name taken.
template <typename Fill>
auto fillNewProjectFolder(const NewProjectFolder& folder, Fill&& fill) -> decltype(fill()) {
    try {
        return fill();
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(folder.createdFrom, ignored);
        throw;
    }
}

} // namespace zentik
