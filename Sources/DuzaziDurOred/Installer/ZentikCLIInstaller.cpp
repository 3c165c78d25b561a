#include "DuzaziDurOred/Installer/ZentikCLIInstaller.hpp"

#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "Platform/ProcessRunner.hpp"
#include "Platform/Text.hpp"

#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

namespace zentik {

namespace {

constexpr const char* toolName = "zentik";
constexpr const char* missingMessage =
    "Install the Zentik CLI so agents can use `./.zentik/tools/zentik` safely.";
constexpr const char* sourceNotFoundMessage =
    "Could not find or build the Zentik CLI. Build the `zentik` product "
    "first, or set ZENTIK_CLI to the official executable.";
constexpr const char* undecodableBuildOutput = "The development build of the Zentik CLI failed.";
// The tool is a few megabytes; the cap only keeps a wrong file from being read whole.
constexpr std::size_t largestTool = std::size_t{1} << 30;

// Decided by the permission bits, not access(X_OK), which grants root everything.
bool isExecutableFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        return false;
    }
    using std::filesystem::perms;
    return (status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) !=
           perms::none;
}

std::string text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::optional<std::filesystem::path> firstExecutable(const std::vector<std::filesystem::path>& candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        if (!candidate.empty() && isExecutableFile(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// The settings' home when they name one, else the current one.
std::filesystem::path installTarget(const ZentikCLIInstallerSettings& settings) {
    return ZentikCLIInstaller::installURL(settings.homeFolder.empty() ? homeFolder() : settings.homeFolder);
}

} // namespace

ZentikCLIInstaller::ZentikCLIInstaller() : ZentikCLIInstaller(ZentikCLIInstallerSettings::builtIn()) {}

ZentikCLIInstaller::ZentikCLIInstaller(ZentikCLIInstallerSettings settings)
    : settings_(std::move(settings)) {}

std::filesystem::path ZentikCLIInstaller::installURL(const std::filesystem::path& home) {
    return home / ".local" / "bin" / toolName;
}

ZentikCLIStatus ZentikCLIInstaller::status() const {
    const std::filesystem::path target = installTarget(settings_);
    if (isExecutableFile(target)) {
        return {ZentikCLIStatus::State::installed, target, target, std::nullopt};
    }
    // The install location's own path means the shell saw the file that just failed the test above.
    const std::optional<std::string> found = executableOnPATH(toolName);
    if (found && *found != target.native() && isExecutableFile(*found)) {
        return {ZentikCLIStatus::State::installed, absolutePath(*found), target, std::nullopt};
    }
    return {ZentikCLIStatus::State::missing, std::nullopt, target, std::string(missingMessage)};
}

ZentikCLIStatus ZentikCLIInstaller::installForCurrentUser() const {
    const std::filesystem::path source = locateInstallableCLI();
    const std::filesystem::path target = installTarget(settings_);
    try {
        workspace_files::createFolders(target.parent_path());
        // Read whole and renamed into place with its final mode: the old tool stays usable (even running)
        // until the rename, a failed copy leaves it untouched, and a source that is the installed tool itself
        // is simply rewritten with its own bytes.
        const std::vector<std::uint8_t> bytes = readFileBytes(source, largestTool);
        writeFileAtomically(target, bytes, 0755);
    } catch (const FileError& error) {
        throw ZentikCLIInstallError::installFailed("Could not install Zentik CLI at " + target.native() +
                                                   ": " + error.what());
    }
    return {ZentikCLIStatus::State::installed, target, target, std::nullopt};
}

std::filesystem::path ZentikCLIInstaller::locateInstallableCLI() const {
    std::vector<std::filesystem::path> candidates;
    if (const char* variable = std::getenv("ZENTIK_CLI"); variable != nullptr && *variable != '\0') {
        candidates.emplace_back(variable);
    }
    if (!settings_.programFolder.empty()) {
        candidates.push_back(settings_.programFolder / toolName);
        candidates.push_back(settings_.programFolder / ".." / "libexec" / toolName / toolName);
    }
    candidates.push_back(settings_.developmentProduct);
    if (std::optional<std::filesystem::path> found = firstExecutable(candidates)) {
        return *found;
    }
    // The login shell starts only when nothing closer qualifies.
    if (const std::optional<std::string> onPath = executableOnPATH(toolName);
        onPath && isExecutableFile(*onPath)) {
        return *onPath;
    }

    buildDevelopmentCLIIfPossible(settings_.sourceTreeRoot);
    if (!settings_.developmentProduct.empty() && isExecutableFile(settings_.developmentProduct)) {
        return settings_.developmentProduct;
    }
    throw ZentikCLIInstallError::sourceNotFound(sourceNotFoundMessage);
}

std::optional<std::string> ZentikCLIInstaller::executableOnPATH(std::string_view name) {
    ProcessRequest request;
    request.program = "/usr/bin/env";
    request.arguments = {"bash", "-lc", "command -v " + std::string(name)};
    // Login scripts may write any amount there; nothing reads it.
    request.standardError = StandardErrorHandling::discard;
    ProcessResult result;
    try {
        result = runProcess(request);
    } catch (const ProcessError&) {
        return std::nullopt;
    }
    if (result.status != 0) {
        return std::nullopt;
    }
    const std::string output = text(result.standardOutput);
    if (!isValidUTF8(output)) {
        return std::nullopt;
    }
    std::string path = trimmed(output);
    if (path.empty()) {
        return std::nullopt;
    }
    return path;
}

void ZentikCLIInstaller::buildDevelopmentCLIIfPossible(const std::filesystem::path& sourceTreeRoot) const {
    std::error_code error;
    if (sourceTreeRoot.empty() || !std::filesystem::is_regular_file(
                                      std::filesystem::status(sourceTreeRoot / "CMakeLists.txt", error))) {
        return;
    }
    ProcessRequest request;
    request.program = settings_.buildTool;
    request.arguments = {"--build", settings_.buildFolder.native(), "--target", toolName};
    const ProcessResult result = runProcess(request);
    if (result.status == 0) {
        return;
    }
    // The build tool's diagnostics go to standard output; whatever it wrote to standard error follows.
    std::string output = text(result.standardOutput) + text(result.standardError);
    throw ZentikCLIInstallError::installFailed(isValidUTF8(output) ? std::move(output)
                                                                   : undecodableBuildOutput);
}

} // namespace zentik
