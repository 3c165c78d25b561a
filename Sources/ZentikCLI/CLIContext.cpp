/*
 * Sends handler output to the supplied stream and makes typed paths absolute; an absolute path
 * works even when the current folder is unknown, because it returns before that check.
 */
#include "ZentikCLI/CLIContext.hpp"

#include "Platform/Paths.hpp"
#include "ZentikCLI/CLIError.hpp"

namespace zentik::cli {

void CLIContext::print(std::string_view text) const {
    standardOutput << text << '\n';
}

std::filesystem::path CLIContext::resolvedPath(const std::string& typed) const {
    const std::filesystem::path path(typed);
    if (path.is_absolute()) {
        return standardizedPath(path);
    }
    if (currentFolder.empty()) {
        throw CLIError::currentFolderUnknown(typed);
    }
    return standardizedPath(currentFolder / path);
}

} // namespace zentik::cli
