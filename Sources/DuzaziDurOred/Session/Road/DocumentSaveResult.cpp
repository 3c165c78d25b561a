/*
 * Builds the three outcomes of an autosave, each setting only the fields that belong to it.
 * DocumentSaver::save adds the sequence number and, once a write was tried, the stamped metadata.
 */
#include "DuzaziDurOred/Session/Road/DocumentSaveResult.hpp"

#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"

#include <utility>

namespace zentik {

DocumentSaveResult DocumentSaveResult::written(ZentikExternalDocumentState fileState) {
    DocumentSaveResult result;
    result.writtenFileState = std::move(fileState);
    return result;
}

DocumentSaveResult DocumentSaveResult::failed(const std::exception& error, std::exception_ptr thrown) {
    DocumentSaveResult result;
    result.failure = std::string(error.what());
    result.error = std::move(thrown);
    return result;
}

DocumentSaveResult DocumentSaveResult::refused(std::optional<TimePoint> detectedModificationDate) {
    DocumentSaveResult result;
    result.refusedForExternalChange = true;
    result.detectedModificationDate = detectedModificationDate;
    // `failure` stays empty, so a refusal is told by its flag, while `error` still serves a
    // waiting caller.
    result.error = std::make_exception_ptr(ZentikWorkspaceError::localChangesPending());
    return result;
}

} // namespace zentik
