#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

void EditorSession::refreshWorkspaceFiles() {
    std::vector<ZentikWorkspaceFileItem> files;
    if (state_.connection.workspace) {
        try {
            files = workspaceService_.fileTree(*state_.connection.workspace);
        } catch (const Error&) {
            // A folder that cannot be listed shows as empty; the next refresh tries again.
        }
    }
    assign(state_.connection.workspaceFiles, std::move(files), EditorSessionField::workspaceFiles);
}

std::optional<TimePoint> EditorSession::modificationDate(const std::filesystem::path& url) {
    return modificationTime(standardizedPath(url));
}

void EditorSession::snapshotActiveDocumentFile() {
    if (state_.connection.activeDocumentURL() == nullptr) {
        assign(state_.connection.activeDocumentFileState, std::nullopt,
               EditorSessionField::activeDocumentFileState);
        assign(state_.connection.activeDocumentReloadError, std::nullopt,
               EditorSessionField::activeDocumentReloadError);
        return;
    }
    const std::filesystem::path& documentURL = *state_.connection.activeDocumentURL();
    assign(state_.connection.activeDocumentFileState,
           ZentikExternalDocumentState(standardizedPath(documentURL), modificationDate(documentURL)),
           EditorSessionField::activeDocumentFileState);
}

bool EditorSession::detectActiveDocumentExternalChange() {
    if (!state_.connection.activeDocumentFileState) {
        snapshotActiveDocumentFile();
        return false;
    }
    const std::optional<TimePoint> current =
        modificationDate(state_.connection.activeDocumentFileState->documentURL);
    const bool changed = EditorWorkspaceConnection::isExternalChange(
        state_.connection.activeDocumentFileState->lastKnownModificationDate, current);
    assignEdited(state_.connection.activeDocumentFileState, EditorSessionField::activeDocumentFileState,
                 [&](std::optional<ZentikExternalDocumentState>& state) {
                     state->detectedModificationDate = current;
                     state->hasExternalChanges = changed;
                 });
    return changed;
}

bool EditorSession::reloadActiveWorkspaceDocumentIfNeeded(bool allowDiscardingLocalChanges) {
    if (state_.connection.activeDocumentURL() == nullptr) {
        throw ZentikWorkspaceError::activeDocumentMissing();
    }
    const std::filesystem::path documentURL = *state_.connection.activeDocumentURL();
    if (!detectActiveDocumentExternalChange()) {
        assign(state_.connection.activeDocumentReloadError, std::nullopt,
               EditorSessionField::activeDocumentReloadError);
        return false;
    }
    if (!allowDiscardingLocalChanges && state_.connection.hasUnpersistedDocumentChanges) {
        const ZentikWorkspaceError error = ZentikWorkspaceError::localChangesPending();
        assign(state_.connection.activeDocumentReloadError,
               EditorWorkspaceConnection::reloadErrorMessage(error, documentURL),
               EditorSessionField::activeDocumentReloadError);
        throw error;
    }
    try {
        load(ZentikProjectCodec().read(documentURL));
    } catch (const std::exception& error) {
        assign(state_.connection.activeDocumentReloadError,
               EditorWorkspaceConnection::reloadErrorMessage(error, documentURL),
               EditorSessionField::activeDocumentReloadError);
        throw;
    }
    assign(state_.connection.workspace, ZentikWorkspace(state_.connection.workspace->rootURL, documentURL),
           EditorSessionField::workspace);
    refreshWorkspaceFiles();
    snapshotActiveDocumentFile();
    assign(state_.connection.activeDocumentReloadError, std::nullopt,
           EditorSessionField::activeDocumentReloadError);
    return true;
}

} // namespace zentik
