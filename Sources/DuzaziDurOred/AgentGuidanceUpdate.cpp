/*
 * Finds the generated guidance files of a workspace that do not carry the current version, and
 * rewrites them on request. Both methods build the expected files with the same helper and
 * identify them by path relative to the workspace root, which is how the apply step matches its
 * files against the pending list. Each existing file is copied to a time-stamped backup folder
 * before it is replaced, and the new text is merged with the old content.
 */
#include "DuzaziDurOred/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/WorkspaceLayout.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

#include <algorithm>

namespace zentik {

namespace {

// The current guidance for the workspace, named after its folder and the document it shows.
std::vector<AgentGuidanceFile> currentGuidanceFiles(const ZentikWorkspaceService& service,
                                                    const ZentikWorkspace& workspace) {
    return ZentikWorkspaceService::agentGuidanceFiles(
        lastPathComponent(workspace.rootURL), service.guidanceDocumentFileName(workspace), workspace.rootURL);
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

// Prefers the active document, then the first one found in the folder. With neither, it falls back
// to the name derived from the folder's slug, so the guidance always has a file to refer to.
std::string ZentikWorkspaceService::guidanceDocumentFileName(const ZentikWorkspace& workspace) const {
    if (workspace.activeDocumentURL) {
        return lastPathComponent(*workspace.activeDocumentURL);
    }
    if (std::optional<std::filesystem::path> first = firstZentikDocument(workspace.rootURL)) {
        return lastPathComponent(*first);
    }
    return workspace_layout::projectFileName(slug(lastPathComponent(workspace.rootURL)));
}

std::optional<ZentikAgentGuidanceUpdate>
ZentikWorkspaceService::pendingAgentGuidanceUpdate(const ZentikWorkspace& workspace) const {
    std::optional<std::int64_t> lowestVersion;
    std::vector<std::string> outdated;
    for (const AgentGuidanceFile& file : currentGuidanceFiles(*this, workspace)) {
        const std::optional<std::int64_t> version =
            guidanceVersion(workspace_files::readTextIfReadable(file.url));
        // The test is for equality, so a file with no version, and even one with a higher version,
        // counts as outdated.
        if (version == agentGuidanceVersion) {
            continue;
        }
        outdated.push_back(relativePath(file.url, workspace.rootURL));
        // Files without a version are listed but do not affect the lowest one. If 5 is current and
        // the files have 2, none and 4, three are outdated and the lowest is 2; it stays empty
        // when no outdated file has a version.
        if (version && (!lowestVersion || *version < *lowestVersion)) {
            lowestVersion = version;
        }
    }
    if (outdated.empty()) {
        return std::nullopt;
    }
    std::sort(outdated.begin(), outdated.end());
    return ZentikAgentGuidanceUpdate{lowestVersion, agentGuidanceVersion, std::move(outdated), std::nullopt};
}

ZentikAgentGuidanceUpdate
ZentikWorkspaceService::applyAgentGuidanceUpdate(const ZentikWorkspace& workspace) const {
    const std::vector<AgentGuidanceFile> files = currentGuidanceFiles(*this, workspace);
    ZentikAgentGuidanceUpdate update = pendingAgentGuidanceUpdate(workspace).value_or(
        ZentikAgentGuidanceUpdate{agentGuidanceVersion, agentGuidanceVersion, {}, std::nullopt});
    // Nothing outdated: return before a backup folder is made or any file is written.
    if (update.files.empty()) {
        return update;
    }

    const std::filesystem::path backupFolder =
        joinedUnder(joinedUnder(workspace.rootURL, workspace_layout::guidanceBackupsFolder),
                    folderTimestampText(clock().now()));
    workspace_files::createFolders(backupFolder);

    for (const AgentGuidanceFile& file : files) {
        const std::string relative = relativePath(file.url, workspace.rootURL);
        if (!contains(update.files, relative)) {
            continue;
        }
        // The old text must be read before the write below, as the merge needs it. A missing or
        // unreadable file counts as empty text.
        const std::string oldContent = workspace_files::readTextIfReadable(file.url).value_or("");
        if (workspace_files::entryExists(file.url)) {
            // The backup keeps the file's relative path, so files of the same name in different
            // folders do not collide.
            const std::filesystem::path backup = joinedUnder(backupFolder, relative);
            workspace_files::createFolders(backup.parent_path());
            workspace_files::copyFileToNewPath(file.url, backup);
        }
        workspace_files::createFolders(file.url.parent_path());
        writeFileAtomically(file.url, mergedGuidanceContent(file.body, oldContent, relative));
    }

    writeAgentToolFiles(workspace.rootURL);
    update.backupURL = backupFolder;
    return update;
}

} // namespace zentik
