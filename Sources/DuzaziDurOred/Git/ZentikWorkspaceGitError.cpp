#include "DuzaziDurOred/Git/ZentikWorkspaceGitError.hpp"

#include <utility>

namespace zentik {

ZentikWorkspaceGitError::ZentikWorkspaceGitError(std::string message) : Error(std::move(message)) {}

ZentikWorkspaceGitError ZentikWorkspaceGitError::gitFailed(std::string message) {
    return ZentikWorkspaceGitError(std::move(message));
}

} // namespace zentik
