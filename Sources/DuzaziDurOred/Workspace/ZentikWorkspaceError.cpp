/*
 * Makes the errors of the workspace operations and their English texts. Each factory pairs one
 * kind with the payload type that description expects for it, and the private constructor hands
 * kind, payload and description to the CaseError base. A new kind needs an enumerator, a factory
 * and a branch in description that agree on the payload type.
 */
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"

#include "Platform/FixedText.hpp"
#include "Platform/Paths.hpp"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace zentik {

namespace {

using Kind = ZentikWorkspaceErrorKind;

// Throws std::bad_variant_access when the payload holds no path, so it may be used only in
// branches whose factory stores one.
const std::filesystem::path& urlOf(const ZentikWorkspaceError::Payload& payload) {
    return std::get<std::filesystem::path>(payload);
}

// The kind selects the alternative that is read from the payload. Messages about a place show the
// absolute path, while those about a file's type show just its last component.
std::string description(Kind kind, const ZentikWorkspaceError::Payload& payload) {
    switch (kind) {
    case Kind::destinationExists:
        return "A project already exists at '" + absolutePathText(urlOf(payload)) + "'.";
    case Kind::workspaceNotFound:
        return "Workspace folder was not found at '" + absolutePathText(urlOf(payload)) + "'.";
    case Kind::documentOutsideWorkspace:
        return "Document '" + absolutePathText(urlOf(payload)) + "' is outside the active workspace.";
    case Kind::unsupportedFile:
        return "File '" + lastPathComponent(urlOf(payload)) + "' is not a Zentik document.";
    case Kind::commentNotFound:
        return "Comment '" + std::get<CommentID>(payload).rawValue() + "' does not exist.";
    case Kind::unsupportedImage:
        return "File '" + lastPathComponent(urlOf(payload)) + "' is not a supported image.";
    case Kind::invalidProjectName:
        // Both forms of this kind are told apart by the payload: a string is the refused name,
        // anything else means the name was empty.
        if (const auto* name = std::get_if<std::string>(&payload)) {
            return "Project name '" + *name + "' must be a single folder name without '/' or '..'.";
        }
        return "Project name cannot be empty.";
    case Kind::activeDocumentMissing:
        return "No active Zentik document is open in the workspace.";
    case Kind::localChangesPending:
        return "The active document has local changes. Reloading external changes would discard them.";
    case Kind::workspaceBusy:
        return "Another zentik run is writing this workspace: its lock '" + absolutePathText(urlOf(payload)) +
               "' stayed taken. Try again when that run has finished.";
    case Kind::linkLeavesWorkspace: {
        const LeavingLink& link = std::get<LeavingLink>(payload);
        // The arguments follow the order of the placeholders. The target is shown as stored, since
        // making a relative target absolute would hide what the link really says.
        return filledFixedText(linkLeavesWorkspaceText, {absolutePathText(link.workspace),
                                                         absolutePathText(link.link), link.target.native()});
    }
    }
    // Reached only if kind holds a value outside the enumerators, as every case above returns.
    return {};
}

} // namespace

ZentikWorkspaceError::ZentikWorkspaceError(ZentikWorkspaceErrorKind kind, Payload payload)
    : CaseError(kind, std::move(payload), description) {}

ZentikWorkspaceError ZentikWorkspaceError::destinationExists(std::filesystem::path url) {
    return ZentikWorkspaceError(Kind::destinationExists, std::move(url));
}

ZentikWorkspaceError ZentikWorkspaceError::workspaceNotFound(std::filesystem::path url) {
    return ZentikWorkspaceError(Kind::workspaceNotFound, std::move(url));
}

ZentikWorkspaceError ZentikWorkspaceError::documentOutsideWorkspace(std::filesystem::path url) {
    return ZentikWorkspaceError(Kind::documentOutsideWorkspace, std::move(url));
}

ZentikWorkspaceError ZentikWorkspaceError::unsupportedFile(std::filesystem::path url) {
    return ZentikWorkspaceError(Kind::unsupportedFile, std::move(url));
}

ZentikWorkspaceError ZentikWorkspaceError::commentNotFound(CommentID id) {
    // The id is stored as a CommentID, which is the alternative description asks for.
    return ZentikWorkspaceError(Kind::commentNotFound, std::move(id));
}

ZentikWorkspaceError ZentikWorkspaceError::unsupportedImage(std::filesystem::path url) {
    return ZentikWorkspaceError(Kind::unsupportedImage, std::move(url));
}

ZentikWorkspaceError ZentikWorkspaceError::invalidProjectName(std::optional<std::string> name) {
    if (name) {
        // A std::string converts to a path as well, but the variant prefers the exact match, so
        // the string alternative is set. A name that is present but empty takes this way too and
        // gets the text about a single folder name.
        return ZentikWorkspaceError(Kind::invalidProjectName, std::move(*name));
    }
    return ZentikWorkspaceError(Kind::invalidProjectName, std::monostate{});
}

ZentikWorkspaceError ZentikWorkspaceError::activeDocumentMissing() {
    // The text of this kind is fixed, so the payload stays empty and url() gives null.
    return ZentikWorkspaceError(Kind::activeDocumentMissing, std::monostate{});
}

ZentikWorkspaceError ZentikWorkspaceError::localChangesPending() {
    return ZentikWorkspaceError(Kind::localChangesPending, std::monostate{});
}

ZentikWorkspaceError ZentikWorkspaceError::workspaceBusy(std::filesystem::path lockURL) {
    // The path is that of the lock, not of the workspace, so url() on this error gives the lock's
    // location.
    return ZentikWorkspaceError(Kind::workspaceBusy, std::move(lockURL));
}

ZentikWorkspaceError ZentikWorkspaceError::linkLeavesWorkspace(LeavingLink link) {
    return ZentikWorkspaceError(Kind::linkLeavesWorkspace, std::move(link));
}

} // namespace zentik
