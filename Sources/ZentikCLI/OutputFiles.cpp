#include "ZentikCLI/OutputFiles.hpp"

#include "DuzaziDurOred/Git/LinkedFolderRule.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/ZentikFileCollection.hpp"

#include <optional>
#include <system_error>

namespace zentik::cli {

namespace {

namespace fs = std::filesystem;

bool isSameFile(const fs::path& first, const fs::path& second) {
    std::error_code failure;
    return first == second || fs::equivalent(first, second, failure);
}

// Whether the repository holding the file (when git finds one) has it in its index.
bool isTrackedByGit(const fs::path& file) {
    const std::optional<GitWorkspace> repository = GitWorkspace::find(file.parent_path());
    if (!repository) {
        return false;
    }
    const workspace_git::GitRunResult listed = GitWorkspace::runGit(
        {"ls-files", "-z", "--", repository->relativePath(realLocation(file))}, repository->rootURL, true);
    return listed.status == 0 && listed.data && !listed.data->empty();
}

// The rule for a document's folders holds for an output's: a linked folder inside a repository on the way
// may lead only inside that repository.
void refuseLinkedFolderLeavingItsRepository(const fs::path& output) {
    if (const std::optional<LeavingLink> leaving = workspace_git::linkedFolderLeavingItsRepository(
            deletingLastPathComponent(output), realLocation(output))) {
        throw CLIError::linkLeavesWorkspace(absolutePathText(leaving->link), leaving->target.native(),
                                            absolutePathText(leaving->workspace));
    }
}

} // namespace

void requireFileName(std::string_view typedPath, const fs::path& output) {
    const fs::path name = fs::path(typedPath).filename();
    if (name.empty() || name == "." || name == "..") {
        throw CLIError::outputIsFolder(output.native());
    }
}

void refuseOutputLink(const fs::path& output) {
    std::error_code failure;
    if (fs::is_symlink(fs::symlink_status(output, failure))) {
        throw CLIError::outputIsLink(output.native(), fs::read_symlink(output, failure).native());
    }
}

fs::path writableOutputFile(const fs::path& output, const fs::path& document, OutputUse use) {
    refuseOutputLink(output);
    refuseLinkedFolderLeavingItsRepository(output);
    std::error_code failure;
    const fs::file_status status = fs::symlink_status(output, failure);
    if (!fs::exists(status)) {
        return output;
    }
    if (fs::is_directory(status)) {
        throw CLIError::outputIsFolder(output.native());
    }
    if (!fs::is_regular_file(status)) {
        throw CLIError::outputNotRegularFile(output.native());
    }
    if (isSameFile(output, document)) {
        throw CLIError::outputIsDocument(output.native());
    }
    if (use == OutputUse::image && hasZentikExtension(output)) {
        throw CLIError::outputIsProjectFile(output.native());
    }
    // A candidate may replace an earlier candidate, never a project that has checkpoints.
    if (hasZentikExtension(output) && isTrackedByGit(output)) {
        throw CLIError::outputIsTrackedProjectFile(output.native());
    }
    return output;
}

} // namespace zentik::cli
