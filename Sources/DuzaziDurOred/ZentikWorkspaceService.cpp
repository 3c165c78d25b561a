/*
 * Gives the editor one service for creating, opening and maintaining workspaces. Most methods
 * forward to free functions and supply the service's clock and folder lister where these are
 * needed. Creating a project makes the folder first and then fills it with documents and agent
 * guidance; opening one checks the root, the document and the links before it writes tool files
 * and prepares Git tracking. The service keeps no state about a workspace, so each call gets its
 * locations from the caller.
 */
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Git/DocumentRecovery.hpp"
#include "DuzaziDurOred/Git/GitTracking.hpp"
#include "DuzaziDurOred/Git/LinkedFolderRule.hpp"
#include "DuzaziDurOred/Guidance/AgentGuidanceFiles.hpp"
#include "DuzaziDurOred/Guidance/AgentGuidanceMerge.hpp"
#include "DuzaziDurOred/Guidance/AgentGuidanceTemplates.hpp"
#include "DuzaziDurOred/Guidance/AgentGuidanceUpdate.hpp"
#include "DuzaziDurOred/Guidance/AgentToolFiles.hpp"
#include "DuzaziDurOred/Templates/BrandProjects.hpp"
#include "DuzaziDurOred/Templates/InitialDocument.hpp"
#include "DuzaziDurOred/Workspace/NewProjectFolder.hpp"
#include "DuzaziDurOred/Workspace/ProjectSlug.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceDocumentFinder.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileTree.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

#include <system_error>
#include <utility>

namespace zentik {

ZentikWorkspaceService::ZentikWorkspaceService() : ZentikWorkspaceService(systemClock()) {}

// Only the addresses are kept, so clock, lister and runner must outlive the service; a temporary
// passed here would leave a dangling pointer.
ZentikWorkspaceService::ZentikWorkspaceService(const Clock& clock, const FolderLister& lister,
                                               const PartRunner& documentReadRunner)
    : clock_(&clock), lister_(&lister), documentReadRunner_(&documentReadRunner) {}

// --- Locations and the file tree. ---

void ZentikWorkspaceService::validateDocumentURL(const std::filesystem::path& url,
                                                 const std::filesystem::path& rootURL) const {
    // Nothing is returned, so a refused location reaches the caller as an exception.
    validateWorkspaceDocumentURL(url, rootURL);
}

bool ZentikWorkspaceService::isInsideWorkspace(const std::filesystem::path& url,
                                               const std::filesystem::path& rootURL) {
    // The namespace is spelled out because the bare name would find this method again and recurse
    // without end.
    return zentik::isInsideWorkspace(url, rootURL);
}

std::string ZentikWorkspaceService::relativePath(const std::filesystem::path& url,
                                                 const std::filesystem::path& rootURL) {
    return workspaceRelativePath(url, rootURL);
}

std::vector<ZentikWorkspaceFileItem>
ZentikWorkspaceService::fileTree(const ZentikWorkspace& workspace) const {
    return workspaceFileTree(*lister_, workspace.rootURL);
}

std::optional<std::filesystem::path>
ZentikWorkspaceService::firstDocumentURL(const std::filesystem::path& folder) const {
    // Standardizes the folder before the search, which firstZentikDocument leaves to its caller.
    return zentik::firstZentikDocument(*lister_, standardizedPath(folder));
}

std::optional<std::filesystem::path>
ZentikWorkspaceService::firstZentikDocument(const std::filesystem::path& folder) const {
    // The qualification is needed here too: inside the class the member of the same name hides the
    // free function.
    return zentik::firstZentikDocument(*lister_, folder);
}

std::string ZentikWorkspaceService::slug(std::string_view name, std::string_view fallback) {
    return projectSlug(name, fallback);
}

ZentikWorkspaceFileKind ZentikWorkspaceService::kind(const std::filesystem::path& url) {
    return workspaceFileKind(url);
}

// --- Creating workspaces. ---

CreatedZentikWorkspace ZentikWorkspaceService::createProject(std::string_view name,
                                                             const std::filesystem::path& parentURL) const {
    // From here on the name and location come from the returned folder and not from the arguments,
    // so that documents and guidance agree with the folder that was made.
    const NewProjectFolder folder = createNewProjectFolder(name, parentURL);
    // The work runs as a callback so that fillNewProjectFolder has the whole filling of the new
    // folder in its hands. The lambda captures by reference and its result becomes the result of
    // this method.
    return fillNewProjectFolder(folder, [&] {
        const std::string documentFileName = workspace_layout::projectFileName(projectSlug(folder.name));
        const std::filesystem::path documentURL = folder.url / documentFileName;
        ZentikProject project = initialProject(folder.name, clock());
        // The document is written before the project is moved into the result below; after that
        // move it would have no dependable content.
        ZentikProjectCodec{}.write(project, documentURL);
        agent_guidance::writeAgentGuidanceFiles(folder.name, documentFileName, folder.url);
        return CreatedZentikWorkspace{ZentikWorkspace(folder.url, documentURL), std::move(project),
                                      standardizedPath(documentURL)};
    });
}

CreatedZentikBrandWorkspace
ZentikWorkspaceService::createBrandProject(std::string_view name, const std::filesystem::path& parentURL,
                                           const ZentikBrandBriefInput& brief) const {
    const NewProjectFolder folder = createNewProjectFolder(name, parentURL);
    // The same frame as in createProject, but with several documents, the first of which becomes
    // the active one.
    return fillNewProjectFolder(folder, [&] {
        // One reading for all four files, so they carry the same time.
        const std::string timestamp = iso8601Text(clock().now());
        std::vector<BrandProjectFile> files =
            brandProjectFiles(folder.name, projectSlug(folder.name), brief, timestamp);
        // Requires at least one file, as front() on an empty vector is undefined. The name is
        // copied and used for both the guidance and the active document, so the brief has to stay
        // first in the list that brandProjectFiles returns.
        const std::string briefFileName = files.front().fileName;

        std::vector<std::filesystem::path> documentURLs;
        for (const BrandProjectFile& file : files) {
            const std::filesystem::path documentURL = folder.url / file.fileName;
            ZentikProjectCodec{}.write(file.project, documentURL);
            // Keeps the order of the files, so the first location in the result is that of the
            // brief.
            documentURLs.push_back(standardizedPath(documentURL));
        }
        // Guidance is written once, after all documents, and names the brief as the project's
        // document.
        agent_guidance::writeAgentGuidanceFiles(folder.name, briefFileName, folder.url);

        const std::filesystem::path briefURL = folder.url / briefFileName;
        return CreatedZentikBrandWorkspace{ZentikWorkspace(folder.url, briefURL), standardizedPath(briefURL),
                                           std::move(documentURLs)};
    });
}

// --- Guidance for coding agents. ---

std::string ZentikWorkspaceService::agentsTemplate(std::string_view projectName,
                                                   std::string_view documentFileName) {
    // Here and in the forwarding methods below, the namespace selects the free function; without
    // it the member of the same name would be found.
    return agent_guidance::agentsTemplate(projectName, documentFileName);
}

std::string ZentikWorkspaceService::designSkillTemplate(std::string_view projectName) {
    return agent_guidance::designSkillTemplate(projectName);
}

std::string ZentikWorkspaceService::documentSkillTemplate(std::string_view documentFileName) {
    return agent_guidance::documentSkillTemplate(documentFileName);
}

std::string ZentikWorkspaceService::formatRecipesSkillTemplate(std::string_view projectName) {
    return agent_guidance::formatRecipesSkillTemplate(projectName);
}

std::string ZentikWorkspaceService::brandIdentitySkillTemplate(std::string_view projectName) {
    return agent_guidance::brandIdentitySkillTemplate(projectName);
}

std::string ZentikWorkspaceService::reviewWorkflowSkillTemplate() {
    return agent_guidance::reviewWorkflowSkillTemplate();
}

std::vector<AgentGuidanceFile>
ZentikWorkspaceService::agentGuidanceFiles(std::string_view projectName, std::string_view documentFileName,
                                           const std::filesystem::path& projectURL) {
    return agent_guidance::agentGuidanceFiles(projectName, documentFileName, projectURL);
}

void ZentikWorkspaceService::writeAgentGuidanceFiles(std::string_view projectName,
                                                     std::string_view documentFileName,
                                                     const std::filesystem::path& projectURL) {
    // Project name and document file name have the same type, so exchanging them would still
    // compile; the order has to match the free function's.
    agent_guidance::writeAgentGuidanceFiles(projectName, documentFileName, projectURL);
}

std::optional<std::int64_t> ZentikWorkspaceService::guidanceVersion(const std::optional<std::string>& text) {
    return agent_guidance::guidanceVersion(text);
}

std::optional<std::string> ZentikWorkspaceService::preservedNotes(std::string_view managedContent) {
    return agent_guidance::preservedNotes(managedContent);
}

std::string ZentikWorkspaceService::mergedGuidanceContent(std::string_view newManagedContent,
                                                          std::string_view oldContent,
                                                          std::string_view relativePath) {
    // All three arguments are string views, so the compiler does not notice a swap of new and old
    // content.
    return agent_guidance::mergedGuidanceContent(newManagedContent, oldContent, relativePath);
}

std::string ZentikWorkspaceService::guidanceDocumentFileName(const ZentikWorkspace& workspace) const {
    return agent_guidance::guidanceDocumentFileName(workspace, *lister_);
}

std::optional<ZentikAgentGuidanceUpdate>
ZentikWorkspaceService::pendingAgentGuidanceUpdate(const ZentikWorkspace& workspace) const {
    return agent_guidance::pendingAgentGuidanceUpdate(workspace);
}

ZentikAgentGuidanceUpdate
ZentikWorkspaceService::applyAgentGuidanceUpdate(const ZentikWorkspace& workspace) const {
    // Unlike the query for a pending update, applying one also needs the lister and the clock.
    return agent_guidance::applyAgentGuidanceUpdate(workspace, *lister_, clock());
}

void ZentikWorkspaceService::writeAgentToolFiles(const std::filesystem::path& projectURL) {
    agent_guidance::writeAgentToolFiles(projectURL);
}

// --- Git checkpoints. ---

std::optional<ZentikGitTrackingIssue>
ZentikWorkspaceService::gitTrackingIssue(const ZentikWorkspace& workspace) {
    return workspace_git::gitTrackingIssue(workspace.rootURL);
}

std::optional<ZentikGitTrackingIssue>
ZentikWorkspaceService::prepareGitTracking(const std::filesystem::path& rootURL) const {
    return workspace_git::prepareGitTracking(rootURL, clock());
}

std::optional<ZentikGitTrackingIssue>
ZentikWorkspaceService::prepareGitTrackingForIssue(const std::filesystem::path& rootURL) const {
    // Drops the repository's top level and returns just the issue that remains;
    // openWorkspaceWithIssue passes on both.
    return workspace_git::prepareGitTrackingWithIssue(rootURL, clock()).remainingIssue;
}

std::optional<ZentikGitTrackingIssue>
ZentikWorkspaceService::prepareGitTrackingUnderLock(const std::filesystem::path& rootURL,
                                                    std::chrono::milliseconds lockWait) const {
    const std::filesystem::path root = standardizedPath(rootURL);
    // Any Error, whether from taking the lock or from the preparation, becomes an
    // initializationFailed issue with the error's text. Callers therefore handle a busy lock like
    // any other tracking issue; exceptions of other types still pass through.
    try {
        // The lock needs a name: an unnamed temporary would be destroyed at the end of this
        // statement, before the preparation starts. As a local it lives until the return value has
        // been made.
        const WorkspaceWriteLock lock = lockWorkspaceForEditing(root, lockWait);
        return prepareGitTrackingForIssue(root);
    } catch (const Error& error) {
        return ZentikGitTrackingIssue::initializationFailed(root, error.what());
    }
}

void ZentikWorkspaceService::noteGitStartOfUntrackedFolder(const std::filesystem::path& rootURL) {
    workspace_git::noteGitStartOfUntrackedFolder(rootURL);
}

std::optional<ZentikGitTrackingIssue>
ZentikWorkspaceService::repairGitTracking(const ZentikWorkspace& workspace) const {
    // Takes just the root from the workspace; the active document plays no part in the repair.
    return workspace_git::reinitializeGitTracking(workspace.rootURL, clock());
}

std::optional<ZentikDocumentRecovery>
ZentikWorkspaceService::recoverDocumentIfNeeded(const std::filesystem::path& documentURL,
                                                const std::filesystem::path& rootURL) const {
    const std::filesystem::path document = standardizedPath(documentURL);
    const std::filesystem::path root = standardizedPath(rootURL);
    // The check comes before the recovery, so a document that is refused here is not touched. Both
    // locations are standardized above and are passed on in that form.
    validateDocumentURL(document, root);
    return document_recovery::recoverDocumentIfBroken(document, root, clock());
}

// --- Opening a workspace. ---

ZentikWorkspace
ZentikWorkspaceService::openWorkspace(const std::filesystem::path& rootURL,
                                      const std::optional<std::filesystem::path>& activeDocumentURL) const {
    // Git tracking is prepared here as well; only the remaining issue and the repository's top
    // level are discarded. A caller that must report them uses openWorkspaceWithIssue.
    return openWorkspaceWithIssue(rootURL, activeDocumentURL).workspace;
}

ZentikWorkspaceService::OpenedWorkspace ZentikWorkspaceService::openWorkspaceWithIssue(
    const std::filesystem::path& rootURL,
    const std::optional<std::filesystem::path>& activeDocumentURL) const {
    // Opening the folder comes first, so a refused root or document throws before any Git work
    // starts.
    ZentikWorkspace workspace = openWorkspaceFolder(rootURL, activeDocumentURL);
    // Reads the root from the workspace, so it has to stay ahead of the move in the return
    // statement. A tracking problem is returned as an issue next to the opened workspace.
    workspace_git::GitTrackingPreparation prepared =
        workspace_git::prepareGitTrackingWithIssue(workspace.rootURL, clock());
    return {std::move(workspace), std::move(prepared.remainingIssue), std::move(prepared.repositoryTopLevel)};
}

// Opens the folder without preparing Git. The checks run in order: the root is a folder, the
// document is accepted, and no linked folder leads out of its repository; each failure ends in an
// exception.
ZentikWorkspace ZentikWorkspaceService::openWorkspaceFolder(
    const std::filesystem::path& rootURL,
    const std::optional<std::filesystem::path>& activeDocumentURL) const {
    const std::filesystem::path root = standardizedPath(rootURL);
    // With an error code, is_directory returns false and does not throw, so a missing root, a root
    // that is a file and one that cannot be examined all give workspaceNotFound. The code itself
    // is not read.
    std::error_code error;
    // Links are followed: a root that is a link to a folder opens like the folder.
    if (!std::filesystem::is_directory(root, error)) {
        throw ZentikWorkspaceError::workspaceNotFound(root);
    }
    // A workspace may open without a document, and then there is nothing to check.
    if (activeDocumentURL) {
        validateDocumentURL(*activeDocumentURL, root);
    }
    // The tool refuses to write through such a link, so the editor must not write or save there either.
    if (std::optional<LeavingLink> leaving =
            workspace_git::linkedFolderLeavingItsRepository(root, realLocation(root))) {
        // The link is moved into the error, whose text names the workspace, the link and its
        // target.
        throw ZentikWorkspaceError::linkLeavesWorkspace(std::move(*leaving));
    }
    // The first write of this method, placed after the checks so that a refused workspace gets no
    // tool files.
    writeAgentToolFiles(root);
    // Returns the root as the caller named it, standardized, not the real location used for the
    // link check. The constructor standardizes the document's location.
    return ZentikWorkspace(root, activeDocumentURL);
}

} // namespace zentik
