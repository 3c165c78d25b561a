/*
 * Looks for a repository holding the folder before running init, so a folder already inside one
 * does not get a nested repository.
 */
#include "ZentikCLI/RepositorySetup.hpp"

#include <optional>
#include <utility>

namespace zentik::cli {

GitWorkspace openOrCreateRepository(const std::filesystem::path& folder) {
    GitWorkspace::ensureGitAvailable();
    if (std::optional<GitWorkspace> found = GitWorkspace::find(folder)) {
        return std::move(*found);
    }
    GitWorkspace::runGitChecked({"init"}, folder);
    return GitWorkspace::open(folder);
}

} // namespace zentik::cli
