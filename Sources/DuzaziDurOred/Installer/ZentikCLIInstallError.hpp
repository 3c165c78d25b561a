#pragma once

#include "Platform/Error.hpp"

#include <string>

namespace zentik {

enum class ZentikCLIInstallErrorKind {
    sourceNotFound, // nothing installable was found, even after a development build
    installFailed,  // a file operation of the installation, or the development build, failed
};

// Why installing the command-line tool failed. Each case carries its whole message, which is also what().
class ZentikCLIInstallError : public Error {
  public:
    static ZentikCLIInstallError sourceNotFound(std::string message);
    static ZentikCLIInstallError installFailed(std::string message);

    ZentikCLIInstallErrorKind kind() const noexcept { return kind_; }

    friend bool operator==(const ZentikCLIInstallError& lhs, const ZentikCLIInstallError& rhs) {
        return lhs.kind_ == rhs.kind_ && lhs.message() == rhs.message();
    }

  private:
    ZentikCLIInstallError(ZentikCLIInstallErrorKind kind, std::string message);

    ZentikCLIInstallErrorKind kind_;
};

} // namespace zentik
