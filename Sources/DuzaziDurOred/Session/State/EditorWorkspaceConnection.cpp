/*
 * Derives answers from the recorded workspace state: which document is active, whether the file
 * state belongs to it, whether two file identities differ, and how a failed reload is worded.
 */
#include "DuzaziDurOred/Session/State/EditorWorkspaceConnection.hpp"

#include "Platform/Paths.hpp"

namespace zentik {

const std::filesystem::path* EditorWorkspaceConnection::activeDocumentURL() const noexcept {
    // Points into the optional held by `workspace`, so the pointer must not be kept across a
    // change of either.
    return workspace && workspace->activeDocumentURL ? &*workspace->activeDocumentURL : nullptr;
}

bool EditorWorkspaceConnection::fileStateDescribesActiveDocument() const {
    const std::filesystem::path* documentURL = activeDocumentURL();
    // Only the active path is standardized here; the recorded one has to be standardized already
    // to match.
    return documentURL != nullptr && activeDocumentFileState &&
           activeDocumentFileState->documentURL == standardizedPath(*documentURL);
}

bool EditorWorkspaceConnection::isExternalChange(const std::optional<FileIdentity>& known,
                                                 const std::optional<FileIdentity>& current) {
    return known != current;
}

std::string
EditorWorkspaceConnection::reloadErrorMessage(const std::exception& error,
                                              const std::optional<std::filesystem::path>& documentURL) {
    const std::string prefix = documentURL ? documentURL->filename().string() + ": " : std::string();
    return prefix + error.what();
}

} // namespace zentik
