#pragma once

#include "DesignDocument/Comments.hpp"
#include "Platform/Error.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
    linkLeavesWorkspace,
};

// A symbolic link that leads out of the folder it must stay inside: the link as named, its target as stored
// in the link, and that folder (a workspace, or the repository that holds the link).
struct LeavingLink {
    std::filesystem::path link;
    std::filesystem::path target;
    std::filesystem::path workspace;

    friend bool operator==(const LeavingLink&, const LeavingLink&) = default;
};

// The one text of a refused link, for the editor and the command-line tool alike; each "{}" takes, in order,
// the workspace, the link and its target.
inline constexpr std::string_view linkLeavesWorkspaceText =
    "Path is a symbolic link that leads outside its workspace {}: {} -> {}. Nothing was written.";

// A location (kept as passed in), a comment id, a refused project name, a refused link, or nothing.
using ZentikWorkspaceErrorPayload =
    std::variant<std::monostate, std::filesystem::path, CommentID, std::string, LeavingLink>;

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
    // A linked folder on the way to the workspace leads out of the repository that holds it.
    static ZentikWorkspaceError linkLeavesWorkspace(LeavingLink link);

    // The location of the cases that carry one; null otherwise.
    const std::filesystem::path* url() const noexcept {
        return std::get_if<std::filesystem::path>(&payload());
    }

  private:
    ZentikWorkspaceError(ZentikWorkspaceErrorKind kind, Payload payload);
};

} // namespace zentik
