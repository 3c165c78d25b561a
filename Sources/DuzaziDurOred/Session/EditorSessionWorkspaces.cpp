#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Session/DocumentFileAccess.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

void EditorSession::createWorkspaceProject(std::string_view name, const std::filesystem::path& parentURL) {
    keepUnsavedProject(state_.connection, currentProject(), workspaceService_.clock().now());
    CreatedZentikWorkspace created = workspaceService_.createProject(name, parentURL);
    workspaceService_.prepareGitTracking(created.workspace.rootURL);
    load(std::move(created.project));
    assign(state_.connection.workspace, created.workspace, EditorSessionField::workspace);
    refreshWorkspaceFiles();
    refreshCLIStatus();
    assign(state_.connection.gitTrackingIssue, ZentikWorkspaceService::gitTrackingIssue(created.workspace),
           EditorSessionField::gitTrackingIssue);
    assign(state_.connection.pendingAgentGuidanceUpdate, std::nullopt,
           EditorSessionField::pendingAgentGuidanceUpdate);
    assign(state_.connection.lastAgentGuidanceUpdate, std::nullopt,
           EditorSessionField::lastAgentGuidanceUpdate);
    ensureWorkspaceTerminalIsVisible();
    snapshotActiveDocumentFile();
    // The workspace is added last, so it is the newest item.
    addRecentDocument(created.documentURL);
    addRecentItem(ZentikRecentItem::workspace(created.workspace.rootURL));
}

void EditorSession::openWorkspace(const std::filesystem::path& rootURL) {
    keepUnsavedProject(state_.connection, currentProject(), workspaceService_.clock().now());
    ZentikWorkspace opened = workspaceService_.openWorkspace(rootURL);
    std::optional<ZentikExternalDocumentState> fileState;
    if (const std::optional<std::filesystem::path> documentURL = preferredDocumentURL(opened)) {
        fileState = recoverAndLoad(*documentURL, opened.rootURL);
        opened = ZentikWorkspace(opened.rootURL, *documentURL);
        addRecentDocument(*documentURL);
    }
    assign(state_.connection.workspace, opened, EditorSessionField::workspace);
    refreshWorkspaceFiles();
    assign(state_.connection.activeDocumentFileState, std::move(fileState),
           EditorSessionField::activeDocumentFileState);
    assign(state_.connection.activeDocumentReloadError, std::nullopt,
           EditorSessionField::activeDocumentReloadError);
    assign(state_.connection.hasUnpersistedDocumentChanges, false,
           EditorSessionField::hasUnpersistedDocumentChanges);
    refreshCLIStatus();
    assign(state_.connection.gitTrackingIssue, ZentikWorkspaceService::gitTrackingIssue(opened),
           EditorSessionField::gitTrackingIssue);
    assign(state_.connection.pendingAgentGuidanceUpdate, workspaceService_.pendingAgentGuidanceUpdate(opened),
           EditorSessionField::pendingAgentGuidanceUpdate);
    assign(state_.connection.lastAgentGuidanceUpdate, std::nullopt,
           EditorSessionField::lastAgentGuidanceUpdate);
    ensureWorkspaceTerminalIsVisible();
    addRecentItem(ZentikRecentItem::workspace(opened.rootURL));
    EditorGallery gallery = state_.gallery;
    gallery.isWelcomeGalleryPresented = false;
    applyGallery(std::move(gallery));
}

std::optional<std::filesystem::path>
EditorSession::preferredDocumentURL(const ZentikWorkspace& workspace) const {
    const auto exists = [](const std::filesystem::path& url) {
        std::error_code error;
        return std::filesystem::exists(url, error);
    };
    if (workspace.activeDocumentURL && exists(*workspace.activeDocumentURL)) {
        return standardizedPath(*workspace.activeDocumentURL);
    }
    for (const ZentikRecentItem& item : state_.connection.recentItems) {
        if (item.kind == ZentikRecentKind::document &&
            ZentikWorkspaceService::isInsideWorkspace(item.url, workspace.rootURL) && exists(item.url)) {
            return standardizedPath(item.url);
        }
    }
    return workspaceService_.firstDocumentURL(standardizedPath(workspace.rootURL));
}

void EditorSession::openWorkspaceDocument(const std::filesystem::path& documentURL) {
    if (!state_.connection.workspace) {
        openWorkspace(standardizedPath(documentURL).parent_path());
    }
    if (!state_.connection.workspace) {
        return;
    }
    const std::filesystem::path rootURL = state_.connection.workspace->rootURL;
    workspaceService_.validateDocumentURL(documentURL, rootURL);
    keepUnsavedProject(state_.connection, currentProject(), workspaceService_.clock().now());
    ZentikExternalDocumentState fileState = recoverAndLoad(documentURL, rootURL);
    assign(state_.connection.workspace, ZentikWorkspace(rootURL, documentURL), EditorSessionField::workspace);
    refreshWorkspaceFiles();
    refreshCLIStatus();
    assign(state_.connection.gitTrackingIssue,
           ZentikWorkspaceService::gitTrackingIssue(*state_.connection.workspace),
           EditorSessionField::gitTrackingIssue);
    assign(state_.connection.pendingAgentGuidanceUpdate,
           workspaceService_.pendingAgentGuidanceUpdate(*state_.connection.workspace),
           EditorSessionField::pendingAgentGuidanceUpdate);
    ensureWorkspaceTerminalIsVisible();
    assign(state_.connection.activeDocumentFileState, std::move(fileState),
           EditorSessionField::activeDocumentFileState);
    addRecentDocument(documentURL);
}

ZentikExternalDocumentState EditorSession::recoverAndLoad(const std::filesystem::path& documentURL,
                                                          const std::filesystem::path& rootURL) {
    // Agents' runs wait while the file is repaired and read; its identity is taken before the read, so a
    // write that lands after it is a change the next check sees.
    const WorkspaceWriteLock lock = lockDocumentForEditing(documentURL);
    assign(state_.connection.lastDocumentRecovery,
           workspaceService_.recoverDocumentIfNeeded(documentURL, rootURL),
           EditorSessionField::lastDocumentRecovery);
    DocumentFileRead read = readDocumentFile(documentURL);
    load(std::move(read.project));
    return std::move(read.fileState);
}

void EditorSession::openZentikFile(const std::filesystem::path& url) {
    keepUnsavedProject(state_.connection, currentProject(), workspaceService_.clock().now());
    load(ZentikProjectCodec().read(url));
    detachWorkspaceDocument();
    addRecentDocument(url);
}

void EditorSession::openExample(const CanonicalText& id) {
    if (!state_.gallery.exampleLibrary) {
        throw ExampleGalleryError::exampleLibraryNotConfigured();
    }
    keepUnsavedProject(state_.connection, currentProject(), workspaceService_.clock().now());
    load(state_.gallery.exampleLibrary->project(id));
    detachWorkspaceDocument();
}

void EditorSession::detachWorkspaceDocument() {
    // Content from elsewhere must not be autosaved over the workspace's document: the workspace keeps its
    // root but no longer names a document, and the file state goes with it.
    if (state_.connection.workspace) {
        assign(state_.connection.workspace, ZentikWorkspace(state_.connection.workspace->rootURL),
               EditorSessionField::workspace);
    }
    snapshotActiveDocumentFile();
}

void EditorSession::addRecentDocument(const std::filesystem::path& url) {
    addRecentItem(ZentikRecentItem::document(url));
}

void EditorSession::addRecentItem(const ZentikRecentItem& item) {
    assign(state_.connection.recentItems, recentStore_.add(item), EditorSessionField::recentItems);
}

void EditorSession::refreshCLIStatus() {
    assign(state_.connection.cliStatus, cliInstaller_.status(), EditorSessionField::cliStatus);
}

void EditorSession::installCLIForCurrentUser() {
    assign(state_.connection.cliStatus, cliInstaller_.installForCurrentUser(), EditorSessionField::cliStatus);
}

void EditorSession::applyPendingAgentGuidanceUpdate() {
    if (!state_.connection.workspace) {
        return;
    }
    ZentikAgentGuidanceUpdate update =
        workspaceService_.applyAgentGuidanceUpdate(*state_.connection.workspace);
    assign(state_.connection.pendingAgentGuidanceUpdate, std::nullopt,
           EditorSessionField::pendingAgentGuidanceUpdate);
    assign(state_.connection.lastAgentGuidanceUpdate, std::move(update),
           EditorSessionField::lastAgentGuidanceUpdate);
    refreshWorkspaceFiles();
}

void EditorSession::dismissPendingAgentGuidanceUpdate() {
    assign(state_.connection.pendingAgentGuidanceUpdate, std::nullopt,
           EditorSessionField::pendingAgentGuidanceUpdate);
}

void EditorSession::repairGitTracking() {
    if (!state_.connection.workspace) {
        return;
    }
    assign(state_.connection.gitTrackingIssue,
           workspaceService_.repairGitTracking(*state_.connection.workspace),
           EditorSessionField::gitTrackingIssue);
    refreshWorkspaceFiles();
}

void EditorSession::dismissGitTrackingIssue() {
    assign(state_.connection.gitTrackingIssue, std::nullopt, EditorSessionField::gitTrackingIssue);
}

void EditorSession::dismissDocumentRecoveryMessage() {
    assign(state_.connection.lastDocumentRecovery, std::nullopt, EditorSessionField::lastDocumentRecovery);
}

} // namespace zentik
