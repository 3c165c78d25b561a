/*
 * Ties a workspace document's content to the state its file had when it was read, and sets unsaved
 * edits aside before the session drops them. The two read functions differ only in how they fail:
 * one lets the codec's exception out, the other turns an Error into an empty result.
 */
#include "DuzaziDurOred/Session/Road/DocumentFileAccess.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Git/DocumentQuarantine.hpp"
#include "DuzaziDurOred/Git/DocumentRecovery.hpp"
#include "DuzaziDurOred/Workspace/FileIdentity.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLocations.hpp"
#include "Platform/Error.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

#include <utility>

namespace zentik {

ZentikExternalDocumentState currentFileState(const std::filesystem::path& documentURL) {
    // The state, the date and the identity are all taken from this one standardized path, so they
    // describe the same file.
    const std::filesystem::path standardized = standardizedPath(documentURL);
    return ZentikExternalDocumentState(standardized, modificationTime(standardized), std::nullopt, false,
                                       fileIdentity(standardized));
}

DocumentFileRead readDocumentFile(const std::filesystem::path& documentURL, const PartRunner& runner) {
    // Stays a statement of its own: braces evaluate left to right and `project` comes first, so a
    // call placed inside them would run after the codec's read.
    ZentikExternalDocumentState fileState = currentFileState(documentURL);
    return DocumentFileRead{ZentikProjectCodec().read(documentURL, runner), std::move(fileState)};
}

std::optional<DocumentFileRead> readDecodableDocumentFile(const std::filesystem::path& documentURL,
                                                          const PartRunner& runner) {
    // Only Error and its subclasses become an empty result; anything else, such as std::bad_alloc,
    // still reaches the caller.
    try {
        return readDocumentFile(documentURL, runner);
    } catch (const Error&) {
        // A file that cannot be read or decoded is one to recover.
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> keepUnsavedProject(const EditorWorkspaceConnection& connection,
                                                        const ZentikProject& project, TimePoint now) {
    const std::filesystem::path* documentURL = connection.activeDocumentURL();
    if (!connection.hasUnpersistedDocumentChanges || documentURL == nullptr) {
        return std::nullopt;
    }
    // The workspace is dereferenced here, so an active document must come with an open workspace.
    const std::filesystem::path& rootURL = connection.workspace->rootURL;
    return document_recovery::keepDiscardedDocument(ZentikProjectCodec().encode(project), rootURL,
                                                    workspaceRelativePath(*documentURL, rootURL),
                                                    folderTimestampText(now));
}

} // namespace zentik
