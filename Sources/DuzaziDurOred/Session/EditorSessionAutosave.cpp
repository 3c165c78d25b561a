#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Session/DocumentFileAccess.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

ZentikProject EditorSession::currentProject() const {
    return ZentikProject{std::string(DesignPersistenceModule::currentZentikSchemaVersion),
                         state_.view.activeProjectMetadata,
                         std::nullopt,
                         state_.view.document,
                         state_.stores.animations,
                         state_.stores.prototypes,
                         state_.stores.components};
}

bool EditorSession::activeDocumentChangedOnDisk() {
    if (!state_.connection.fileStateDescribesActiveDocument()) {
        return false;
    }
    // A file that disappeared is written again: nothing on disk is lost by it.
    const std::optional<FileIdentity> identity =
        fileIdentity(state_.connection.activeDocumentFileState->documentURL);
    if (!identity || !EditorWorkspaceConnection::isExternalChange(
                         state_.connection.activeDocumentFileState->lastKnownIdentity, identity)) {
        return false;
    }
    const std::optional<TimePoint> current =
        modificationDate(state_.connection.activeDocumentFileState->documentURL);
    assignEdited(state_.connection.activeDocumentFileState, EditorSessionField::activeDocumentFileState,
                 [&current](std::optional<ZentikExternalDocumentState>& state) {
                     state->detectedModificationDate = current;
                     state->hasExternalChanges = true;
                 });
    return true;
}

void EditorSession::persistActiveDocumentIfAvailable() {
    if (state_.connection.activeDocumentURL() == nullptr) {
        return;
    }
    // Agents' runs take the same lock, so none lands between the check and the write, and the identity
    // recorded after the write is this session's own.
    std::optional<WorkspaceWriteLock> lock;
    try {
        lock.emplace(lockDocumentForEditing(*state_.connection.activeDocumentURL()));
    } catch (...) {
        assign(state_.connection.hasUnpersistedDocumentChanges, true,
               EditorSessionField::hasUnpersistedDocumentChanges);
        throw;
    }
    // An agent's write that landed since the last read stays on disk; the window offers to reload it.
    if (activeDocumentChangedOnDisk()) {
        assign(state_.connection.hasUnpersistedDocumentChanges, true,
               EditorSessionField::hasUnpersistedDocumentChanges);
        throw ZentikWorkspaceError::localChangesPending();
    }
    editInPlace(state_.view.activeProjectMetadata, EditorSessionField::activeProjectMetadata,
                [this](ZentikProjectMetadata& metadata) {
                    metadata.title = state_.view.title;
                    metadata.updatedAt = iso8601Text(workspaceService_.clock().now());
                });
    try {
        ZentikProjectCodec().write(currentProject(), *state_.connection.activeDocumentURL());
    } catch (...) {
        assign(state_.connection.hasUnpersistedDocumentChanges, true,
               EditorSessionField::hasUnpersistedDocumentChanges);
        throw;
    }
    assign(state_.connection.hasUnpersistedDocumentChanges, false,
           EditorSessionField::hasUnpersistedDocumentChanges);
    snapshotActiveDocumentFile();
    refreshWorkspaceFiles();
}

} // namespace zentik
