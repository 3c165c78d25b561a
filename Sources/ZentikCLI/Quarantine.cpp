#include "ZentikCLI/Quarantine.hpp"

#include "DuzaziDurOred/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/WorkspaceLayout.hpp"
#include "Platform/Paths.hpp"

#include <string>
#include <system_error>

namespace zentik::ZentikCLI {

namespace {

// A second recovery within the same second must not fail on (or replace) the first one's copy.
std::filesystem::path freeDestination(const std::filesystem::path& brokenFolder, const std::string& timestamp,
                                      const std::string& relative) {
    std::filesystem::path destination = joinedUnder(joinedUnder(brokenFolder, timestamp), relative);
    std::error_code ignored; // a place that cannot be examined is tried, and the copy reports its error
    for (int suffix = 2; std::filesystem::exists(std::filesystem::symlink_status(destination, ignored));
         ++suffix) {
        destination =
            joinedUnder(joinedUnder(brokenFolder, timestamp + "-" + std::to_string(suffix)), relative);
    }
    return destination;
}

} // namespace

std::filesystem::path quarantine(const std::filesystem::path& fileURL, const GitWorkspace& git,
                                 const Clock& clock) {
    const std::string relative = git.relativePath(fileURL);
    const std::filesystem::path destination =
        freeDestination(joinedUnder(git.rootURL, workspace_layout::brokenDocumentsFolder),
                        folderTimestampText(clock.now()), relative);
    workspace_files::createFolders(destination.parent_path());
    workspace_files::copyFileToNewPath(fileURL, destination);
    return destination;
}

} // namespace zentik::ZentikCLI
