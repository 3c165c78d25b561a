#include "ZentikCLI/RepositorySetup.hpp"

#include "ZentikCLI/CLIError.hpp"

namespace zentik::ZentikCLI {

GitWorkspace openOrCreateRepository(const std::filesystem::path& folder) {
    try {
        return GitWorkspace::open(folder);
    } catch (const CLIError&) {
        GitWorkspace::runGitChecked({"init"}, folder);
        return GitWorkspace::open(folder);
    }
}

} // namespace zentik::ZentikCLI
