#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Git/DocumentQuarantine.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

namespace {

// The file as it is now: its date, shown to the person, and its identity, which decides what is a change.
ZentikExternalDocumentState currentFileState(const std::filesystem::path& documentURL) {
    const std::filesystem::path standardized = standardizedPath(documentURL);
    return ZentikExternalDocumentState(standardized, modificationTime(standardized), std::nullopt, false,
                                       fileIdentity(standardized));
}

} // namespace

void EditorSession::refreshWorkspaceFiles() {
    std::vector<ZentikWorkspaceFileItem> files;
    if (workspace_) {
        try {
            files = workspaceService_.fileTree(*workspace_);
        } catch (const Error&) {
            // A folder that cannot be listed shows as empty; the next refresh tries again.
        }
    }
    assign(workspaceFiles_, std::move(files), EditorSessionField::workspaceFiles);
}

std::optional<TimePoint> EditorSession::modificationDate(const std::filesystem::path& url) {
    return modificationTime(standardizedPath(url));
}

void EditorSession::snapshotActiveDocumentFile() {
    if (!workspace_ || !workspace_->activeDocumentURL) {
        assign(activeDocumentFileState_, std::nullopt, EditorSessionField::activeDocumentFileState);
        assign(activeDocumentReloadError_, std::nullopt, EditorSessionField::activeDocumentReloadError);
        return;
    }
    assign(activeDocumentFileState_, currentFileState(*workspace_->activeDocumentURL),
           EditorSessionField::activeDocumentFileState);
}

bool EditorSession::isExternalChange(const std::optional<FileIdentity>& known,
                                     const std::optional<FileIdentity>& current) {
    // Any difference counts: a write a moment after the session's own, and a file put back with an older
    // time (a restored copy), are changes too.
    return known != current;
}

bool EditorSession::detectActiveDocumentExternalChange() {
    if (!activeDocumentFileState_) {
        snapshotActiveDocumentFile();
        return false;
    }
    const std::filesystem::path& documentURL = activeDocumentFileState_->documentURL;
    const bool changed =
        isExternalChange(activeDocumentFileState_->lastKnownIdentity, fileIdentity(documentURL));
    const std::optional<TimePoint> current = modificationDate(documentURL);
    assignEdited(activeDocumentFileState_, EditorSessionField::activeDocumentFileState,
                 [&](std::optional<ZentikExternalDocumentState>& state) {
                     state->detectedModificationDate = current;
                     state->hasExternalChanges = changed;
                 });
    return changed;
}

std::string EditorSession::reloadErrorMessage(const std::exception& error,
                                              const std::optional<std::filesystem::path>& documentURL) {
    const std::string prefix = documentURL ? documentURL->filename().string() + ": " : std::string();
    return prefix + error.what();
}

bool EditorSession::reloadActiveWorkspaceDocumentIfNeeded(bool allowDiscardingLocalChanges) {
    if (!workspace_ || !workspace_->activeDocumentURL) {
        throw ZentikWorkspaceError::activeDocumentMissing();
    }
    const std::filesystem::path documentURL = *workspace_->activeDocumentURL;
    // Held from the check to the recorded identity: no agent's write lands between the read and the record.
    const WorkspaceWriteLock lock = lockWorkspaceForEditing(workspace_->rootURL);
    if (!detectActiveDocumentExternalChange()) {
        assign(activeDocumentReloadError_, std::nullopt, EditorSessionField::activeDocumentReloadError);
        return false;
    }
    if (!allowDiscardingLocalChanges && hasUnpersistedDocumentChanges_) {
        const ZentikWorkspaceError error = ZentikWorkspaceError::localChangesPending();
        assign(activeDocumentReloadError_, reloadErrorMessage(error, documentURL),
               EditorSessionField::activeDocumentReloadError);
        throw error;
    }
    if (hasUnpersistedDocumentChanges_) {
        // Nothing the person made disappears without a copy.
        document_recovery::keepDiscardedDocument(ZentikProjectCodec().encode(projectToSave()),
                                                 workspace_->rootURL,
                                                 workspaceRelativePath(documentURL, workspace_->rootURL),
                                                 folderTimestampText(workspaceService_.clock().now()));
    }
    // Taken before the read, so a write after it is seen by the next check.
    const ZentikExternalDocumentState read = currentFileState(documentURL);
    try {
        load(ZentikProjectCodec().read(documentURL));
    } catch (const std::exception& error) {
        assign(activeDocumentReloadError_, reloadErrorMessage(error, documentURL),
               EditorSessionField::activeDocumentReloadError);
        throw;
    }
    assign(workspace_, ZentikWorkspace(workspace_->rootURL, documentURL), EditorSessionField::workspace);
    refreshWorkspaceFiles();
    assign(activeDocumentFileState_, read, EditorSessionField::activeDocumentFileState);
    assign(activeDocumentReloadError_, std::nullopt, EditorSessionField::activeDocumentReloadError);
    return true;
}

} // namespace zentik
