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

// The error of the workspace service and of the editor session's workspace operations. Two errors are equal
// when kind and payload are equal; what() is the fixed English text with the payload inserted.
class ZentikWorkspaceError : public Error {
  public:
    // A location (kept as passed in), a comment id, a refused project name, or nothing.
    using Payload = std::variant<std::monostate, std::filesystem::path, CommentID, std::string>;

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

    ZentikWorkspaceErrorKind kind() const noexcept { return kind_; }
    const Payload& payload() const noexcept { return payload_; }
    // The location of the kinds that carry one; null otherwise.
    const std::filesystem::path* url() const noexcept {
        return std::get_if<std::filesystem::path>(&payload_);
    }

    friend bool operator==(const ZentikWorkspaceError& lhs, const ZentikWorkspaceError& rhs) {
        return lhs.kind_ == rhs.kind_ && lhs.payload_ == rhs.payload_;
    }

  private:
    ZentikWorkspaceError(ZentikWorkspaceErrorKind kind, Payload payload);

    ZentikWorkspaceErrorKind kind_;
    Payload payload_;
};

} // namespace zentik
