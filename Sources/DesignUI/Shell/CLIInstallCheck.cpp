/*
 * Runs the command-line tool's install once unless forced, and passes each real change of the busy
 * flag or the error text to a callback. ensureCLIInstalled makes the session calls in turn on the
 * caller's thread, and setCLIInstallState is the one place that writes the reported state.
 */
#include "DesignUI/Shell/CLIInstallCheck.hpp"

#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/Error.hpp"

#include <utility>

namespace zentik {

CLIInstallCheck::CLIInstallCheck(EditorSession& session, std::function<void()> onChanged)
    : session_(session), onChanged_(std::move(onChanged)) {}

void CLIInstallCheck::ensureCLIInstalled(bool force) {
    if (!force && didEnsureCLI_) {
        return;
    }
    // Set before the attempt, so a failed install is not repeated by a later unforced call.
    didEnsureCLI_ = true;
    if (session_.cliStatus().state != ZentikCLIStatus::State::missing) {
        setCLIInstallState(false, std::nullopt);
        return;
    }
    setCLIInstallState(true, std::nullopt);
    std::optional<std::string> error;
    try {
        session_.installCLIForCurrentUser();
    } catch (const Error& installError) {
        error = installError.message();
        session_.refreshCLIStatus();
    }
    setCLIInstallState(false, std::move(error));
}

void CLIInstallCheck::setCLIInstallState(bool isInstalling, std::optional<std::string> error) {
    // Each start-up finds the tool installed again: that is no change to report.
    if (isInstalling == isInstallingCLI_ && error == cliInstallError_) {
        return;
    }
    isInstallingCLI_ = isInstalling;
    cliInstallError_ = std::move(error);
    onChanged_();
}

} // namespace zentik
