#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zentik {

class EditorSession;

// Installs the command-line tool when a window starts and finds it missing, and keeps what its banner
// shows. `onChanged` is called after each change of the install's state.
class CLIInstallCheck {
  public:
    CLIInstallCheck(EditorSession& session, std::function<void()> onChanged);

    bool didEnsureCLI() const noexcept { return didEnsureCLI_; }
    bool isInstallingCLI() const noexcept { return isInstallingCLI_; }
    const std::optional<std::string>& cliInstallError() const noexcept { return cliInstallError_; }

    // Installs the tool when it is missing; once per window unless forced (the banner's retry). A failed
    // install leaves its text in cliInstallError.
    void ensureCLIInstalled(bool force);

  private:
    void setCLIInstallState(bool isInstalling, std::optional<std::string> error);

    EditorSession& session_;
    std::function<void()> onChanged_;
    bool didEnsureCLI_ = false;
    bool isInstallingCLI_ = false;
    std::optional<std::string> cliInstallError_;
};

} // namespace zentik
