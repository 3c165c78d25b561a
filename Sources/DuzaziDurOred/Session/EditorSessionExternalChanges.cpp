#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

#include <chrono>

namespace zentik {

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
    const std::filesystem::path& documentURL = *workspace_->activeDocumentURL;
    assign(activeDocumentFileState_,
           ZentikExternalDocumentState(standardizedPath(documentURL), modificationDate(documentURL)),
           EditorSessionField::activeDocumentFileState);
}

bool EditorSession::isExternalChange(const std::optional<TimePoint>& known,
                                     const std::optional<TimePoint>& current) {
    if (!known || !current) {
        return known.has_value() != current.has_value();
    }
    // Either direction counts: a file put back with its older time (a restored copy) is a change too.
    const auto difference = std::chrono::duration_cast<std::chrono::nanoseconds>(*current - *known);
    return std::chrono::abs(difference) > std::chrono::milliseconds(1);
}

bool EditorSession::detectActiveDocumentExternalChange() {
    if (!activeDocumentFileState_) {
        snapshotActiveDocumentFile();
        return false;
    }
    const std::optional<TimePoint> current = modificationDate(activeDocumentFileState_->documentURL);
    const bool changed = isExternalChange(activeDocumentFileState_->lastKnownModificationDate, current);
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
    try {
        load(ZentikProjectCodec().read(documentURL));
    } catch (const std::exception& error) {
        assign(activeDocumentReloadError_, reloadErrorMessage(error, documentURL),
               EditorSessionField::activeDocumentReloadError);
        throw;
    }
    assign(workspace_, ZentikWorkspace(workspace_->rootURL, documentURL), EditorSessionField::workspace);
    refreshWorkspaceFiles();
    snapshotActiveDocumentFile();
    assign(activeDocumentReloadError_, std::nullopt, EditorSessionField::activeDocumentReloadError);
    return true;
}

} // namespace zentik
