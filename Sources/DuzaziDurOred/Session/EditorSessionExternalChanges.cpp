#include "DuzaziDurOred/Session/EditorSession.hpp"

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
    assign(state_.connection.activeDocumentFileState,
           currentFileState(*state_.connection.activeDocumentURL()),
           EditorSessionField::activeDocumentFileState);
}

bool EditorSession::detectActiveDocumentExternalChange() {
    if (!state_.connection.activeDocumentFileState) {
        snapshotActiveDocumentFile();
        return false;
    }
    const std::filesystem::path& documentURL = state_.connection.activeDocumentFileState->documentURL;
    const bool changed = EditorWorkspaceConnection::isExternalChange(
        state_.connection.activeDocumentFileState->lastKnownIdentity, fileIdentity(documentURL));
    const std::optional<TimePoint> current = modificationDate(documentURL);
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
    // Held from the check to the recorded identity: no agent's write lands between the read and the record.
    const WorkspaceWriteLock lock = lockDocumentForEditing(documentURL);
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
    keepUnsavedProject(state_.connection, currentProject(), workspaceService_.clock().now());
    std::optional<ZentikExternalDocumentState> read;
    try {
        DocumentFileRead file = readDocumentFile(documentURL);
        load(std::move(file.project));
        read = std::move(file.fileState);
    } catch (const std::exception& error) {
        assign(state_.connection.activeDocumentReloadError,
               EditorWorkspaceConnection::reloadErrorMessage(error, documentURL),
               EditorSessionField::activeDocumentReloadError);
        throw;
    }
    assign(state_.connection.workspace, ZentikWorkspace(state_.connection.workspace->rootURL, documentURL),
           EditorSessionField::workspace);
    refreshWorkspaceFiles();
    assign(state_.connection.activeDocumentFileState, std::move(read),
           EditorSessionField::activeDocumentFileState);
    assign(state_.connection.activeDocumentReloadError, std::nullopt,
           EditorSessionField::activeDocumentReloadError);
    return true;
}

} // namespace zentik
