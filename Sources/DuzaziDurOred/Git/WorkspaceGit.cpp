#include "DuzaziDurOred/Git/WorkspaceGit.hpp"

#include "DuzaziDurOred/Git/GitConventions.hpp"
#include "DuzaziDurOred/Git/ZentikWorkspaceGitError.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "Platform/ProcessRunner.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>

namespace zentik::workspace_git {

namespace {

std::string_view bytesAsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool hasLine(std::string_view text, std::string_view line) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (text.substr(0, end) == line) {
            return true;
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return false;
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

// git searches upwards from the folder it runs in, and passes over a `.git` it cannot read. The service only
// ever works on the workspace's own `.git`, so git is pointed at it: a broken one then fails the repository
// test instead of sending commits to a repository further up. (GIT_CEILING_DIRECTORIES cannot do this: it is
// split at ':', which a parent folder's name may hold.)
void addressOwnRepository(ProcessRequest& request, const std::filesystem::path& root) {
    request.setVariables.emplace_back("GIT_DIR", joinedUnder(root, workspace_layout::gitFolder).native());
    request.setVariables.emplace_back("GIT_WORK_TREE", root.native());
}

// git ends a path it prints with one line feed; nothing else is dropped.
std::string printedPath(std::string output) {
    if (output.ends_with('\n')) {
        output.pop_back();
    }
    return output;
}

// The text without its last line (a folder name may hold line feeds, the hash git adds after it cannot).
std::string withoutLastLine(std::string text) {
    if (text.ends_with('\n')) {
        text.pop_back();
    }
    const std::size_t lastBreak = text.rfind('\n');
    text.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    return text;
}

// Anything named `.git` in the folder, a link included, as git's upward search meets it.
bool holdsGitEntryOnTheWayUp(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(folder / ".git", error));
}

// git passes over a `.git` it cannot use and goes on upwards. A `.git` between the folder and the top level
// git found therefore belongs to a broken repository of the workspace's own, whose files must not be
// committed to the enclosing one.
bool hasUnusableRepositoryBelow(const std::filesystem::path& folder, const std::filesystem::path& topLevel) {
    std::error_code error;
    std::filesystem::path current = std::filesystem::canonical(folder, error);
    if (error) {
        return false;
    }
    while (current != topLevel && current.has_relative_path()) {
        if (holdsGitEntryOnTheWayUp(current)) {
            return true;
        }
        current = current.parent_path();
    }
    return false;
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
                    bool captureData, const std::filesystem::path& indexFile) {
    ProcessRequest request = git_conventions::gitProcessRequest(arguments, cwd);
    addressOwnRepository(request, cwd);
    if (!indexFile.empty()) {
        request.setVariables.emplace_back("GIT_INDEX_FILE", indexFile.native());
    }
    return runGitRequest(request, captureData);
}

void runGitChecked(const std::vector<std::string>& arguments, const std::filesystem::path& cwd,
                   const std::filesystem::path& indexFile) {
    const GitRunResult result = runGit(arguments, cwd, false, indexFile);
    if (result.status != 0) {
        throw ZentikWorkspaceGitError::gitFailed(gitFailureMessage(arguments, result));
    }
}

std::filesystem::path gitFolderPath(const std::filesystem::path& root, const std::string& name) {
    const std::vector<std::string> arguments{"rev-parse", "--git-path", name};
    const GitRunResult located = runGit(arguments, root);
    if (located.status != 0) {
        throw ZentikWorkspaceGitError::gitFailed(gitFailureMessage(arguments, located));
    }
    const std::filesystem::path printed = printedPath(located.output);
    return printed.is_absolute() ? printed : root / printed;
}

bool isGitAvailable() {
    std::filesystem::path folder = homeFolder();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        folder = "/";
    }
    return runGitRequest(git_conventions::gitProcessRequest({"--version"}, folder), false).status == 0;
}

bool isUsableRepository(const std::filesystem::path& root) {
    return usableRepositoryTopLevel(root).has_value();
}

std::optional<std::filesystem::path> usableRepositoryTopLevel(const std::filesystem::path& root) {
    std::optional<UsableRepository> repository = usableRepository(root);
    if (!repository) {
        return std::nullopt;
    }
    return std::move(repository->topLevel);
}

std::optional<UsableRepository> usableRepository(const std::filesystem::path& root) {
    // git prints the top level first; `--verify -q HEAD` then adds HEAD's hash on a line of its own, or
    // fails with status 1 and prints nothing more while HEAD names no commit yet.
    const GitRunResult result = runGit({"rev-parse", "--show-toplevel", "--verify", "-q", "HEAD"}, root);
    const bool headNamesCommit = result.status == 0;
    if (!headNamesCommit && result.status != 1) {
        return std::nullopt;
    }
    std::string printed = result.output;
    if (headNamesCommit) {
        printed = withoutLastLine(std::move(printed));
    }
    std::error_code error;
    std::filesystem::path realRoot = std::filesystem::canonical(root, error);
    if (error || printed.empty() || printedPath(std::move(printed)) != realRoot.native()) {
        return std::nullopt;
    }
    return UsableRepository{std::move(realRoot), headNamesCommit};
}

void keepZentikFilesOutOfIndex(const std::filesystem::path& root) {
    const std::filesystem::path excludePath = gitFolderPath(root, "info/exclude");
    std::string text = workspace_files::readTextIfReadable(excludePath).value_or("");
    const std::size_t lengthBefore = text.size();
    for (const std::string_view pattern : workspace_layout::locallyKeptPatterns) {
        if (!hasLine(text, pattern)) {
            if (!text.empty() && !text.ends_with('\n')) {
                text += '\n';
            }
            text += pattern;
            text += '\n';
        }
    }
    if (text.size() != lengthBefore) {
        workspace_files::createFolders(excludePath.parent_path());
        writeFileAtomically(excludePath, text);
    }
}

std::string pathPrintedBy(const std::vector<std::uint8_t>& output) {
    std::string path(output.begin(), output.end());
    if (path.ends_with('\n')) {
        path.pop_back();
    }
    return path;
}

std::optional<std::filesystem::path> enclosingRepositoryRoot(const std::filesystem::path& folder) {
    // Unlike runGit, git may search above the folder here.
    const GitRunResult result =
        runGitRequest(git_conventions::gitProcessRequest({"rev-parse", "--show-toplevel"}, folder), true);
    const std::string root = result.data ? pathPrintedBy(*result.data) : std::string();
    // Inside a `.git` folder git can answer without a work tree; that is no workspace either.
    if (result.status != 0 || !root.starts_with('/') || hasUnusableRepositoryBelow(folder, root)) {
        return std::nullopt;
    }
    return std::filesystem::path(root);
}

std::filesystem::path writeLockRootForDocument(const std::filesystem::path& documentURL,
                                               const std::optional<std::filesystem::path>& knownTopLevel) {
    const std::filesystem::path folder = deletingLastPathComponent(standardizedPath(documentURL));
    std::error_code error;
    const std::filesystem::path realFolder = std::filesystem::canonical(folder, error);
    if (knownTopLevel && !error && realFolder == *knownTopLevel) {
        // git's upward search from a folder that holds a usable `.git` ends right there.
        return *knownTopLevel;
    }
    // Whatever git makes of a `.git` in the folder, the answer below is the folder: git names the folder
    // itself, fails, or names a top level elsewhere, which hasUnusableRepositoryBelow refuses. Only a link on
    // the way, which would make git's answer the folder's real path, needs git to tell the two apart.
    if (!error && realFolder == folder && holdsGitEntryOnTheWayUp(folder)) {
        return folder;
    }
    return enclosingRepositoryRoot(folder).value_or(folder);
}

bool hasGitEntry(const std::filesystem::path& root) {
    return workspace_files::entryExists(joinedUnder(root, workspace_layout::gitFolder));
}

bool hasGitManagedMarker(const std::filesystem::path& root) {
    return workspace_files::entryExists(joinedUnder(root, git_conventions::markerFile));
}

void markGitManagedWorkspace(const std::filesystem::path& root) {
    workspace_files::createFoldersInside(root, workspace_layout::zentikFolder);
    if (!hasGitManagedMarker(root)) {
        workspace_files::writeFileInside(root, git_conventions::markerFile, git_conventions::markerText);
    }
}

bool hasPendingGitStart(const std::filesystem::path& root) {
    return workspace_files::entryExists(joinedUnder(root, git_conventions::pendingStartFile));
}

void markGitStartPending(const std::filesystem::path& root) {
    workspace_files::createFoldersInside(root, workspace_layout::zentikFolder);
    if (!hasPendingGitStart(root)) {
        workspace_files::writeFileInside(root, git_conventions::pendingStartFile,
                                         git_conventions::pendingStartText);
    }
}

void clearGitStartPending(const std::filesystem::path& root) {
    const std::filesystem::path marker = joinedUnder(root, git_conventions::pendingStartFile);
    std::error_code error;
    std::filesystem::remove(marker, error);
    if (error) {
        throw FileError(FileErrorKind::writeFailed, marker, error.message());
    }
}

std::filesystem::path moveGitAside(const std::filesystem::path& root, const std::string& timestamp) {
    const std::filesystem::path backups = joinedUnder(root, workspace_layout::gitBackupsFolder);
    workspace_files::createFoldersInside(root, workspace_layout::gitBackupsFolder);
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
