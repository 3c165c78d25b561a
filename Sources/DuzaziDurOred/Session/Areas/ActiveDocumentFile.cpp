/*
 * Compares the active document's file with the identity last recorded for it and, when another
 * program has changed it, loads the new content into the session. The recorded file state in the
 * connection is the baseline: a snapshot sets it, detection compares against it, and a reload
 * replaces it after a successful read. The session's own writes must be settled before a
 * comparison, or they would count as foreign changes. Results and error messages go into the
 * connection through applyConnection.
 */
#include "DuzaziDurOred/Session/Areas/ActiveDocumentFile.hpp"
#include "DuzaziDurOred/Session/Road/DocumentChanges.hpp"
#include "DuzaziDurOred/Session/Road/WorkspaceFiles.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Git/DocumentQuarantine.hpp"
#include "DuzaziDurOred/Session/Road/DocumentAutosave.hpp"
#include "DuzaziDurOred/Session/Road/DocumentFileAccess.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

std::optional<TimePoint> modificationDate(const std::filesystem::path& url) {
    return modificationTime(standardizedPath(url));
}

// With a document URL this replaces just the recorded file state and leaves both error messages
// alone. Without one, the file state, the reload error and the save error are all cleared, since
// they would describe a document that is no longer active.
void snapshotActiveDocumentFile(ActiveDocumentFileWriter state) {
    if (state->connection.activeDocumentURL() == nullptr) {
        state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
            connection.activeDocumentFileState = std::nullopt;
        }));
        state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
            connection.activeDocumentReloadError = std::nullopt;
        }));
        state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
            connection.activeDocumentSaveError = std::nullopt;
        }));
        return;
    }
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentFileState = currentFileState(*state->connection.activeDocumentURL());
    }));
}

// Returns false without touching the recorded state while a write is still running, so a later
// call has to repeat the check. Otherwise the result is also stored as hasExternalChanges. The
// last known identity is left as it was, so an unhandled change is reported again by the next
// check.
bool detectActiveDocumentExternalChange(ActiveDocumentFileWriter state, DocumentChanges& changes) {
    // A write of the session's own that is still running would show as another program's.
    changes.applyFinishedDocumentWrites();
    if (changes.isWriting()) {
        return false;
    }
    // With no baseline there is nothing to compare with: the file as it is now becomes the
    // baseline and counts as unchanged.
    if (!state->connection.activeDocumentFileState) {
        snapshotActiveDocumentFile(state);
        return false;
    }
    // A reference into the recorded file state, so the identity and the date are both read before
    // applyConnection below rewrites the connection.
    const std::filesystem::path& documentURL = state->connection.activeDocumentFileState->documentURL;
    const bool changed = EditorWorkspaceConnection::isExternalChange(
        state->connection.activeDocumentFileState->lastKnownIdentity, fileIdentity(documentURL));
    const std::optional<TimePoint> current = modificationDate(documentURL);
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentFileState->detectedModificationDate = current;
        connection.activeDocumentFileState->hasExternalChanges = changed;
    }));
    return changed;
}

// Returns true when new content was loaded and false when the file is unchanged. It throws when
// there is no active document, when local changes would be lost without permission, or when
// reading fails; the last two also leave a message in activeDocumentReloadError.
bool reloadActiveWorkspaceDocumentIfNeeded(ActiveDocumentFileWriter state, DocumentChanges& changes,
                                           const ZentikWorkspaceService& workspaceService,
                                           bool allowDiscardingLocalChanges) {
    // The session's own writes land and are recorded first: none is taken for another program's.
    changes.finishDocumentWrites();
    if (state->connection.activeDocumentURL() == nullptr) {
        throw ZentikWorkspaceError::activeDocumentMissing();
    }
    // A copy, because the connection that holds the URL is rewritten several times below while the
    // path is still needed.
    const std::filesystem::path documentURL = *state->connection.activeDocumentURL();
    // Held from the check to the recorded identity: no agent's write lands between the read and the record.
    const WorkspaceWriteLock lock = changes.workspaceTracking().lockRoots().lock(documentURL);
    // Also taken when no baseline existed yet: detection has then just recorded one, and the file
    // is not read.
    if (!detectActiveDocumentExternalChange(state, changes)) {
        state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
            connection.activeDocumentReloadError = std::nullopt;
        }));
        return false;
    }
    if (!allowDiscardingLocalChanges && state->connection.hasUnpersistedDocumentChanges) {
        const ZentikWorkspaceError error = ZentikWorkspaceError::localChangesPending();
        state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
            connection.activeDocumentReloadError =
                EditorWorkspaceConnection::reloadErrorMessage(error, documentURL);
        }));
        throw error;
    }
    // Has to come before the load, while currentProject still gives the session's project and not
    // the one from the file.
    keepUnsavedProject(state->connection, currentProject(*state), workspaceService.clock().now());
    // Declared outside the try block because the file state is recorded further down, once the
    // load has succeeded. The catch block leaves the old baseline in place, so after a failed read
    // the next call still sees the change and tries again.
    std::optional<ZentikExternalDocumentState> read;
    try {
        DocumentFileRead file = readDocumentFile(documentURL, workspaceService.documentReadRunner());
        changes.load(std::move(file.project));
        read = std::move(file.fileState);
    } catch (const std::exception& error) {
        state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
            connection.activeDocumentReloadError =
                EditorWorkspaceConnection::reloadErrorMessage(error, documentURL);
        }));
        throw;
    }
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        // The root folder is carried over from the existing workspace, which therefore must be
        // present here.
        connection.workspace = ZentikWorkspace(state->connection.workspace->rootURL, documentURL);
    }));
    refreshWorkspaceFiles(state, workspaceService);
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentFileState = std::move(read);
    }));
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentReloadError = std::nullopt;
    }));
    return true;
}

} // namespace zentik
