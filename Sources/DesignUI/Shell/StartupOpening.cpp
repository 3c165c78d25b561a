/*
 * Judges from the path's name and the file system whether a start-up path can be opened or
 * recovered, and words the message for one that is gone.
 */
#include "DesignUI/Shell/StartupOpening.hpp"

#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "Platform/Paths.hpp"

#include <system_error>

namespace zentik {

namespace {

bool isProjectFilePath(const std::filesystem::path& path) {
    return isProjectFileName(path);
}

} // namespace

bool startupItemExists(const std::filesystem::path& path) {
    std::error_code error;
    // The overload with an error code does not throw; a failed look-up counts as missing.
    return std::filesystem::exists(path, error);
}

bool canAttemptStartupRecovery(const std::filesystem::path& path) {
    // Made absolute first, so a bare file name has a folder to test.
    return isProjectFilePath(path) && startupItemExists(deletingLastPathComponent(absolutePath(path)));
}

std::string startupMissingMessage(const std::filesystem::path& path) {
    if (isProjectFilePath(path)) {
        return "The last Zentik file was moved or deleted and could not be recovered automatically: " +
               path.native();
    }
    return "The last project folder was moved or deleted and could not be opened: " + path.native();
}

} // namespace zentik
