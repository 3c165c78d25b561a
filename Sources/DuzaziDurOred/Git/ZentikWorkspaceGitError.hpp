#pragma once

#include "Platform/Error.hpp"

#include <string>

namespace zentik {

enum class ZentikWorkspaceGitErrorKind {
    gitFailed,
};

// A git command of the workspace service that had to succeed did not; what() is the message: git's own
// output, or "git <arguments> failed." when it printed nothing.
class ZentikWorkspaceGitError : public Error {
  public:
    static ZentikWorkspaceGitError gitFailed(std::string message);

    ZentikWorkspaceGitErrorKind kind() const noexcept { return ZentikWorkspaceGitErrorKind::gitFailed; }

    friend bool operator==(const ZentikWorkspaceGitError& lhs, const ZentikWorkspaceGitError& rhs) {
        return lhs.message() == rhs.message();
    }

  private:
    explicit ZentikWorkspaceGitError(std::string message);
};

} // namespace zentik
