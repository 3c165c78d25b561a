#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Session/DocumentFileAccess.hpp"
#include "DuzaziDurOred/Session/DocumentSaveResult.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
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
    const std::filesystem::path documentURL = *state_->connection.activeDocumentURL();
    try {
        // Agents' runs take the same lock, so none lands between the check and the write, and the identity
        // recorded after the write is this session's own. The window never waits longer than a frame for it.
        const WorkspaceWriteLock lock =
            workspaceTracking_.lockRoots().lock(documentURL, std::nullopt, editorSaveLockWait);
        // An agent's write that landed since the last read stays on disk; the window offers to reload it.
        if (activeDocumentChangedOnDisk(state_)) {
            applySaveResult(DocumentSaveResult::refusedForExternalChange());
            throw ZentikWorkspaceError::localChangesPending();
        }
        state_.applyView(edited(state_->view,
                                [this](EditorDocumentView& view) {
                                    view.activeProjectMetadata.title = state_->view.title;
                                    view.activeProjectMetadata.updatedAt =
                                        iso8601Text(workspaceService_.clock().now());
                                }),
                         EditorSessionField::activeProjectMetadata);
        ZentikProjectCodec().write(currentProject(*state_), documentURL);
        applySaveResult(DocumentSaveResult::written(currentFileState(documentURL)));
    } catch (const ZentikWorkspaceError& error) {
        if (!(error == ZentikWorkspaceError::localChangesPending())) {
            applySaveResult(DocumentSaveResult::failed(error));
        }
        throw;
    } catch (const std::exception& error) {
        applySaveResult(DocumentSaveResult::failed(error));
        throw;
    }
}

void EditorSession::applySaveResult(const DocumentSaveResult& result) {
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.hasUnpersistedDocumentChanges = !result.writtenFileState.has_value();
    }));
    state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
        connection.activeDocumentSaveError = result.failure;
    }));
    if (result.writtenFileState) {
        state_.applyConnection(edited(state_->connection, [&](EditorWorkspaceConnection& connection) {
            connection.activeDocumentFileState = *result.writtenFileState;
        }));
        refreshWorkspaceFiles();
    }
}

void EditorSession::persistPendingDocumentChanges() {
    const auto& fileState = state_->connection.activeDocumentFileState;
    // A change on disk waits for the person's choice in its banner; saving again would only be refused.
    if (!state_->connection.hasUnpersistedDocumentChanges || (fileState && fileState->hasExternalChanges)) {
        return;
    }
    persistActiveDocumentIfAvailable();
}

void EditorSession::keepUnsavedEditsBeforeClosing() {
    if (!state_->connection.hasUnpersistedDocumentChanges ||
        state_->connection.activeDocumentURL() == nullptr) {
        return;
    }
    try {
        persistActiveDocumentIfAvailable();
        return;
    } catch (const Error&) {
        // Kept beside the recovery copies instead, as "Discard & Reload" keeps them.
    }
    keepUnsavedProject(state_->connection, currentProject(*state_), workspaceService_.clock().now());
}

} // namespace zentik
