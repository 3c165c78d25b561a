#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

void EditorSession::refreshWorkspaceFiles() {
    std::vector<ZentikWorkspaceFileItem> files;
    if (connection_.workspace) {
        try {
            files = workspaceService_.fileTree(*connection_.workspace);
        } catch (const Error&) {
            // A folder that cannot be listed shows as empty; the next refresh tries again.
        }
    }
    assign(connection_.workspaceFiles, std::move(files), EditorSessionField::workspaceFiles);
}

std::optional<TimePoint> EditorSession::modificationDate(const std::filesystem::path& url) {
    return modificationTime(standardizedPath(url));
}

void EditorSession::snapshotActiveDocumentFile() {
    if (connection_.activeDocumentURL() == nullptr) {
        assign(connection_.activeDocumentFileState, std::nullopt,
               EditorSessionField::activeDocumentFileState);
        assign(connection_.activeDocumentReloadError, std::nullopt,
               EditorSessionField::activeDocumentReloadError);
        return;
    }
    const std::filesystem::path& documentURL = *connection_.activeDocumentURL();
    assign(connection_.activeDocumentFileState,
           ZentikExternalDocumentState(standardizedPath(documentURL), modificationDate(documentURL)),
           EditorSessionField::activeDocumentFileState);
}

bool EditorSession::detectActiveDocumentExternalChange() {
    if (!connection_.activeDocumentFileState) {
        snapshotActiveDocumentFile();
        return false;
    }
    const std::optional<TimePoint> current =
        modificationDate(connection_.activeDocumentFileState->documentURL);
    const bool changed = EditorWorkspaceConnection::isExternalChange(
        connection_.activeDocumentFileState->lastKnownModificationDate, current);
    assignEdited(connection_.activeDocumentFileState, EditorSessionField::activeDocumentFileState,
                 [&](std::optional<ZentikExternalDocumentState>& state) {
                     state->detectedModificationDate = current;
                     state->hasExternalChanges = changed;
                 });
    return changed;
}

bool EditorSession::reloadActiveWorkspaceDocumentIfNeeded(bool allowDiscardingLocalChanges) {
    if (connection_.activeDocumentURL() == nullptr) {
        throw ZentikWorkspaceError::activeDocumentMissing();
    }
    const std::filesystem::path documentURL = *connection_.activeDocumentURL();
    if (!detectActiveDocumentExternalChange()) {
        assign(connection_.activeDocumentReloadError, std::nullopt,
               EditorSessionField::activeDocumentReloadError);
        return false;
    }
    if (!allowDiscardingLocalChanges && connection_.hasUnpersistedDocumentChanges) {
        const ZentikWorkspaceError error = ZentikWorkspaceError::localChangesPending();
        assign(connection_.activeDocumentReloadError,
               EditorWorkspaceConnection::reloadErrorMessage(error, documentURL),
               EditorSessionField::activeDocumentReloadError);
        throw error;
    }
    try {
        load(ZentikProjectCodec().read(documentURL));
    } catch (const std::exception& error) {
        assign(connection_.activeDocumentReloadError,
               EditorWorkspaceConnection::reloadErrorMessage(error, documentURL),
               EditorSessionField::activeDocumentReloadError);
        throw;
    }
    assign(connection_.workspace, ZentikWorkspace(connection_.workspace->rootURL, documentURL),
           EditorSessionField::workspace);
    refreshWorkspaceFiles();
    snapshotActiveDocumentFile();
    assign(connection_.activeDocumentReloadError, std::nullopt,
           EditorSessionField::activeDocumentReloadError);
    return true;
}

} // namespace zentik
