#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

bool EditorSession::activeDocumentChangedOnDisk() {
    if (!activeDocumentFileState_ ||
        activeDocumentFileState_->documentURL != standardizedPath(*workspace_->activeDocumentURL)) {
        return false;
    }
    // A file that disappeared is written again: nothing on disk is lost by it.
    const std::optional<FileIdentity> identity = fileIdentity(activeDocumentFileState_->documentURL);
    if (!identity || !isExternalChange(activeDocumentFileState_->lastKnownIdentity, identity)) {
        return false;
    }
    const std::optional<TimePoint> current = modificationDate(activeDocumentFileState_->documentURL);
    assignEdited(activeDocumentFileState_, EditorSessionField::activeDocumentFileState,
                 [&current](std::optional<ZentikExternalDocumentState>& state) {
                     state->detectedModificationDate = current;
                     state->hasExternalChanges = true;
                 });
    return true;
}

void EditorSession::persistActiveDocumentIfAvailable() {
    if (!workspace_ || !workspace_->activeDocumentURL) {
        return;
    }
    // Agents' runs take the same lock, so none lands between the check and the write, and the identity
    // recorded after the write is this session's own.
    std::optional<WorkspaceWriteLock> lock;
    try {
        lock.emplace(lockWorkspaceForEditing(workspace_->rootURL));
    } catch (...) {
        assign(hasUnpersistedDocumentChanges_, true, EditorSessionField::hasUnpersistedDocumentChanges);
        throw;
    }
    // An agent's write that landed since the last read stays on disk; the window offers to reload it.
    if (activeDocumentChangedOnDisk()) {
        assign(hasUnpersistedDocumentChanges_, true, EditorSessionField::hasUnpersistedDocumentChanges);
        throw ZentikWorkspaceError::localChangesPending();
    }
    editInPlace(activeProjectMetadata_, EditorSessionField::activeProjectMetadata,
                [this](ZentikProjectMetadata& metadata) {
                    metadata.title = title_;
                    metadata.updatedAt = iso8601Text(workspaceService_.clock().now());
                });
    try {
        ZentikProjectCodec().write(projectToSave(), *workspace_->activeDocumentURL);
    } catch (...) {
        assign(hasUnpersistedDocumentChanges_, true, EditorSessionField::hasUnpersistedDocumentChanges);
        throw;
    }
    assign(hasUnpersistedDocumentChanges_, false, EditorSessionField::hasUnpersistedDocumentChanges);
    snapshotActiveDocumentFile();
    refreshWorkspaceFiles();
}

ZentikProject EditorSession::projectToSave() const {
    return ZentikProject{std::string(DesignPersistenceModule::currentZentikSchemaVersion),
                         activeProjectMetadata_,
                         std::nullopt,
                         document_,
                         animations_,
                         prototypes_,
                         components_};
}

} // namespace zentik
