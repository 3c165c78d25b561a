/*
 * Answers questions about the active document that the editor's file handling depends on: where it
 * is, whether the remembered file state belongs to it, and whether its time on disk moved. The
 * file state counts only while its path equals the standardized active path, so one left from
 * another document is ignored.
 */
#include "DuzaziDurOred/Session/EditorWorkspaceConnection.hpp"

#include "Platform/Paths.hpp"

#include <chrono>

namespace zentik {

const std::filesystem::path* EditorWorkspaceConnection::activeDocumentURL() const noexcept {
    return workspace && workspace->activeDocumentURL ? &*workspace->activeDocumentURL : nullptr;
}

bool EditorWorkspaceConnection::fileStateDescribesActiveDocument() const {
    const std::filesystem::path* documentURL = activeDocumentURL();
    return documentURL != nullptr && activeDocumentFileState &&
           activeDocumentFileState->documentURL == standardizedPath(*documentURL);
}

bool EditorWorkspaceConnection::isExternalChange(const std::optional<TimePoint>& known,
                                                 const std::optional<TimePoint>& current) {
    if (!known || !current) {
        return known.has_value() != current.has_value();
    }
    // Either direction counts: a file put back with its older time (a restored copy) is a change too.
    const auto difference = std::chrono::duration_cast<std::chrono::nanoseconds>(*current - *known);
    // Differences up to and including 1 ms count as the same time: 0.4 ms apart is no change, 3 ms
    // earlier or later is one.
    return std::chrono::abs(difference) > std::chrono::milliseconds(1);
}

std::string
EditorWorkspaceConnection::reloadErrorMessage(const std::exception& error,
                                              const std::optional<std::filesystem::path>& documentURL) {
    const std::string prefix = documentURL ? documentURL->filename().string() + ": " : std::string();
    return prefix + error.what();
}

} // namespace zentik
