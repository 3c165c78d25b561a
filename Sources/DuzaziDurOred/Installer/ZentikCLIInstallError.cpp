/*
 * Builds the two kinds of install error through named factories, since the constructor is private,
 * and hands the caller's message on unchanged as the description.
 */
#include "DuzaziDurOred/Installer/ZentikCLIInstallError.hpp"

#include <utility>

namespace zentik {

namespace {

// The kind is left unnamed because the message is already the whole description in either case.
std::string installErrorDescription(ZentikCLIInstallErrorKind, const std::string& message) {
    return message;
}

} // namespace

ZentikCLIInstallError::ZentikCLIInstallError(ZentikCLIInstallErrorKind kind, std::string message)
    : CaseError(kind, std::move(message), installErrorDescription) {}

ZentikCLIInstallError ZentikCLIInstallError::sourceNotFound(std::string message) {
    return ZentikCLIInstallError(ZentikCLIInstallErrorKind::sourceNotFound, std::move(message));
}

ZentikCLIInstallError ZentikCLIInstallError::installFailed(std::string message) {
    return ZentikCLIInstallError(ZentikCLIInstallErrorKind::installFailed, std::move(message));
}

} // namespace zentik
