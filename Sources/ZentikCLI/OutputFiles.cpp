/*
 * Decides whether a path may receive a command's output, and throws before anything is written
 * when it may not. The checks run from links, through the workspace's own rule, to Git's index,
 * which is asked last and only for an existing file named as a project.
 */
#include "ZentikCLI/OutputFiles.hpp"

#include "DuzaziDurOred/Git/LinkedFolderRule.hpp"
#include "DuzaziDurOred/Workspace/OutputFileError.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/GitWorkspace.hpp"

#include <optional>

namespace zentik::cli {

namespace {

namespace fs = std::filesystem;

// Whether the repository holding the file (when git finds one) has it in its index.
bool isTrackedByGit(const fs::path& file) {
    const std::optional<GitWorkspace> repository = GitWorkspace::find(file.parent_path());
    if (!repository) {
        return false;
    }
    // Git's ls-files also exits with 0 for a path it doesn't track, so the listing must be
    // non-empty as well. The "--" keeps a path that starts with a dash from being read as an
    // option.
    const workspace_git::GitRunResult listed = GitWorkspace::runGit(
        {"ls-files", "-z", "--", repository->relativePath(realLocation(file))}, repository->rootURL, true);
    return listed.status == 0 && listed.data && !listed.data->empty();
}

void refuseLinkedFolderLeavingItsRepository(const fs::path& output) {
    if (const std::optional<LeavingLink> leaving = workspace_git::linkedFolderLeavingItsRepository(
            deletingLastPathComponent(output), realLocation(output))) {
        throw CLIError::linkLeavesWorkspace(absolutePathText(leaving->link), leaving->target.native(),
                                            absolutePathText(leaving->workspace));
    }
}

} // namespace

void requireFileName(std::string_view typedPath, const fs::path& output) {
    // The typed text is examined because resolving can drop the ending: "out/" has an empty
    // filename and "out/." has ".", and both are refused.
    const fs::path name = fs::path(typedPath).filename();
    if (name.empty() || name == "." || name == "..") {
        throw OutputFileError::isFolder(output);
    }
}

fs::path writableOutputPlace(const fs::path& output, const fs::path& document, OutputUse use) {
    refuseOutputLink(output);
    refuseLinkedFolderLeavingItsRepository(output);
    zentik::writableOutputFile(output, document, use);
    // The order matters for cost: the name and existence tests short-circuit, so git runs only
    // when a project file would be replaced.
    if (isProjectFileName(output) && fs::exists(output) && isTrackedByGit(output)) {
        throw CLIError::outputIsTrackedProjectFile(output.native());
    }
    return output;
}

} // namespace zentik::cli
