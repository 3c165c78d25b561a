#pragma once

#include "Platform/Error.hpp"

#include <string>

namespace zentik {

enum class ZentikCLIInstallErrorKind {
    sourceNotFound, // nothing installable was found, even after a development build
    installFailed,  // a file operation of the installation, or the development build, failed
};

// Why installing the command-line tool failed. Each case carries its whole message as its payload, which is
// also what().
class ZentikCLIInstallError : public CaseError<ZentikCLIInstallErrorKind, std::string> {
  public:
    static ZentikCLIInstallError sourceNotFound(std::string message);
    static ZentikCLIInstallError installFailed(std::string message);

  private:
    ZentikCLIInstallError(ZentikCLIInstallErrorKind kind, std::string message);
};

} // namespace zentik
