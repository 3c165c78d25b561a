#pragma once

#include "Platform/Error.hpp"

#include <string>

namespace zentik {

enum class ZentikWorkspaceGitErrorKind {
    gitFailed,
};

// A git command of the workspace service that had to succeed did not; the payload and what() are the message:
// git's own output, or "git <arguments> failed." when it printed nothing.
class ZentikWorkspaceGitError : public CaseError<ZentikWorkspaceGitErrorKind, std::string> {
  public:
    static ZentikWorkspaceGitError gitFailed(std::string message);

  private:
    explicit ZentikWorkspaceGitError(std::string message);
};

} // namespace zentik
