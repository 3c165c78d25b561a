#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zentik {

// The folder of a new plain or brand workspace, just created.
struct NewProjectFolder {
    std::string name;          // the checked, trimmed project name: the folder's name
    std::filesystem::path url; // standardized
};

// Checks the name (checkedProjectName), then creates `<standardized parent>/<name>` with any missing folders
// above it. Throws destinationExists when anything is at that path already, a dangling link included, and
// then touches nothing; a file-system failure is thrown as FileError.
NewProjectFolder createNewProjectFolder(std::string_view name, const std::filesystem::path& parentURL);

} // namespace zentik
