/*
 * Turns the editor state into save requests, passes them to a writer and folds the answers back
 * into the state. A request is built from the state, numbered as it is handed over, and matched to
 * its result by that number. Results are collected with or without waiting, then applied one by
 * one on the observed state. Two counters, the last number handed and the highest answered, tell
 * whether a write is still out and whether a result is the newest.
 */
#include "DuzaziDurOred/Session/Road/DocumentAutosave.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "Platform/Paths.hpp"

#include <algorithm>
#include <utility>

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

DocumentAutosave::DocumentAutosave() : writer_(std::make_unique<SynchronousDocumentWriter>()) {}

std::vector<DocumentSaveResult> DocumentAutosave::useWriter(std::unique_ptr<DocumentWriter> writer) {
    // The old writer is emptied before it is replaced; afterwards its results could no longer be
    // collected. The caller has to apply what is returned here.
    std::vector<DocumentSaveResult> results = waitForAll();
    writer_ = std::move(writer);
    return results;
}

std::uint64_t DocumentAutosave::hand(DocumentSaveRequest request) {
    // Numbers start at 1, so 0 in either counter means that nothing was handed or answered yet.
    request.sequence = ++lastHanded_;
    writer_->submit(std::move(request));
    return lastHanded_;
}

std::vector<DocumentSaveResult> DocumentAutosave::takeFinished() {
    return taken(writer_->takeFinished());
}

std::vector<DocumentSaveResult> DocumentAutosave::waitForAll() {
    return taken(writer_->waitForAll());
}

std::vector<DocumentSaveResult> DocumentAutosave::taken(std::vector<DocumentSaveResult> results) {
    // Sorted by number so that the caller applies older results first and the newest one has the
    // last word on the state: results 3 and 2 are returned as 2, 3, and lastAnswered_ becomes 3.
    std::stable_sort(
        results.begin(), results.end(),
        [](const DocumentSaveResult& a, const DocumentSaveResult& b) { return a.sequence < b.sequence; });
    for (const DocumentSaveResult& result : results) {
        lastAnswered_ = std::max(lastAnswered_, result.sequence);
    }
    return results;
}

DocumentSaveRequest documentSaveRequest(const EditorState& state, const std::filesystem::path& documentURL,
                                        const std::filesystem::path& lockRoot, const Clock& clock) {
    DocumentSaveRequest request;
    request.documentURL = documentURL;
    request.project = currentProject(state);
    // The title shown in the view replaces the one in the stored metadata, which may lag behind
    // until a result brings the stamped title back.
    request.project.metadata.title = state.view.title;
    // The request keeps a pointer, so the clock must live until the write has been made.
    request.clock = &clock;
    request.lockRoot = lockRoot;
    // The window never waits longer than a frame for the lock when it writes itself.
    request.lockWait = editorSaveLockWait;
    request.checksExternalChange = state.connection.fileStateDescribesActiveDocument();
    // Without a file state for this very document there is no identity to compare with, and the
    // request asks for no check.
    if (request.checksExternalChange) {
        request.lastKnownIdentity = state.connection.activeDocumentFileState->lastKnownIdentity;
    }
    return request;
}

bool applySaveResult(ObservedEditorState& state, const DocumentSaveResult& result, bool newest) {
    if (result.stampedMetadata) {
        // Just the two stamped fields are copied; the rest of the metadata stays as the session
        // has it now.
        state.applyView(edited(state->view,
                               [&result](EditorDocumentView& view) {
                                   view.activeProjectMetadata.title = result.stampedMetadata->title;
                                   view.activeProjectMetadata.updatedAt = result.stampedMetadata->updatedAt;
                               }),
                        EditorSessionField::activeProjectMetadata);
    }
    // The test also ensures that activeDocumentFileState holds a value before the edit
    // dereferences it.
    if (result.refusedForExternalChange && state->connection.fileStateDescribesActiveDocument()) {
        state.applyConnection(edited(state->connection, [&result](EditorWorkspaceConnection& connection) {
            connection.activeDocumentFileState->detectedModificationDate = result.detectedModificationDate;
            connection.activeDocumentFileState->hasExternalChanges = true;
        }));
    }
    const bool written = result.writtenFileState.has_value();
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        // With requests 4 and 5 handed, a written result 4 leaves the flag set, since 5 carries
        // later edits; a written 5 clears it.
        connection.hasUnpersistedDocumentChanges = !(written && newest);
    }));
    state.applyConnection(edited(state->connection, [&result](EditorWorkspaceConnection& connection) {
        connection.activeDocumentSaveError = result.failure;
    }));
    if (written) {
        state.applyConnection(edited(state->connection, [&result](EditorWorkspaceConnection& connection) {
            connection.activeDocumentFileState = *result.writtenFileState;
        }));
    }
    return written;
}

} // namespace zentik
