#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

void EditorSession::createWorkspaceProject(std::string_view name, const std::filesystem::path& parentURL) {
    CreatedZentikWorkspace created = workspaceService_.createProject(name, parentURL);
    workspaceService_.prepareGitTracking(created.workspace.rootURL);
    load(std::move(created.project));
    assign(connection_.workspace, created.workspace, EditorSessionField::workspace);
    refreshWorkspaceFiles();
    refreshCLIStatus();
    assign(connection_.gitTrackingIssue, ZentikWorkspaceService::gitTrackingIssue(created.workspace),
           EditorSessionField::gitTrackingIssue);
    assign(connection_.pendingAgentGuidanceUpdate, std::nullopt,
           EditorSessionField::pendingAgentGuidanceUpdate);
    assign(connection_.lastAgentGuidanceUpdate, std::nullopt, EditorSessionField::lastAgentGuidanceUpdate);
    ensureWorkspaceTerminalIsVisible();
    snapshotActiveDocumentFile();
    // The workspace is added last, so it is the newest item.
    addRecentDocument(created.documentURL);
    addRecentItem(ZentikRecentItem::workspace(created.workspace.rootURL));
}

void EditorSession::openWorkspace(const std::filesystem::path& rootURL) {
    ZentikWorkspace opened = workspaceService_.openWorkspace(rootURL);
    if (const std::optional<std::filesystem::path> documentURL = preferredDocumentURL(opened)) {
        assign(connection_.lastDocumentRecovery,
               workspaceService_.recoverDocumentIfNeeded(*documentURL, opened.rootURL),
               EditorSessionField::lastDocumentRecovery);
        load(ZentikProjectCodec().read(*documentURL));
        opened = ZentikWorkspace(opened.rootURL, *documentURL);
        addRecentDocument(*documentURL);
    }
    assign(connection_.workspace, opened, EditorSessionField::workspace);
    refreshWorkspaceFiles();
    snapshotActiveDocumentFile();
    assign(connection_.activeDocumentReloadError, std::nullopt,
           EditorSessionField::activeDocumentReloadError);
    assign(connection_.hasUnpersistedDocumentChanges, false,
           EditorSessionField::hasUnpersistedDocumentChanges);
    refreshCLIStatus();
    assign(connection_.gitTrackingIssue, ZentikWorkspaceService::gitTrackingIssue(opened),
           EditorSessionField::gitTrackingIssue);
    assign(connection_.pendingAgentGuidanceUpdate, workspaceService_.pendingAgentGuidanceUpdate(opened),
           EditorSessionField::pendingAgentGuidanceUpdate);
    assign(connection_.lastAgentGuidanceUpdate, std::nullopt, EditorSessionField::lastAgentGuidanceUpdate);
    ensureWorkspaceTerminalIsVisible();
    addRecentItem(ZentikRecentItem::workspace(opened.rootURL));
    assign(isWelcomeGalleryPresented_, false, EditorSessionField::isWelcomeGalleryPresented);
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
    for (const ZentikRecentItem& item : connection_.recentItems) {
        if (item.kind == ZentikRecentKind::document &&
            ZentikWorkspaceService::isInsideWorkspace(item.url, workspace.rootURL) && exists(item.url)) {
            return standardizedPath(item.url);
        }
    }
    return workspaceService_.firstDocumentURL(standardizedPath(workspace.rootURL));
}

void EditorSession::openWorkspaceDocument(const std::filesystem::path& documentURL) {
    if (!connection_.workspace) {
        openWorkspace(standardizedPath(documentURL).parent_path());
    }
    if (!connection_.workspace) {
        return;
    }
    const std::filesystem::path rootURL = connection_.workspace->rootURL;
    workspaceService_.validateDocumentURL(documentURL, rootURL);
    assign(connection_.lastDocumentRecovery, workspaceService_.recoverDocumentIfNeeded(documentURL, rootURL),
           EditorSessionField::lastDocumentRecovery);
    load(ZentikProjectCodec().read(documentURL));
    assign(connection_.workspace, ZentikWorkspace(rootURL, documentURL), EditorSessionField::workspace);
    refreshWorkspaceFiles();
    refreshCLIStatus();
    assign(connection_.gitTrackingIssue, ZentikWorkspaceService::gitTrackingIssue(*connection_.workspace),
           EditorSessionField::gitTrackingIssue);
    assign(connection_.pendingAgentGuidanceUpdate,
           workspaceService_.pendingAgentGuidanceUpdate(*connection_.workspace),
           EditorSessionField::pendingAgentGuidanceUpdate);
    ensureWorkspaceTerminalIsVisible();
    snapshotActiveDocumentFile();
    addRecentDocument(documentURL);
}

void EditorSession::openZentikFile(const std::filesystem::path& url) {
    load(ZentikProjectCodec().read(url));
    detachWorkspaceDocument();
    addRecentDocument(url);
}

void EditorSession::openExample(const CanonicalText& id) {
    if (!exampleLibrary_) {
        throw ExampleGalleryError::exampleLibraryNotConfigured();
    }
    load(exampleLibrary_->project(id));
    detachWorkspaceDocument();
}

void EditorSession::detachWorkspaceDocument() {
    // Content from elsewhere must not be autosaved over the workspace's document: the workspace keeps its
    // root but no longer names a document, and the file state goes with it.
    if (connection_.workspace) {
        assign(connection_.workspace, ZentikWorkspace(connection_.workspace->rootURL),
               EditorSessionField::workspace);
    }
    snapshotActiveDocumentFile();
}

void EditorSession::addRecentDocument(const std::filesystem::path& url) {
    addRecentItem(ZentikRecentItem::document(url));
}

void EditorSession::addRecentItem(const ZentikRecentItem& item) {
    assign(connection_.recentItems, recentStore_.add(item), EditorSessionField::recentItems);
}

void EditorSession::refreshCLIStatus() {
    assign(connection_.cliStatus, cliInstaller_.status(), EditorSessionField::cliStatus);
}

void EditorSession::installCLIForCurrentUser() {
    assign(connection_.cliStatus, cliInstaller_.installForCurrentUser(), EditorSessionField::cliStatus);
}

void EditorSession::applyPendingAgentGuidanceUpdate() {
    if (!connection_.workspace) {
        return;
    }
    ZentikAgentGuidanceUpdate update = workspaceService_.applyAgentGuidanceUpdate(*connection_.workspace);
    assign(connection_.pendingAgentGuidanceUpdate, std::nullopt,
           EditorSessionField::pendingAgentGuidanceUpdate);
    assign(connection_.lastAgentGuidanceUpdate, std::move(update),
           EditorSessionField::lastAgentGuidanceUpdate);
    refreshWorkspaceFiles();
}

void EditorSession::dismissPendingAgentGuidanceUpdate() {
    assign(connection_.pendingAgentGuidanceUpdate, std::nullopt,
           EditorSessionField::pendingAgentGuidanceUpdate);
}

void EditorSession::repairGitTracking() {
    if (!connection_.workspace) {
        return;
    }
    assign(connection_.gitTrackingIssue, workspaceService_.repairGitTracking(*connection_.workspace),
           EditorSessionField::gitTrackingIssue);
    refreshWorkspaceFiles();
}

void EditorSession::dismissGitTrackingIssue() {
    assign(connection_.gitTrackingIssue, std::nullopt, EditorSessionField::gitTrackingIssue);
}

void EditorSession::dismissDocumentRecoveryMessage() {
    assign(connection_.lastDocumentRecovery, std::nullopt, EditorSessionField::lastDocumentRecovery);
}

} // namespace zentik
