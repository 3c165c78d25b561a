/*
 * Moves the session from one project to another: a new workspace, an opened folder, a document in
 * it, a loose file or an example. Each path first finishes pending writes and keeps the unsaved
 * project, then loads the new content, and then updates the connection, which the workspace files,
 * terminal and notices depend on. Documents inside a workspace load through recoverAndLoad, which
 * holds the write lock and repairs the file if needed. Loose files and examples are cut off from
 * the workspace's document instead. The remaining functions update or clear single fields of the
 * same connection.
 */
#include "DuzaziDurOred/Session/ActiveDocumentFile.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "DuzaziDurOred/Session/DocumentFileAccess.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "Platform/Error.hpp"
#include "Platform/Paths.hpp"

#include <utility>

namespace zentik {

namespace {

// Uses the overload that reports through an error code, so a path that cannot be queried counts as
// missing instead of throwing.
bool fileExists(const std::filesystem::path& url) {
    std::error_code error;
    return std::filesystem::exists(url, error);
}

// The workspace's own active document when it exists, else the newest existing recent document inside the
// root, else the root's first project file.
std::optional<std::filesystem::path> preferredDocumentURL(const ZentikWorkspace& workspace,
                                                          const std::vector<ZentikRecentItem>& recentItems,
                                                          const ZentikWorkspaceService& workspaceService) {
    const auto exists = fileExists;
    if (workspace.activeDocumentURL && exists(*workspace.activeDocumentURL)) {
        return standardizedPath(*workspace.activeDocumentURL);
    }
    for (const ZentikRecentItem& item : recentItems) {
        // The disk is asked last, so recent items of another kind or outside the root cost no file
        // access.
        if (item.kind == ZentikRecentKind::document &&
            ZentikWorkspaceService::isInsideWorkspace(item.url, workspace.rootURL) && exists(item.url)) {
            return standardizedPath(item.url);
        }
    }
    return workspaceService.firstDocumentURL(standardizedPath(workspace.rootURL));
}

// What opening the workspace adds to the recent items, oldest first: its document, then the workspace; a
// document asked for by name comes last instead, so it is the newest, as after opening it in the workspace.
std::vector<ZentikRecentItem>
openedRecentItems(const ZentikWorkspace& opened,
                  const std::optional<std::filesystem::path>& requestedDocumentURL) {
    std::vector<ZentikRecentItem> items;
    const std::optional<std::filesystem::path>& documentURL = opened.activeDocumentURL;
    // A requested file that was missing differs from the document opened in its place, so the
    // workspace is then the newest item. Requested and opened gives workspace, document; otherwise
    // document, workspace; with no document, the workspace alone.
    const bool isRequested =
        documentURL && requestedDocumentURL && *documentURL == standardizedPath(*requestedDocumentURL);
    if (documentURL && !isRequested) {
        items.push_back(ZentikRecentItem::document(*documentURL));
    }
    items.push_back(ZentikRecentItem::workspace(opened.rootURL));
    if (isRequested) {
        items.push_back(ZentikRecentItem::document(*documentURL));
    }
    return items;
}

} // namespace

void EditorSession::createWorkspaceProject(std::string_view name, const std::filesystem::path& parentURL) {
    finishDocumentWrites(); // the document let go is on disk first
    completeGitTracking();
    // Has to come before load, which replaces the project that currentProject reads here.
    keepUnsavedProject(state_->connection, currentProject(*state_), workspaceService_.clock().now());
    CreatedZentikWorkspace created = workspaceService_.createProject(name, parentURL);
    std::optional<ZentikGitTrackingIssue> gitTrackingIssue =
        workspaceService_.prepareGitTrackingForIssue(created.workspace.rootURL);
    load(std::move(created.project));
    // The workspace must be in the connection before the terminal step below, which returns
    // without doing anything when there is none.
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.workspace = created.workspace;
    }));
    refreshWorkspaceFiles();
    refreshCLIStatus();
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.gitTrackingIssue = std::move(gitTrackingIssue);
    }));
    // Guidance notices in the connection belong to the workspace that was open before, so both are
    // cleared.
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.pendingAgentGuidanceUpdate = std::nullopt;
    }));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.lastAgentGuidanceUpdate = std::nullopt;
    }));
    ensureWorkspaceTerminalIsVisible();
    snapshotActiveDocumentFile(state_);
    // The workspace is added last, so it is the newest item.
    addRecentItems({ZentikRecentItem::document(created.documentURL),
                    ZentikRecentItem::workspace(created.workspace.rootURL)});
}

// Names no document, which leaves the choice to preferredDocumentURL.
void EditorSession::openWorkspace(const std::filesystem::path& rootURL, GitTrackingCheck check) {
    openWorkspace(rootURL, std::nullopt, check);
}

// The document is loaded before the new workspace is written to the connection, so an exception
// from recoverAndLoad leaves this function before that write. The steps after it read the
// connection or the final value of opened, and so have to stay behind both.
void EditorSession::openWorkspace(const std::filesystem::path& rootURL,
                                  const std::optional<std::filesystem::path>& requestedDocumentURL,
                                  GitTrackingCheck check) {
    finishDocumentWrites(); // the document let go is on disk first
    completeGitTracking();
    keepUnsavedProject(state_->connection, currentProject(*state_), workspaceService_.clock().now());
    // Without a `.git` in the root, preparing may make one, which moves the document's lock: that waits for
    // no one.
    const bool defersGitTracking =
        check == GitTrackingCheck::whenCompleted && workspace_git::hasGitEntry(standardizedPath(rootURL));
    // The deferred branch fills in the workspace alone. The tracking issue and the repository's
    // top level keep their defaults, and the check itself is handed over at the end.
    ZentikWorkspaceService::OpenedWorkspace openedWithIssue =
        defersGitTracking
            ? ZentikWorkspaceService::OpenedWorkspace{workspaceService_.openWorkspaceFolder(rootURL)}
            : workspaceService_.openWorkspaceWithIssue(rootURL);
    ZentikWorkspace opened = std::move(openedWithIssue.workspace);
    std::optional<ZentikExternalDocumentState> fileState;
    std::optional<std::filesystem::path> documentURL;
    // A requested file that does not exist is no error here: the folder opens on its preferred
    // document, and callers that care must compare the active document afterwards.
    if (requestedDocumentURL && fileExists(*requestedDocumentURL)) {
        documentURL = standardizedPath(*requestedDocumentURL);
    } else {
        documentURL = preferredDocumentURL(opened, state_->connection.recentItems, workspaceService_);
    }
    if (documentURL) {
        fileState = recoverAndLoad(*documentURL, opened.rootURL, openedWithIssue.repositoryTopLevel);
        // Rebuilt so that the workspace names the document just loaded, which may differ from the
        // one the service found.
        opened = ZentikWorkspace(opened.rootURL, *documentURL);
    }
    state_.applyConnection(edited(
        state_->connection, [&](EditorWorkspaceConnection& connection) { connection.workspace = opened; }));
    refreshWorkspaceFiles();
    // Empty when no document was loaded, so the file state of the former document does not linger.
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentFileState = std::move(fileState);
    }));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentReloadError = std::nullopt;
    }));
    // What is shown now came from disk, and the former project's unsaved content was dealt with by
    // keepUnsavedProject above.
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.hasUnpersistedDocumentChanges = false;
    }));
    refreshCLIStatus();
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.gitTrackingIssue = std::move(openedWithIssue.gitTrackingIssue);
    }));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.pendingAgentGuidanceUpdate = workspaceService_.pendingAgentGuidanceUpdate(opened);
    }));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.lastAgentGuidanceUpdate = std::nullopt;
    }));
    ensureWorkspaceTerminalIsVisible();
    // Uses opened after it was rebuilt, so the document recorded is the one that was loaded.
    addRecentItems(openedRecentItems(opened, requestedDocumentURL));
    EditorGallery gallery = state_->gallery;
    gallery.isWelcomeGalleryPresented = false;
    state_.applyGallery(std::move(gallery));
    // Handed over last, once the workspace is fully in place; an exception on the way leaves
    // nothing deferred for it.
    if (defersGitTracking) {
        changes_.workspaceTracking().deferGitTracking(opened.rootURL);
    }
}

// With a workspace open, the document is loaded inside that root. With none, its folder is opened
// directly on it; if that does not work out, the folder opens on its preferred document and the
// code below then loads the requested one into it.
void EditorSession::openWorkspaceDocument(const std::filesystem::path& documentURL, GitTrackingCheck check) {
    finishDocumentWrites(); // the document let go is on disk first
    if (!state_->connection.workspace) {
        if (openFolderOnDocument(documentURL, check)) {
            return;
        }
        openWorkspace(standardizedPath(documentURL).parent_path(), std::nullopt, check);
    }
    if (!state_->connection.workspace) {
        return;
    }
    // A copy, not a reference, because the write below replaces the workspace this path comes
    // from.
    const std::filesystem::path rootURL = state_->connection.workspace->rootURL;
    // Checked before the open project is touched; recoverAndLoad checks again once it holds the
    // lock.
    workspaceService_.validateDocumentURL(documentURL, rootURL);
    keepUnsavedProject(state_->connection, currentProject(*state_), workspaceService_.clock().now());
    ZentikExternalDocumentState fileState = recoverAndLoad(documentURL, rootURL);
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.workspace = ZentikWorkspace(rootURL, documentURL);
    }));
    refreshWorkspaceFiles();
    refreshCLIStatus();
    // Reads the workspace that the write above put in place, as does the guidance check below, so
    // both must follow it.
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.gitTrackingIssue = ZentikWorkspaceService::gitTrackingIssue(*state_->connection.workspace);
    }));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.pendingAgentGuidanceUpdate =
            workspaceService_.pendingAgentGuidanceUpdate(*state_->connection.workspace);
    }));
    ensureWorkspaceTerminalIsVisible();
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentFileState = std::move(fileState);
    }));
    addRecentItem(ZentikRecentItem::document(documentURL));
}

// Returns true only when the document really became the active one; on false the caller goes on
// with its own way of opening.
bool EditorSession::openFolderOnDocument(const std::filesystem::path& documentURL, GitTrackingCheck check) {
    if (lowercasedExtension(documentURL) != workspace_layout::projectFileExtension) {
        return false;
    }
    try {
        openWorkspace(standardizedPath(documentURL).parent_path(), documentURL, check);
    } catch (const Error&) {
        // The folder's own opening follows, and the file's error comes again where it always did.
        return false;
    }
    // A normal return from openWorkspace is not proof enough, since it falls back to another
    // document when the requested file is missing.
    const std::filesystem::path* active = state_->connection.activeDocumentURL();
    return active != nullptr && *active == standardizedPath(documentURL);
}

// Loads the document by one of two ways. If it can be read and laid out, that same read and layout
// are handed on. Otherwise it is recovered, read afresh and loaded the ordinary way. The lock is a
// local, so it is held until the function returns, loading included. The returned file state
// belongs to the read whose project was loaded.
ZentikExternalDocumentState
EditorSession::recoverAndLoad(const std::filesystem::path& documentURL, const std::filesystem::path& rootURL,
                              const std::optional<std::filesystem::path>& repositoryTopLevel) {
    // Agents' runs wait while the file is repaired and read; its identity is taken before the read, so a
    // write that lands after it is a change the next check sees.
    const WorkspaceWriteLock lock =
        changes_.workspaceTracking().lockRoots().lock(documentURL, repositoryTopLevel);
    workspaceService_.validateDocumentURL(standardizedPath(documentURL), standardizedPath(rootURL));
    // A sound file is read and laid out once: the read, layout and draw list that find it sound are the ones
    // shown. Whether a document lays out depends on its tree alone, never on the viewport.
    std::optional<DocumentFileRead> read = readDecodableDocumentFile(documentURL);
    std::optional<KeptLayoutMemory::Derived> derived;
    if (read) {
        derived = changes_.layoutMemory().deriveIfRenderable(
            read->project.document, viewportSizeFor(*state_, read->project.document));
    }
    std::optional<ZentikDocumentRecovery> recovery;
    // An empty derived covers both failures: a file that could not be decoded, and one that
    // decoded but could not be laid out.
    if (!derived) {
        recovery = workspaceService_.recoverDocumentIfNeeded(documentURL, rootURL);
    }
    // Written on both ways, so loading a sound file also clears the message of an earlier
    // recovery.
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.lastDocumentRecovery = std::move(recovery);
    }));
    if (!derived) {
        // The first read is of no use here: it is empty or holds a tree that does not lay out, and
        // recovery may have changed the file since.
        read = readDocumentFile(documentURL);
        load(std::move(read->project));
        return std::move(read->fileState);
    }
    // Passing derived along spares a second layout of the same document.
    changes_.loadChecked(std::move(read->project), std::move(derived));
    return std::move(read->fileState);
}

void EditorSession::openZentikFile(const std::filesystem::path& url) {
    finishDocumentWrites(); // the document let go is on disk first
    keepUnsavedProject(state_->connection, currentProject(*state_), workspaceService_.clock().now());
    // The file is read before load is entered, so a failing read leaves the open project and its
    // workspace link alone.
    load(ZentikProjectCodec().read(url));
    detachWorkspaceDocument(state_);
    addRecentItem(ZentikRecentItem::document(url));
}

void EditorSession::openExample(const CanonicalText& id) {
    finishDocumentWrites(); // the document let go is on disk first
    // Tested before anything is kept or loaded, so a missing library leaves the current project in
    // place.
    if (!state_->gallery.exampleLibrary) {
        throw ExampleGalleryError::exampleLibraryNotConfigured();
    }
    keepUnsavedProject(state_->connection, currentProject(*state_), workspaceService_.clock().now());
    load(state_->gallery.exampleLibrary->project(id));
    detachWorkspaceDocument(state_);
}

void detachWorkspaceDocument(ObservedEditorState& state) {
    // Content from elsewhere must not be autosaved over the workspace's document: the workspace keeps its
    // root but no longer names a document, and the file state goes with it.
    if (state->connection.workspace) {
        // A ZentikWorkspace built from the root alone names no document, which is what cuts the
        // link.
        state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
            connection.workspace = ZentikWorkspace(state->connection.workspace->rootURL);
        }));
    }
    // Runs without a workspace too, and after the write above, so that it sees the connection
    // without a document.
    snapshotActiveDocumentFile(state);
}

void EditorSession::addRecentItem(const ZentikRecentItem& item) {
    addRecentItems({item});
}

// Items go in oldest first, so the last one given ends up newest. The list that the store returns
// replaces the one in the connection.
void EditorSession::addRecentItems(const std::vector<ZentikRecentItem>& items) {
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.recentItems = recentStore_.add(items);
    }));
}

void EditorSession::refreshCLIStatus() {
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.cliStatus = cliInstaller_.status();
    }));
}

void EditorSession::installCLIForCurrentUser() {
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        // The installer's own result becomes the status, so no separate refreshCLIStatus is
        // needed.
        connection.cliStatus = cliInstaller_.installForCurrentUser();
    }));
}

void EditorSession::applyPendingAgentGuidanceUpdate() {
    if (!state_->connection.workspace) {
        return;
    }
    // Applied before the notices change: if this throws, the pending update stays on show and can
    // be tried again.
    ZentikAgentGuidanceUpdate update =
        workspaceService_.applyAgentGuidanceUpdate(*state_->connection.workspace);
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.pendingAgentGuidanceUpdate = std::nullopt;
    }));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.lastAgentGuidanceUpdate = std::move(update);
    }));
    // Comes last, so the files are looked at after the update has been applied.
    refreshWorkspaceFiles();
}

// Clears the notice alone and applies nothing; opening a workspace or one of its documents works
// it out again.
void EditorSession::dismissPendingAgentGuidanceUpdate() {
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.pendingAgentGuidanceUpdate = std::nullopt;
    }));
}

void EditorSession::repairGitTracking() {
    // Runs ahead of the workspace test, so it happens even with no workspace open, and ahead of
    // the repair, whose result is then the last word on the issue.
    completeGitTracking();
    if (!state_->connection.workspace) {
        return;
    }
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.gitTrackingIssue = workspaceService_.repairGitTracking(*state_->connection.workspace);
    }));
    refreshWorkspaceFiles();
}

// Removes the message, not its cause; repairGitTracking is the call that acts on the repository.
void EditorSession::dismissGitTrackingIssue() {
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.gitTrackingIssue = std::nullopt;
    }));
}

// The next document that goes through recoverAndLoad sets this field anew.
void EditorSession::dismissDocumentRecoveryMessage() {
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.lastDocumentRecovery = std::nullopt;
    }));
}

} // namespace zentik
