#include "DuzaziDurOred/Session/Areas/WorkspaceOpening.hpp"

#include "DuzaziDurOred/Session/Areas/ActiveDocumentFile.hpp"
#include "DuzaziDurOred/Session/Areas/TerminalTabActions.hpp"
#include "DuzaziDurOred/Session/Areas/WorkspaceBannerActions.hpp"
#include "DuzaziDurOred/Session/Road/DocumentChanges.hpp"
#include "DuzaziDurOred/Session/Road/WorkspaceFiles.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "DuzaziDurOred/Session/Road/DocumentAutosave.hpp"
#include "DuzaziDurOred/Session/Road/DocumentFileAccess.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Error.hpp"
#include "Platform/Paths.hpp"

#include <exception>
#include <utility>

namespace zentik {

namespace {

using OpeningConnectionWriter = EditorStateWriter<EditorStatePart::connection>;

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

// Under the document's write lock: repairs a broken file from its checkpoints, reads and loads it, and
// returns the file state taken before the read, for the caller to record once the document is active.
// `repositoryTopLevel`: the root's repository as opening the workspace just found it, if usable.
ZentikExternalDocumentState
recoverAndLoad(OpeningConnectionWriter state, DocumentChanges& changes,
               const ZentikWorkspaceService& workspaceService, const std::filesystem::path& documentURL,
               const std::filesystem::path& rootURL,
               const std::optional<std::filesystem::path>& repositoryTopLevel = std::nullopt) {
    // Agents' runs wait while the file is repaired and read; its identity is taken before the read, so a
    // write that lands after it is a change the next check sees. The window never waits for a run: a sound
    // file is read without the lock (agents write whole files at once), only a repair needs it.
    std::optional<WorkspaceWriteLock> lock;
    std::exception_ptr busy;
    try {
        lock.emplace(changes.workspaceTracking().lockRoots().lock(documentURL, repositoryTopLevel));
    } catch (const ZentikWorkspaceError& error) {
        if (error.errorCase() != ZentikWorkspaceErrorKind::workspaceBusy) {
            throw;
        }
        busy = std::current_exception();
    }
    workspaceService.validateDocumentURL(standardizedPath(documentURL), standardizedPath(rootURL));
    // A sound file is read and laid out once: the read, layout and draw list that find it sound are the ones
    // shown. Whether a document lays out depends on its tree alone, never on the viewport.
    std::optional<DocumentFileRead> read =
        readDecodableDocumentFile(documentURL, workspaceService.documentReadRunner());
    std::optional<KeptLayoutMemory::Derived> derived;
    if (read) {
        derived = changes.layoutMemory().deriveIfRenderable(read->project.document,
                                                            viewportSizeFor(*state, read->project.document));
    }
    if (!derived && busy) {
        std::rethrow_exception(busy);
    }
    std::optional<ZentikDocumentRecovery> recovery;
    if (!derived) {
        recovery = workspaceService.recoverDocumentIfNeeded(documentURL, rootURL);
    }
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.lastDocumentRecovery = std::move(recovery);
    }));
    if (!derived) {
        read = readDocumentFile(documentURL, workspaceService.documentReadRunner());
        changes.load(std::move(read->project));
        return std::move(read->fileState);
    }
    changes.loadChecked(std::move(read->project), std::move(derived));
    return std::move(read->fileState);
}

// The items in turn, the last ending newest, with one write of the stored list.
void addRecentItems(OpeningConnectionWriter state, const ZentikRecentStore& recentStore,
                    const std::vector<ZentikRecentItem>& items) {
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.recentItems = recentStore.add(items);
    }));
}

void addRecentItem(OpeningConnectionWriter state, const ZentikRecentStore& recentStore,
                   const ZentikRecentItem& item) {
    addRecentItems(state, recentStore, {item});
}

// With no workspace open: opens the project file's folder on that file, so no other file of the folder
// is read (or restored from Git) only to be replaced. False, with the caller to open the folder the
// usual way, when the file is not a project file, is missing or fails to open.
bool openFolderOnDocument(WorkspaceOpeningWriter state, DocumentChanges& changes,
                          const ZentikWorkspaceService& workspaceService,
                          const ZentikRecentStore& recentStore, const ZentikCLIInstaller& cliInstaller,
                          const UUIDTextSource& uuidTextSource, const std::filesystem::path& documentURL,
                          GitTrackingCheck check) {
    if (!isProjectFileName(documentURL)) {
        return false;
    }
    try {
        openWorkspace(state, changes, workspaceService, recentStore, cliInstaller, uuidTextSource,
                      standardizedPath(documentURL).parent_path(), documentURL, check);
    } catch (const Error&) {
        // The folder's own opening follows, and the file's error comes again where it always did; that
        // opening leaves the folder's Git start for later again, so it is not run here.
        changes.workspaceTracking().takePendingGitTracking();
        return false;
    }
    const std::filesystem::path* active = state->connection.activeDocumentURL();
    return active != nullptr && *active == standardizedPath(documentURL);
}

} // namespace

void createWorkspaceProject(WorkspaceOpeningWriter state, DocumentChanges& changes,
                            const ZentikWorkspaceService& workspaceService,
                            const ZentikRecentStore& recentStore, const ZentikCLIInstaller& cliInstaller,
                            const UUIDTextSource& uuidTextSource, std::string_view name,
                            const std::filesystem::path& parentURL) {
    changes.finishDocumentWrites(); // the document let go is on disk first
    changes.completeGitTracking();
    keepUnsavedProject(state->connection, currentProject(*state), workspaceService.clock().now());
    CreatedZentikWorkspace created = workspaceService.createProject(name, parentURL);
    std::optional<ZentikGitTrackingIssue> gitTrackingIssue =
        workspaceService.prepareGitTrackingForIssue(created.workspace.rootURL);
    changes.load(std::move(created.project));
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.workspace = created.workspace;
    }));
    refreshWorkspaceFiles(state, workspaceService);
    refreshCLIStatus(state, cliInstaller);
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.gitTrackingIssue = std::move(gitTrackingIssue);
    }));
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.pendingAgentGuidanceUpdate = std::nullopt;
    }));
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.lastAgentGuidanceUpdate = std::nullopt;
    }));
    ensureWorkspaceTerminalIsVisible(state, uuidTextSource);
    snapshotActiveDocumentFile(state);
    // The workspace is added last, so it is the newest item.
    addRecentItems(state, recentStore,
                   {ZentikRecentItem::document(created.documentURL),
                    ZentikRecentItem::workspace(created.workspace.rootURL)});
}

void openWorkspace(WorkspaceOpeningWriter state, DocumentChanges& changes,
                   const ZentikWorkspaceService& workspaceService, const ZentikRecentStore& recentStore,
                   const ZentikCLIInstaller& cliInstaller, const UUIDTextSource& uuidTextSource,
                   const std::filesystem::path& rootURL,
                   const std::optional<std::filesystem::path>& requestedDocumentURL, GitTrackingCheck check) {
    changes.finishDocumentWrites(); // the document let go is on disk first
    changes.completeGitTracking();
    keepUnsavedProject(state->connection, currentProject(*state), workspaceService.clock().now());
    // A start of tracking leaves the document's lock where it was: a root without a `.git` of its own gets
    // one only when no repository encloses it, and then its lock lay in the root already.
    const bool defersGitTracking = check == GitTrackingCheck::whenCompleted;
    ZentikWorkspaceService::OpenedWorkspace openedWithIssue =
        defersGitTracking
            ? ZentikWorkspaceService::OpenedWorkspace{workspaceService.openWorkspaceFolder(rootURL)}
            : workspaceService.openWorkspaceWithIssue(rootURL);
    ZentikWorkspace opened = std::move(openedWithIssue.workspace);
    std::optional<ZentikExternalDocumentState> fileState;
    std::optional<std::filesystem::path> documentURL;
    if (requestedDocumentURL && fileExists(*requestedDocumentURL)) {
        documentURL = standardizedPath(*requestedDocumentURL);
    } else {
        documentURL = preferredDocumentURL(opened, state->connection.recentItems, workspaceService);
    }
    if (defersGitTracking) {
        // Before the document is read: a document that fails to open must not keep the folder's start from
        // being tried, and a commit another program makes meanwhile must not pass for the start's own.
        workspaceService.noteGitStartOfUntrackedFolder(opened.rootURL);
        changes.workspaceTracking().deferGitTracking(opened.rootURL);
    }
    if (documentURL) {
        fileState = recoverAndLoad(state, changes, workspaceService, *documentURL, opened.rootURL,
                                   openedWithIssue.repositoryTopLevel);
        opened = ZentikWorkspace(opened.rootURL, *documentURL);
    }
    state.applyConnection(edited(
        state->connection, [&](EditorWorkspaceConnection& connection) { connection.workspace = opened; }));
    refreshWorkspaceFiles(state, workspaceService);
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentFileState = std::move(fileState);
    }));
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentReloadError = std::nullopt;
    }));
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.hasUnpersistedDocumentChanges = false;
    }));
    refreshCLIStatus(state, cliInstaller);
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.gitTrackingIssue = std::move(openedWithIssue.gitTrackingIssue);
    }));
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.pendingAgentGuidanceUpdate = workspaceService.pendingAgentGuidanceUpdate(opened);
    }));
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.lastAgentGuidanceUpdate = std::nullopt;
    }));
    ensureWorkspaceTerminalIsVisible(state, uuidTextSource);
    addRecentItems(state, recentStore, openedRecentItems(opened, requestedDocumentURL));
    EditorGallery gallery = state->gallery;
    gallery.isWelcomeGalleryPresented = false;
    state.applyGallery(std::move(gallery));
}

void openWorkspaceDocument(WorkspaceOpeningWriter state, DocumentChanges& changes,
                           const ZentikWorkspaceService& workspaceService,
                           const ZentikRecentStore& recentStore, const ZentikCLIInstaller& cliInstaller,
                           const UUIDTextSource& uuidTextSource, const std::filesystem::path& documentURL,
                           GitTrackingCheck check) {
    changes.finishDocumentWrites(); // the document let go is on disk first
    if (!state->connection.workspace) {
        if (openFolderOnDocument(state, changes, workspaceService, recentStore, cliInstaller, uuidTextSource,
                                 documentURL, check)) {
            return;
        }
        openWorkspace(state, changes, workspaceService, recentStore, cliInstaller, uuidTextSource,
                      standardizedPath(documentURL).parent_path(), std::nullopt, check);
    }
    if (!state->connection.workspace) {
        return;
    }
    const std::filesystem::path rootURL = state->connection.workspace->rootURL;
    workspaceService.validateDocumentURL(documentURL, rootURL);
    keepUnsavedProject(state->connection, currentProject(*state), workspaceService.clock().now());
    std::optional<ZentikExternalDocumentState> fileState;
    try {
        fileState = recoverAndLoad(state, changes, workspaceService, documentURL, rootURL);
    } catch (const Error&) {
        // The workspace stays open: what its Git tracking lacks is shown whatever state the document is in.
        state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
            connection.gitTrackingIssue =
                ZentikWorkspaceService::gitTrackingIssue(*state->connection.workspace);
        }));
        throw;
    }
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.workspace = ZentikWorkspace(rootURL, documentURL);
    }));
    refreshWorkspaceFiles(state, workspaceService);
    refreshCLIStatus(state, cliInstaller);
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.gitTrackingIssue = ZentikWorkspaceService::gitTrackingIssue(*state->connection.workspace);
    }));
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.pendingAgentGuidanceUpdate =
            workspaceService.pendingAgentGuidanceUpdate(*state->connection.workspace);
    }));
    ensureWorkspaceTerminalIsVisible(state, uuidTextSource);
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentFileState = std::move(*fileState);
    }));
    addRecentItem(state, recentStore, ZentikRecentItem::document(documentURL));
}

void openZentikFile(WorkspaceOpeningWriter state, DocumentChanges& changes,
                    const ZentikWorkspaceService& workspaceService, const ZentikRecentStore& recentStore,
                    const std::filesystem::path& url) {
    changes.finishDocumentWrites(); // the document let go is on disk first
    keepUnsavedProject(state->connection, currentProject(*state), workspaceService.clock().now());
    changes.load(ZentikProjectCodec().read(url));
    detachWorkspaceDocument(state);
    addRecentItem(state, recentStore, ZentikRecentItem::document(url));
}

void openExample(WorkspaceOpeningWriter state, DocumentChanges& changes,
                 const ZentikWorkspaceService& workspaceService, const CanonicalText& id) {
    changes.finishDocumentWrites(); // the document let go is on disk first
    if (!state->gallery.exampleLibrary) {
        throw ExampleGalleryError::exampleLibraryNotConfigured();
    }
    keepUnsavedProject(state->connection, currentProject(*state), workspaceService.clock().now());
    changes.load(state->gallery.exampleLibrary->project(id));
    detachWorkspaceDocument(state);
}

void detachWorkspaceDocument(WorkspaceOpeningWriter state) {
    // Content from elsewhere must not be autosaved over the workspace's document: the workspace keeps its
    // root but no longer names a document, and the file state goes with it.
    if (state->connection.workspace) {
        state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
            connection.workspace = ZentikWorkspace(state->connection.workspace->rootURL);
        }));
    }
    snapshotActiveDocumentFile(state);
}

void repairGitTracking(OpeningConnectionWriter state, DocumentChanges& changes,
                       const ZentikWorkspaceService& workspaceService) {
    changes.completeGitTracking();
    if (!state->connection.workspace) {
        return;
    }
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.gitTrackingIssue = workspaceService.repairGitTracking(*state->connection.workspace);
    }));
    refreshWorkspaceFiles(state, workspaceService);
}

} // namespace zentik
