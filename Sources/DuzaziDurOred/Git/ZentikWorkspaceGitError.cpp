/*
 * Turns a failed git step or a project file that does not open into a typed error, whose text
 * gitErrorDescription derives from the kind and its payload.
 */
#include "DuzaziDurOred/Git/ZentikWorkspaceGitError.hpp"

#include <utility>

namespace zentik {

namespace {

std::string gitErrorDescription(ZentikWorkspaceGitErrorKind kind, const std::string& payload) {
    switch (kind) {
    case ZentikWorkspaceGitErrorKind::brokenProjectFile:
        return "the project file '" + payload +
               "' does not open, and no checkpoint takes in a broken project. Repair or remove it; the next "
               "opening tries again.";
    // This payload is already the whole message, so it falls out of the switch and is returned
    // unchanged.
    case ZentikWorkspaceGitErrorKind::gitFailed:
        break;
    }
    return payload;
}

} // namespace

ZentikWorkspaceGitError::ZentikWorkspaceGitError(ZentikWorkspaceGitErrorKind kind, std::string payload)
    : CaseError(kind, std::move(payload), gitErrorDescription) {}

ZentikWorkspaceGitError ZentikWorkspaceGitError::gitFailed(std::string message) {
    return {ZentikWorkspaceGitErrorKind::gitFailed, std::move(message)};
}

// Pass the bare path, not a sentence: the description puts it between quotes and adds the advice
// around it.
ZentikWorkspaceGitError ZentikWorkspaceGitError::brokenProjectFile(std::string relativePath) {
    return {ZentikWorkspaceGitErrorKind::brokenProjectFile, std::move(relativePath)};
}

} // namespace zentik
