#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DuzaziDurOred/Session/DocumentFileAccess.hpp"
#include "Platform/Error.hpp"

#include <exception>
#include <utility>

namespace zentik {

void EditorSession::persistActiveDocumentIfAvailable() {
    if (state_->connection.activeDocumentURL() == nullptr) {
        return;
    }
    completeGitTracking();
    const std::filesystem::path documentURL = *state_->connection.activeDocumentURL();
    std::filesystem::path lockRoot;
    try {
        lockRoot = workspaceTracking_.lockRoots().root(documentURL);
    } catch (const std::exception& error) {
        applySaveResult(state_, DocumentSaveResult::failed(error), true);
        throw;
    }
    const std::uint64_t sequence =
        autosave_.hand(documentSaveRequest(*state_, documentURL, lockRoot, workspaceService_.clock()));
    // A writer that wrote at once answers here, and its failure reaches the caller as it always did.
    applyDocumentWrites(autosave_.takeFinished(), sequence);
}

void EditorSession::applyDocumentWrites(const std::vector<DocumentSaveResult>& results,
                                        std::optional<std::uint64_t> rethrowingFor) {
    std::exception_ptr error;
    for (const DocumentSaveResult& result : results) {
        if (applySaveResult(state_, result, autosave_.isNewest(result))) {
            refreshWorkspaceFiles();
        }
        if (rethrowingFor == result.sequence) {
            error = result.error;
        }
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

void EditorSession::useDocumentWriter(std::unique_ptr<DocumentWriter> writer) {
    applyDocumentWrites(autosave_.useWriter(std::move(writer)), std::nullopt);
}

void EditorSession::applyFinishedDocumentWrites() {
    applyDocumentWrites(autosave_.takeFinished(), std::nullopt);
}

void EditorSession::finishDocumentWrites() {
    applyDocumentWrites(autosave_.waitForAll(), std::nullopt);
}

void EditorSession::persistPendingDocumentChanges() {
    applyFinishedDocumentWrites();
    const auto& fileState = state_->connection.activeDocumentFileState;
    // A change on disk waits for the person's choice in its banner; saving again would only be refused. A
    // write still running carries the newest edits already.
    if (!state_->connection.hasUnpersistedDocumentChanges || (fileState && fileState->hasExternalChanges) ||
        autosave_.isWriting()) {
        return;
    }
    persistActiveDocumentIfAvailable();
}

void EditorSession::keepUnsavedEditsBeforeClosing() {
    finishDocumentWrites();
    if (!state_->connection.hasUnpersistedDocumentChanges ||
        state_->connection.activeDocumentURL() == nullptr) {
        return;
    }
    try {
        persistActiveDocumentIfAvailable();
        const std::uint64_t sequence = autosave_.lastHanded();
        applyDocumentWrites(autosave_.waitForAll(), sequence);
        return;
    } catch (const Error&) {
        // Kept beside the recovery copies instead, as "Discard & Reload" keeps them.
    }
    keepUnsavedProject(state_->connection, currentProject(*state_), workspaceService_.clock().now());
}

} // namespace zentik
