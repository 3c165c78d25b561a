#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

ZentikProject EditorSession::currentProject() const {
    return ZentikProject{std::string(DesignPersistenceModule::currentZentikSchemaVersion),
                         activeProjectMetadata_,
                         std::nullopt,
                         document_,
                         animations_,
                         prototypes_,
                         components_};
}

bool EditorSession::activeDocumentChangedOnDisk() {
    if (!connection_.fileStateDescribesActiveDocument()) {
        return false;
    }
    // A file that disappeared is written again: nothing on disk is lost by it.
    const std::optional<TimePoint> current =
        modificationDate(connection_.activeDocumentFileState->documentURL);
    if (!current || !EditorWorkspaceConnection::isExternalChange(
                        connection_.activeDocumentFileState->lastKnownModificationDate, current)) {
        return false;
    }
    assignEdited(connection_.activeDocumentFileState, EditorSessionField::activeDocumentFileState,
                 [&current](std::optional<ZentikExternalDocumentState>& state) {
                     state->detectedModificationDate = current;
                     state->hasExternalChanges = true;
                 });
    return true;
}

void EditorSession::persistActiveDocumentIfAvailable() {
    if (connection_.activeDocumentURL() == nullptr) {
        return;
    }
    // An agent's write that landed since the last read stays on disk; the window offers to reload it.
    if (activeDocumentChangedOnDisk()) {
        assign(connection_.hasUnpersistedDocumentChanges, true,
               EditorSessionField::hasUnpersistedDocumentChanges);
        throw ZentikWorkspaceError::localChangesPending();
    }
    editInPlace(activeProjectMetadata_, EditorSessionField::activeProjectMetadata,
                [this](ZentikProjectMetadata& metadata) {
                    metadata.title = title_;
                    metadata.updatedAt = iso8601Text(workspaceService_.clock().now());
                });
    try {
        ZentikProjectCodec().write(currentProject(), *connection_.activeDocumentURL());
    } catch (...) {
        assign(connection_.hasUnpersistedDocumentChanges, true,
               EditorSessionField::hasUnpersistedDocumentChanges);
        throw;
    }
    assign(connection_.hasUnpersistedDocumentChanges, false,
           EditorSessionField::hasUnpersistedDocumentChanges);
    snapshotActiveDocumentFile();
    refreshWorkspaceFiles();
}

} // namespace zentik
