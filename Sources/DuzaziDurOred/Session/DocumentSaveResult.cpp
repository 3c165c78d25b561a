/*
 * Builds a save's three outcomes, told apart by which optional is filled.
 */
#include "DuzaziDurOred/Session/DocumentSaveResult.hpp"

#include <utility>

namespace zentik {

DocumentSaveResult DocumentSaveResult::written(ZentikExternalDocumentState fileState) {
    return DocumentSaveResult{std::move(fileState), std::nullopt};
}

DocumentSaveResult DocumentSaveResult::failed(const std::exception& error) {
    return DocumentSaveResult{std::nullopt, std::string(error.what())};
}

DocumentSaveResult DocumentSaveResult::refusedForExternalChange() {
    // Both optionals stay empty; a failure text here would turn the refusal into a failure.
    return DocumentSaveResult{};
}

} // namespace zentik
