#include "DuzaziDurOred/Guidance/AgentGuidanceUpdate.hpp"

#include "DuzaziDurOred/Guidance/AgentGuidanceFiles.hpp"
#include "DuzaziDurOred/Guidance/AgentGuidanceMerge.hpp"
#include "DuzaziDurOred/Guidance/AgentGuidanceVersion.hpp"
#include "DuzaziDurOred/Guidance/AgentToolFiles.hpp"
#include "DuzaziDurOred/Workspace/ProjectSlug.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceDocumentFinder.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"

#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace zentik::agent_guidance {

namespace {

// The current guidance for the workspace, named after its folder and the document it shows.
std::vector<AgentGuidanceFile> currentGuidanceFiles(const ZentikWorkspace& workspace,
                                                    const FolderLister& lister) {
    return agentGuidanceFiles(lastPathComponent(workspace.rootURL),
                              guidanceDocumentFileName(workspace, lister), workspace.rootURL);
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Refuses, with a FileError and before anything is written, a file that cannot be written in place: a
// symbolic link, or a link or non-folder on the way to it.
void checkWritablePlaces(const std::filesystem::path& root, const std::vector<std::string>& relativePaths) {
    for (const std::string& relative : relativePaths) {
        workspace_files::checkedPlaceInside(root, relative);
    }
}

// The refusal applying would meet, so the offer can say why instead of offering what always fails.
std::optional<std::string> refusalOfApplying(const std::filesystem::path& root,
                                             const std::vector<std::string>& relativePaths) {
    try {
        checkWritablePlaces(root, relativePaths);
    } catch (const FileError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

} // namespace

std::string guidanceDocumentFileName(const ZentikWorkspace& workspace, const FolderLister& lister) {
    if (workspace.activeDocumentURL) {
        return lastPathComponent(*workspace.activeDocumentURL);
    }
    if (std::optional<std::filesystem::path> first = firstZentikDocument(lister, workspace.rootURL)) {
        return lastPathComponent(*first);
    }
    return workspace_layout::projectFileName(projectSlug(lastPathComponent(workspace.rootURL)));
}

std::optional<ZentikAgentGuidanceUpdate> pendingAgentGuidanceUpdate(const ZentikWorkspace& workspace) {
    std::optional<std::int64_t> lowestVersion;
    std::vector<std::string> outdated;
    // Only the versions matter here: the files' current texts are made when an update writes them.
    for (const std::filesystem::path& url : agentGuidanceFileURLs(workspace.rootURL)) {
        const std::optional<std::int64_t> version = guidanceVersion(workspace_files::readTextIfReadable(url));
        if (version == agentGuidanceVersion) {
            continue;
        }
        outdated.push_back(workspaceRelativePath(url, workspace.rootURL));
        if (version && (!lowestVersion || *version < *lowestVersion)) {
            lowestVersion = version;
        }
    }
    if (outdated.empty()) {
        return std::nullopt;
    }
    std::sort(outdated.begin(), outdated.end());
    std::optional<std::string> refusal = refusalOfApplying(workspace.rootURL, outdated);
    return ZentikAgentGuidanceUpdate{lowestVersion, agentGuidanceVersion, std::move(outdated), std::nullopt,
                                     std::move(refusal)};
}

ZentikAgentGuidanceUpdate applyAgentGuidanceUpdate(const ZentikWorkspace& workspace,
                                                   const FolderLister& lister, const Clock& clock) {
    const std::vector<AgentGuidanceFile> files = currentGuidanceFiles(workspace, lister);
    ZentikAgentGuidanceUpdate update = pendingAgentGuidanceUpdate(workspace).value_or(
        ZentikAgentGuidanceUpdate{agentGuidanceVersion, agentGuidanceVersion, {}, std::nullopt});
    if (update.files.empty()) {
        return update;
    }

    const std::filesystem::path& root = workspace.rootURL;
    // Refused before the backup folder is made or any file is rewritten.
    checkWritablePlaces(root, update.files);
    // Two updates within one second get `<timestamp>-2` and so on.
    const std::filesystem::path backupFolder = workspace_files::freeTimestampedPlace(
        joinedUnder(root, workspace_layout::guidanceBackupsFolder), folderTimestampText(clock.now()));
    const std::string backupRelative = workspaceRelativePath(backupFolder, root);
    workspace_files::createFoldersInside(root, backupRelative);

    for (const AgentGuidanceFile& file : files) {
        const std::string relative = workspaceRelativePath(file.url, root);
        if (!contains(update.files, relative)) {
            continue;
        }
        // A linked guidance file is refused before its target is read or copied.
        workspace_files::checkedPlaceInside(root, relative);
        const std::string oldContent = workspace_files::readTextIfReadable(file.url).value_or("");
        if (workspace_files::entryExists(file.url)) {
            const std::filesystem::path backup = joinedUnder(backupFolder, relative);
            workspace_files::createFoldersInside(root, joinedUnder(backupRelative, relative).parent_path());
            workspace_files::copyFileToNewPath(file.url, backup);
        }
        workspace_files::writeFileInside(root, relative,
                                         mergedGuidanceContent(file.body, oldContent, relative));
    }

    writeAgentToolFiles(workspace.rootURL);
    update.backupURL = backupFolder;
    return update;
}

} // namespace zentik::agent_guidance
