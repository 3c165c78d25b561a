/*
 * Fills the settings from two sources: the running program's own link, read at each call, and
 * paths compiled in as macros. The build tool and home folder keep their defaults.
 */
#include "DuzaziDurOred/Installer/ZentikCLIInstallerSettings.hpp"

#include <system_error>

// The build defines these for this file alone (cmake/DuzaziDurOredScripts.cmake).
#if !defined(ZENTIK_SOURCE_ROOT) || !defined(ZENTIK_BUILD_ROOT) || !defined(ZENTIK_DEVELOPMENT_CLI)
#error "The CLI installer needs ZENTIK_SOURCE_ROOT, ZENTIK_BUILD_ROOT and ZENTIK_DEVELOPMENT_CLI."
#endif

namespace zentik {

namespace {

std::filesystem::path runningProgramFolder() {
    std::error_code error;
    // Passing an error_code turns an unreadable link into an empty path instead of an exception,
    // and the installer then skips both places beside the program.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

} // namespace

ZentikCLIInstallerSettings ZentikCLIInstallerSettings::builtIn() {
    ZentikCLIInstallerSettings settings;
    settings.programFolder = runningProgramFolder();
    settings.sourceTreeRoot = ZENTIK_SOURCE_ROOT;
    settings.buildFolder = ZENTIK_BUILD_ROOT;
    settings.developmentProduct = ZENTIK_DEVELOPMENT_CLI;
    return settings;
}

} // namespace zentik
