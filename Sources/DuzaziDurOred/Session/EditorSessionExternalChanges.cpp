/*
 * Notices when the active document's file was changed from outside the session and reloads it on
 * request. A snapshot records the file's identity, detection compares that with the file on disk,
 * and a reload replaces both the project in memory and the recorded identity. The session's own
 * writes have to be accounted for before any comparison, or they would look like outside changes.
 * Results and error messages are kept in the connection state, where the accessors read them.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Git/DocumentQuarantine.hpp"
#include "DuzaziDurOred/Session/DocumentFileAccess.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

void EditorSession::refreshWorkspaceFiles() {
    std::vector<ZentikWorkspaceFileItem> files;
    if (state_->connection.workspace) {
        try {
            files = workspaceService_.fileTree(*state_->connection.workspace);
        } catch (const Error&) {
            // A folder that cannot be listed shows as empty; the next refresh tries again.
        }
    }
    // Applied in every case, so without a workspace the old list is replaced by an empty one.
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.workspaceFiles = std::move(files);
    }));
}

std::optional<TimePoint> modificationDate(const std::filesystem::path& url) {
    return modificationTime(standardizedPath(url));
}

// With no active document it clears the file state and both error messages. With one, it replaces
// only the file state and leaves the errors standing.
void snapshotActiveDocumentFile(ObservedEditorState& state) {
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

bool EditorSession::detectActiveDocumentExternalChange() {
    // A write of the session's own that is still running would show as another program's.
    applyFinishedDocumentWrites();
    // While a write is running the file cannot be judged, so the answer is no and the recorded
    // state stays as it is.
    if (autosave_.isWriting()) {
        return false;
    }
    // Without a recorded identity there is nothing to compare with. The first call only takes the
    // snapshot, and changes show from the next call on.
    if (!state_->connection.activeDocumentFileState) {
        snapshotActiveDocumentFile(state_);
        return false;
    }
    const std::filesystem::path& documentURL = state_->connection.activeDocumentFileState->documentURL;
    // The decision rests on the file identity; the modification date is only stored beside it. The
    // last known identity is not updated here, so a change keeps being reported until something
    // replaces the recorded state.
    const bool changed = EditorWorkspaceConnection::isExternalChange(
        state_->connection.activeDocumentFileState->lastKnownIdentity, fileIdentity(documentURL));
    const std::optional<TimePoint> current = modificationDate(documentURL);
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentFileState->detectedModificationDate = current;
        connection.activeDocumentFileState->hasExternalChanges = changed;
    }));
    return changed;
}

// Returns true after a reload and false when the file has not changed. It throws when there is no
// active document, when unsaved changes would be lost without permission, or when reading or
// loading fails.
bool EditorSession::reloadActiveWorkspaceDocumentIfNeeded(bool allowDiscardingLocalChanges) {
    // The session's own writes land and are recorded first: none is taken for another program's.
    finishDocumentWrites();
    if (state_->connection.activeDocumentURL() == nullptr) {
        throw ZentikWorkspaceError::activeDocumentMissing();
    }
    // Copied, because loading and the state changes below can replace the connection it comes
    // from.
    const std::filesystem::path documentURL = *state_->connection.activeDocumentURL();
    // Held from the check to the recorded identity: no agent's write lands between the read and the record.
    const WorkspaceWriteLock lock = workspaceTracking_.lockRoots().lock(documentURL);
    if (!detectActiveDocumentExternalChange()) {
        state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
            connection.activeDocumentReloadError = std::nullopt;
        }));
        return false;
    }
    // The refusal is both stored for display and thrown. It comes before anything is loaded, so
    // the local edits are untouched.
    if (!allowDiscardingLocalChanges && state_->connection.hasUnpersistedDocumentChanges) {
        const ZentikWorkspaceError error = ZentikWorkspaceError::localChangesPending();
        state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
            connection.activeDocumentReloadError =
                EditorWorkspaceConnection::reloadErrorMessage(error, documentURL);
        }));
        throw error;
    }
    // Has to run before load, which replaces the project it keeps.
    keepUnsavedProject(state_->connection, currentProject(*state_), workspaceService_.clock().now());
    std::optional<ZentikExternalDocumentState> read;
    try {
        DocumentFileRead file = readDocumentFile(documentURL);
        load(std::move(file.project));
        // Set only once load has succeeded. When the read fails, the old identity stays recorded
        // and the next call finds the change again.
        read = std::move(file.fileState);
    } catch (const std::exception& error) {
        state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
            connection.activeDocumentReloadError =
                EditorWorkspaceConnection::reloadErrorMessage(error, documentURL);
        }));
        throw;
    }
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.workspace = ZentikWorkspace(state_->connection.workspace->rootURL, documentURL);
    }));
    refreshWorkspaceFiles();
    // The file state comes from the same read as the loaded project, so the recorded identity
    // matches what is now in memory.
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentFileState = std::move(read);
    }));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentReloadError = std::nullopt;
    }));
    return true;
}

} // namespace zentik
