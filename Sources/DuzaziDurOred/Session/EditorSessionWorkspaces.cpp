#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

void EditorSession::createWorkspaceProject(std::string_view name, const std::filesystem::path& parentURL) {
    CreatedZentikWorkspace created = workspaceService_.createProject(name, parentURL);
    workspaceService_.prepareGitTracking(created.workspace.rootURL);
    load(std::move(created.project));
    assign(workspace_, created.workspace, EditorSessionField::workspace);
    refreshWorkspaceFiles();
    refreshCLIStatus();
    assign(gitTrackingIssue_, ZentikWorkspaceService::gitTrackingIssue(created.workspace),
           EditorSessionField::gitTrackingIssue);
    assign(pendingAgentGuidanceUpdate_, std::nullopt, EditorSessionField::pendingAgentGuidanceUpdate);
    assign(lastAgentGuidanceUpdate_, std::nullopt, EditorSessionField::lastAgentGuidanceUpdate);
    ensureWorkspaceTerminalIsVisible();
    snapshotActiveDocumentFile();
    // The workspace is added last, so it is the newest item.
    addRecentDocument(created.documentURL);
    addRecentItem(ZentikRecentItem::workspace(created.workspace.rootURL));
}

void EditorSession::openWorkspace(const std::filesystem::path& rootURL) {
    ZentikWorkspace opened = workspaceService_.openWorkspace(rootURL);
    if (const std::optional<std::filesystem::path> documentURL = preferredDocumentURL(opened)) {
        assign(lastDocumentRecovery_, workspaceService_.recoverDocumentIfNeeded(*documentURL, opened.rootURL),
               EditorSessionField::lastDocumentRecovery);
        load(ZentikProjectCodec().read(*documentURL));
        opened = ZentikWorkspace(opened.rootURL, *documentURL);
        addRecentDocument(*documentURL);
    }
    assign(workspace_, opened, EditorSessionField::workspace);
    refreshWorkspaceFiles();
    snapshotActiveDocumentFile();
    assign(activeDocumentReloadError_, std::nullopt, EditorSessionField::activeDocumentReloadError);
    assign(hasUnpersistedDocumentChanges_, false, EditorSessionField::hasUnpersistedDocumentChanges);
    refreshCLIStatus();
    assign(gitTrackingIssue_, ZentikWorkspaceService::gitTrackingIssue(opened),
           EditorSessionField::gitTrackingIssue);
    assign(pendingAgentGuidanceUpdate_, workspaceService_.pendingAgentGuidanceUpdate(opened),
           EditorSessionField::pendingAgentGuidanceUpdate);
    assign(lastAgentGuidanceUpdate_, std::nullopt, EditorSessionField::lastAgentGuidanceUpdate);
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
    for (const ZentikRecentItem& item : recentItems_) {
        if (item.kind == ZentikRecentKind::document &&
            ZentikWorkspaceService::isInsideWorkspace(item.url, workspace.rootURL) && exists(item.url)) {
            return standardizedPath(item.url);
        }
    }
    return workspaceService_.firstDocumentURL(standardizedPath(workspace.rootURL));
}

void EditorSession::openWorkspaceDocument(const std::filesystem::path& documentURL) {
    if (!workspace_) {
        openWorkspace(standardizedPath(documentURL).parent_path());
    }
    if (!workspace_) {
        return;
    }
    const std::filesystem::path rootURL = workspace_->rootURL;
    workspaceService_.validateDocumentURL(documentURL, rootURL);
    assign(lastDocumentRecovery_, workspaceService_.recoverDocumentIfNeeded(documentURL, rootURL),
           EditorSessionField::lastDocumentRecovery);
    load(ZentikProjectCodec().read(documentURL));
    assign(workspace_, ZentikWorkspace(rootURL, documentURL), EditorSessionField::workspace);
    refreshWorkspaceFiles();
    refreshCLIStatus();
    assign(gitTrackingIssue_, ZentikWorkspaceService::gitTrackingIssue(*workspace_),
           EditorSessionField::gitTrackingIssue);
    assign(pendingAgentGuidanceUpdate_, workspaceService_.pendingAgentGuidanceUpdate(*workspace_),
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
    if (workspace_) {
        assign(workspace_, ZentikWorkspace(workspace_->rootURL), EditorSessionField::workspace);
    }
    snapshotActiveDocumentFile();
}

void EditorSession::addRecentDocument(const std::filesystem::path& url) {
    addRecentItem(ZentikRecentItem::document(url));
}

void EditorSession::addRecentItem(const ZentikRecentItem& item) {
    assign(recentItems_, recentStore_.add(item), EditorSessionField::recentItems);
}

void EditorSession::refreshCLIStatus() {
    assign(cliStatus_, cliInstaller_.status(), EditorSessionField::cliStatus);
}

void EditorSession::installCLIForCurrentUser() {
    assign(cliStatus_, cliInstaller_.installForCurrentUser(), EditorSessionField::cliStatus);
}

void EditorSession::applyPendingAgentGuidanceUpdate() {
    if (!workspace_) {
        return;
    }
    ZentikAgentGuidanceUpdate update = workspaceService_.applyAgentGuidanceUpdate(*workspace_);
    assign(pendingAgentGuidanceUpdate_, std::nullopt, EditorSessionField::pendingAgentGuidanceUpdate);
    assign(lastAgentGuidanceUpdate_, std::move(update), EditorSessionField::lastAgentGuidanceUpdate);
    refreshWorkspaceFiles();
}

void EditorSession::dismissPendingAgentGuidanceUpdate() {
    assign(pendingAgentGuidanceUpdate_, std::nullopt, EditorSessionField::pendingAgentGuidanceUpdate);
}

void EditorSession::repairGitTracking() {
    if (!workspace_) {
        return;
    }
    assign(gitTrackingIssue_, workspaceService_.repairGitTracking(*workspace_),
           EditorSessionField::gitTrackingIssue);
    refreshWorkspaceFiles();
}

void EditorSession::dismissGitTrackingIssue() {
    assign(gitTrackingIssue_, std::nullopt, EditorSessionField::gitTrackingIssue);
}

void EditorSession::dismissDocumentRecoveryMessage() {
    assign(lastDocumentRecovery_, std::nullopt, EditorSessionField::lastDocumentRecovery);
}

} // namespace zentik
