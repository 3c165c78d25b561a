#pragma once

#include "DesignDocument/Comments.hpp"
#include "Platform/Error.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace zentik {

enum class ZentikWorkspaceErrorKind {
    destinationExists,
    workspaceNotFound,
    documentOutsideWorkspace,
    unsupportedFile,
    commentNotFound,
    unsupportedImage,
    invalidProjectName,
    activeDocumentMissing,
    localChangesPending,
    workspaceBusy,
};

// A location (kept as passed in), a comment id, a refused project name, or nothing.
using ZentikWorkspaceErrorPayload =
    std::variant<std::monostate, std::filesystem::path, CommentID, std::string>;

// The error of the workspace service and of the editor session's workspace operations. Two errors are equal
// when case and payload are equal; what() is the fixed English text with the payload inserted.
class ZentikWorkspaceError : public CaseError<ZentikWorkspaceErrorKind, ZentikWorkspaceErrorPayload> {
  public:
    static ZentikWorkspaceError destinationExists(std::filesystem::path url);
    static ZentikWorkspaceError workspaceNotFound(std::filesystem::path url);
    static ZentikWorkspaceError documentOutsideWorkspace(std::filesystem::path url);
    static ZentikWorkspaceError unsupportedFile(std::filesystem::path url);
    static ZentikWorkspaceError commentNotFound(CommentID id);
    static ZentikWorkspaceError unsupportedImage(std::filesystem::path url);
    // Without a name the project name was empty; with one it was not a single folder name.
    static ZentikWorkspaceError invalidProjectName(std::optional<std::string> name = std::nullopt);
    static ZentikWorkspaceError activeDocumentMissing();
    static ZentikWorkspaceError localChangesPending();
    // Another writer kept the workspace's write lock (at the location) longer than the editor waits.
    static ZentikWorkspaceError workspaceBusy(std::filesystem::path lockURL);

    // The location of the cases that carry one; null otherwise.
    const std::filesystem::path* url() const noexcept {
        return std::get_if<std::filesystem::path>(&payload());
    }

  private:
    ZentikWorkspaceError(ZentikWorkspaceErrorKind kind, Payload payload);
};

} // namespace zentik
