/*
 * Checks whether a project file can still be read, laid out and turned into render commands, and
 * if not, restores it from Git history. The commits that touched the path are tried from newest to
 * oldest with the same test the file on disk has to pass. The first one that passes is written
 * back after any existing file has been copied aside, and the result is committed if it differs
 * from HEAD. The order copy, write, commit matters: a failed copy throws before the file is
 * overwritten.
 */
#include "DuzaziDurOred/Git/DocumentRecovery.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DesignLayout/PageViewport.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DuzaziDurOred/Git/DocumentQuarantine.hpp"
#include "DuzaziDurOred/Git/GitConventions.hpp"
#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "Platform/Error.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace zentik::document_recovery {

namespace {

constexpr std::size_t kShortCommitLength = 7;

// The view borrows the vector's memory, so the vector must outlive it and stay unchanged while the
// view is used.
std::string_view bytesAsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The commits of `rev-list` output, newest first; empty lines dropped, nothing else trimmed.
std::vector<std::string> listedCommits(std::string_view output) {
    std::vector<std::string> commits;
    while (!output.empty()) {
        // Without a newline find gives npos, which min turns into the remaining length, so a last
        // line with no line end is still taken.
        const std::size_t end = std::min(output.find('\n'), output.size());
        if (end > 0) {
            commits.emplace_back(output.substr(0, end));
        }
        // For `ab\ncd` the first pass removes 3 characters and leaves `cd`; the second finds end 2
        // and removes 2 rather than 3, since removing more than the view holds is undefined.
        output.remove_prefix(std::min(end + 1, output.size()));
    }
    return commits;
}

} // namespace

bool isRenderable(const DesignDocument& document) {
    try {
        // The tree is checked before layout walks it. Only Error means "not renderable"; any other
        // exception, such as running out of memory, passes through to the caller.
        document.validateTreeIntegrity();
        const ResolvedLayout layout = LayoutEngine{}.layout(document, inferredRecoveryViewport(document));
        (void)RenderCommandBuilder{}.buildCommands(document, layout);
        return true;
    } catch (const Error&) {
        return false;
    }
}

std::optional<CommittedVersion>
newestSoundVersion(const RepositoryGitRunner& runGit, const std::string& relativePath,
                   const std::function<bool(std::span<const std::uint8_t> bytes)>& isSound) {
    const workspace_git::GitRunResult history = runGit({"rev-list", "HEAD", "--", relativePath}, false);
    if (history.status != 0) {
        return std::nullopt;
    }
    for (std::string& commit : listedCommits(history.output)) {
        // Git reads the path after the colon from the top of the repository, but the `rev-list`
        // path from the working folder, so the two name the same file only when the runner works
        // at the top level.
        workspace_git::GitRunResult shown = runGit({"show", commit + ":" + relativePath}, true);
        // A commit that deleted the file is also listed in its history, yet `show` fails for it;
        // the search then goes on to the next older commit.
        if (shown.status != 0 || !shown.data || shown.data->empty() || !isSound(*shown.data)) {
            continue;
        }
        return CommittedVersion{std::move(commit), std::move(*shown.data)};
    }
    return std::nullopt;
}

bool holdsNoCheckpoint(const RepositoryGitRunner& runGit) {
    const workspace_git::GitRunResult newest = runGit({"rev-list", "-n", "1", "--all"}, false);
    // `--all` covers every ref, so a commit on another branch counts even when the current branch
    // has none. The status is tested too, because a failed command can also leave the output
    // blank.
    return newest.status == 0 && isBlank(newest.output);
}

std::string shortCommit(const std::string& commit, const std::filesystem::path& rootURL) {
    const workspace_git::GitRunResult result =
        workspace_git::runGit({"rev-parse", "--short", commit}, rootURL);
    std::string shortened = trimmed(result.output);
    if (result.status == 0 && !shortened.empty()) {
        return shortened;
    }
    return commit.substr(0, kShortCommitLength);
}

std::optional<std::string> commitRecoveryIfNeeded(const std::filesystem::path& rootURL,
                                                  const std::string& relativePath) {
    workspace_git::runGitChecked({"add", "--", relativePath}, rootURL);
    // The raw bytes: git may print a file name that is not UTF-8, which must still count as a change.
    const workspace_git::GitRunResult status =
        workspace_git::runGit({"status", "--porcelain", "--", relativePath}, rootURL, true);
    // Blank means the staged file equals HEAD's: if only the working copy was broken and HEAD's
    // version was put back, there is nothing to commit. An older version put back shows up as a
    // change.
    if (!status.data || isBlank(bytesAsText(*status.data))) {
        return std::nullopt;
    }
    workspace_git::runGitChecked(git_conventions::commitArguments(git_conventions::recoveryMessage), rootURL);
    // Asked only after the commit, when HEAD names the new checkpoint.
    return trimmed(workspace_git::runGit({"rev-parse", "--short", "HEAD"}, rootURL).output);
}

bool isSoundProjectFile(const std::filesystem::path& documentURL) {
    try {
        return isRenderable(ZentikProjectCodec{}.read(documentURL).document);
    } catch (const Error&) {
        return false;
    }
}

namespace {

// Applies the test of isSoundProjectFile to bytes from a commit, so a restored version meets the
// same standard as a file on disk.
bool isSoundProjectVersion(std::span<const std::uint8_t> bytes) {
    try {
        return isRenderable(ZentikProjectCodec{}.decode(bytes).document);
    } catch (const Error&) {
        return false;
    }
}

std::optional<ZentikDocumentRecovery> recoverDocumentFromGit(const std::filesystem::path& documentURL,
                                                             const std::filesystem::path& rootURL,
                                                             const Clock& clock) {
    // A usable repository also proves git is there.
    if (!workspace_git::hasGitEntry(rootURL) || !workspace_git::isUsableRepository(rootURL)) {
        return std::nullopt;
    }
    const std::string relative = workspaceRelativePath(documentURL, rootURL);
    const std::optional<CommittedVersion> chosen = newestSoundVersion(
        [&rootURL](const std::vector<std::string>& arguments, bool captureData) {
            return workspace_git::runGit(arguments, rootURL, captureData);
        },
        relative, isSoundProjectVersion);
    if (!chosen) {
        return std::nullopt;
    }
    // A deleted document has nothing to copy aside and goes straight to being restored.
    if (workspace_files::entryExists(documentURL)) {
        quarantineBrokenDocument(documentURL, rootURL, relative, folderTimestampText(clock.now()));
    }
    workspace_files::writeFileInside(rootURL, relative, bytesAsText(chosen->bytes));
    std::optional<std::string> recoveryCommit = commitRecoveryIfNeeded(rootURL, relative);
    std::string recoveredCommit = shortCommit(chosen->commit, rootURL);
    std::string message =
        ZentikDocumentRecovery::messageFor(lastPathComponent(documentURL), recoveredCommit, recoveryCommit);
    // The hashes are moved only now because the message above is built from both: the commit the
    // version came from and the new checkpoint, if one was made.
    return ZentikDocumentRecovery(documentURL, std::move(recoveredCommit), std::move(recoveryCommit),
                                  std::move(message));
}

} // namespace

std::optional<ZentikDocumentRecovery> recoverDocumentIfBroken(const std::filesystem::path& documentURL,
                                                              const std::filesystem::path& rootURL,
                                                              const Clock& clock) {
    // A sound file costs no git process at all.
    if (workspace_files::entryExists(documentURL) && isSoundProjectFile(documentURL)) {
        return std::nullopt;
    }
    return recoverDocumentFromGit(documentURL, rootURL, clock);
}

} // namespace zentik::document_recovery
