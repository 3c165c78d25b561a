#pragma once

#include "Platform/Error.hpp"

#include <string>

namespace zentik {

enum class ZentikWorkspaceGitErrorKind {
    gitFailed,
    brokenProjectFile,
};

// A git command of the workspace service that had to succeed did not; the payload and what() are the message:
// git's own output, or "git <arguments> failed." when it printed nothing. brokenProjectFile: a checkpoint
// would take in the project file (payload: its path below the root) that does not open.
class ZentikWorkspaceGitError : public CaseError<ZentikWorkspaceGitErrorKind, std::string> {
  public:
    static ZentikWorkspaceGitError gitFailed(std::string message);
    static ZentikWorkspaceGitError brokenProjectFile(std::string relativePath);

  private:
    ZentikWorkspaceGitError(ZentikWorkspaceGitErrorKind kind, std::string payload);
};

} // namespace zentik
