#include "DuzaziDurOred/Git/ZentikWorkspaceGitError.hpp"

#include <utility>

namespace zentik {

namespace {

std::string gitErrorDescription(ZentikWorkspaceGitErrorKind, const std::string& message) {
    return message;
}

} // namespace

ZentikWorkspaceGitError::ZentikWorkspaceGitError(std::string message)
    : CaseError(ZentikWorkspaceGitErrorKind::gitFailed, std::move(message), gitErrorDescription) {}

ZentikWorkspaceGitError ZentikWorkspaceGitError::gitFailed(std::string message) {
    return ZentikWorkspaceGitError(std::move(message));
}

} // namespace zentik
