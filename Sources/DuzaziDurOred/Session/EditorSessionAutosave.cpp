#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Session/DocumentFileAccess.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

ZentikProject currentProject(const EditorState& state) {
    return ZentikProject{std::string(DesignPersistenceModule::currentZentikSchemaVersion),
                         state.view.activeProjectMetadata,
                         std::nullopt,
                         state.view.document,
                         state.stores.animations,
                         state.stores.prototypes,
                         state.stores.components};
}

bool activeDocumentChangedOnDisk(ObservedEditorState& state) {
    if (!state->connection.fileStateDescribesActiveDocument()) {
        return false;
    }
    // A file that disappeared is written again: nothing on disk is lost by it.
    const std::optional<FileIdentity> identity =
        fileIdentity(state->connection.activeDocumentFileState->documentURL);
    if (!identity || !EditorWorkspaceConnection::isExternalChange(
                         state->connection.activeDocumentFileState->lastKnownIdentity, identity)) {
        return false;
    }
    const std::optional<TimePoint> current =
        modificationDate(state->connection.activeDocumentFileState->documentURL);
    state.applyConnection(edited(state->connection, [&current](EditorWorkspaceConnection& connection) {
        connection.activeDocumentFileState->detectedModificationDate = current;
        connection.activeDocumentFileState->hasExternalChanges = true;
    }));
    return true;
}

void EditorSession::persistActiveDocumentIfAvailable() {
    if (state_->connection.activeDocumentURL() == nullptr) {
        return;
    }
    completeGitTracking();
    // Agents' runs take the same lock, so none lands between the check and the write, and the identity
    // recorded after the write is this session's own.
    std::optional<WorkspaceWriteLock> lock;
    try {
        lock.emplace(lockRoots_.lock(*state_->connection.activeDocumentURL()));
    } catch (...) {
        state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
            connection.hasUnpersistedDocumentChanges = true;
        }));
        throw;
    }
    // An agent's write that landed since the last read stays on disk; the window offers to reload it.
    if (activeDocumentChangedOnDisk(state_)) {
        state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
            connection.hasUnpersistedDocumentChanges = true;
        }));
        throw ZentikWorkspaceError::localChangesPending();
    }
    state_.applyView(edited(state_->view,
                            [this](EditorDocumentView& view) {
                                view.activeProjectMetadata.title = state_->view.title;
                                view.activeProjectMetadata.updatedAt =
                                    iso8601Text(workspaceService_.clock().now());
                            }),
                     EditorSessionField::activeProjectMetadata);
    try {
        ZentikProjectCodec().write(currentProject(*state_), *state_->connection.activeDocumentURL());
    } catch (...) {
        state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
            connection.hasUnpersistedDocumentChanges = true;
        }));
        throw;
    }
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.hasUnpersistedDocumentChanges = false;
    }));
    snapshotActiveDocumentFile(state_);
    refreshWorkspaceFiles();
}

} // namespace zentik
