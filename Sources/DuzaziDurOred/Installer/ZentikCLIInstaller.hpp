#pragma once

#include "DuzaziDurOred/Installer/ZentikCLIInstallError.hpp"
#include "DuzaziDurOred/Installer/ZentikCLIInstallerSettings.hpp"
#include "DuzaziDurOred/Installer/ZentikCLIStatus.hpp"
#include "Platform/Paths.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// Finds the command-line tool and installs it at `~/.local/bin/zentik`, where the workspace wrapper looks for
// it. Keeps no state: every answer is worked out afresh, synchronously, waiting for the programs it starts.
// "Executable" means a regular file, links followed, with an execute permission bit set.
class ZentikCLIInstaller {
  public:
    ZentikCLIInstaller();
    explicit ZentikCLIInstaller(ZentikCLIInstallerSettings settings);

    const ZentikCLIInstallerSettings& settings() const noexcept { return settings_; }

    // `<home>/.local/bin/zentik`, by default for the current home folder, worked out at every call. Status
    // and installation use the settings' home when they name one.
    static std::filesystem::path installURL(const std::filesystem::path& home = homeFolder());

    // Installed with the install location when it holds an executable (no shell is started then), else with
    // the login shell's `zentik` when that is another executable; otherwise missing with a hint. Never
    // throws.
    ZentikCLIStatus status() const;

    // Copies the tool found by locateInstallableCLI to the install location with mode 0755, creating its
    // folder. The old tool is replaced in one rename and stays in place when anything fails. Throws the
    // errors of locateInstallableCLI, or installFailed naming the install location.
    ZentikCLIStatus installForCurrentUser() const;

    // The first executable of: $ZENTIK_CLI when not empty, `zentik` in the program folder, then in
    // `../libexec/zentik/` from it, the development product, the login shell's `zentik`. Without one, a
    // development build, then its product. Throws sourceNotFound when nothing is left, and the errors of
    // buildDevelopmentCLIIfPossible unchanged.
    std::filesystem::path locateInstallableCLI() const;

    // What `bash -lc "command -v <name>"` prints, trimmed, with the login shell's full PATH; none when bash
    // cannot start, fails, prints nothing or prints what is not UTF-8. Its standard error is discarded.
    static std::optional<std::string> executableOnPATH(std::string_view name);

    // Outside a development checkout (no CMakeLists.txt at the root) does nothing. Otherwise builds the
    // `zentik` target and throws installFailed with the build's output when it fails; a build tool that
    // cannot start throws the runner's ProcessError.
    void buildDevelopmentCLIIfPossible(const std::filesystem::path& sourceTreeRoot) const;

  private:
    ZentikCLIInstallerSettings settings_;
};

} // namespace zentik
