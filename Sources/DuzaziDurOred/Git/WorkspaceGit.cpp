#include "DuzaziDurOred/Git/WorkspaceGit.hpp"

#include "DuzaziDurOred/Git/GitConventions.hpp"
#include "DuzaziDurOred/Git/ZentikWorkspaceGitError.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "Platform/ProcessRunner.hpp"
#include "Platform/Text.hpp"

#include <cerrno>
#include <string_view>
#include <system_error>

namespace zentik::workspace_git {

namespace {

std::string_view bytesAsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string utf8TextOrEmpty(std::string_view bytes) {
    return isValidUTF8(bytes) ? std::string(bytes) : std::string();
}

std::string joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        if (!text.empty()) {
            text += ' ';
        }
        text += argument;
    }
    return text;
}

[[noreturn]] void failMove(const std::filesystem::path& path, const std::error_code& error) {
    throw FileError(FileErrorKind::writeFailed, path, error.message());
}

// Copies the whole entry, links as links, then removes the original.
void copyThenRemove(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::copy(
        from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
        error);
    if (error) {
        failMove(to, error);
    }
    std::filesystem::remove_all(from, error);
    if (error) {
        failMove(from, error);
    }
}

// git searches upwards from the folder it runs in. The service only ever works on the workspace's own `.git`,
// so a broken one must neither pass the repository test nor send commits to a repository further up. The
// ceiling is the real parent: git resolves it, so a lexical parent of a linked root would not stop the
// search.
void stopRepositorySearchAbove(ProcessRequest& request, const std::filesystem::path& cwd) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(cwd, error);
    if (!error) {
        request.setVariables.emplace_back("GIT_CEILING_DIRECTORIES", real.parent_path().native());
    }
}

} // namespace

GitRunResult runGitRequest(const ProcessRequest& request, bool captureData) {
    GitRunResult result;
    try {
        ProcessResult process = runProcess(request);
        result.status = process.status;
        result.output = utf8TextOrEmpty(bytesAsText(process.standardOutput));
        result.errorOutput = utf8TextOrEmpty(bytesAsText(process.standardError));
        if (captureData) {
            result.data = std::move(process.standardOutput);
        }
    } catch (const ProcessError& error) {
        result.status = 1;
        result.output = error.what();
    }
    return result;
}

std::string gitFailureMessage(const std::vector<std::string>& arguments, const GitRunResult& result) {
    std::string message = result.output + result.errorOutput;
    if (message.empty()) {
        message = "git " + joined(arguments) + " failed.";
    }
    return message;
}

GitRunResult runGit(const std::vector<std::string>& arguments, const std::filesystem::path& cwd,
                    bool captureData) {
    ProcessRequest request = git_conventions::gitProcessRequest(arguments, cwd);
    stopRepositorySearchAbove(request, cwd);
    return runGitRequest(request, captureData);
}

void runGitChecked(const std::vector<std::string>& arguments, const std::filesystem::path& cwd) {
    const GitRunResult result = runGit(arguments, cwd);
    if (result.status != 0) {
        throw ZentikWorkspaceGitError::gitFailed(gitFailureMessage(arguments, result));
    }
}

bool isGitAvailable() {
    std::filesystem::path folder = homeFolder();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        folder = "/";
    }
    return runGit({"--version"}, folder).status == 0;
}

bool isUsableRepository(const std::filesystem::path& root) {
    return runGit({"rev-parse", "--is-inside-work-tree"}, root).status == 0;
}

bool hasGitEntry(const std::filesystem::path& root) {
    return workspace_files::entryExists(joinedUnder(root, workspace_layout::gitFolder));
}

bool hasGitManagedMarker(const std::filesystem::path& root) {
    return workspace_files::entryExists(joinedUnder(root, git_conventions::markerFile));
}

void markGitManagedWorkspace(const std::filesystem::path& root) {
    workspace_files::createFolders(joinedUnder(root, workspace_layout::zentikFolder));
    if (!hasGitManagedMarker(root)) {
        writeFileAtomically(joinedUnder(root, git_conventions::markerFile), git_conventions::markerText);
    }
}

std::filesystem::path moveGitAside(const std::filesystem::path& root, const std::string& timestamp) {
    const std::filesystem::path backups = joinedUnder(root, workspace_layout::gitBackupsFolder);
    workspace_files::createFolders(backups);
    const std::filesystem::path from = joinedUnder(root, workspace_layout::gitFolder);
    const std::filesystem::path to = workspace_files::freeTimestampedPlace(backups, timestamp);
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error == std::errc::cross_device_link) {
        copyThenRemove(from, to);
    } else if (error) {
        failMove(from, error);
    }
    return to;
}

} // namespace zentik::workspace_git
