#include "DuzaziDurOred/Installer/ZentikCLIInstallError.hpp"

#include <utility>

namespace zentik {

ZentikCLIInstallError::ZentikCLIInstallError(ZentikCLIInstallErrorKind kind, std::string message)
    : Error(std::move(message)), kind_(kind) {}

ZentikCLIInstallError ZentikCLIInstallError::sourceNotFound(std::string message) {
    return ZentikCLIInstallError(ZentikCLIInstallErrorKind::sourceNotFound, std::move(message));
}

ZentikCLIInstallError ZentikCLIInstallError::installFailed(std::string message) {
    return ZentikCLIInstallError(ZentikCLIInstallErrorKind::installFailed, std::move(message));
}

} // namespace zentik
