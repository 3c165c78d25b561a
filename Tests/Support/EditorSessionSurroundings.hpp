#pragma once

#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace zentik::test_support {

// What an editor session needs around it in a test, without any test framework, so that GoogleTest and Qt
// Test programs build sessions alike: the installer's home `home`, holding a command-line tool so that the
// installer's status starts no login shell, and the recent items in the defaults of `defaultsFolder`. Without
// that folder the recent items are the user's own, so HOME and XDG_CONFIG_HOME must point into a temporary
// folder.
class EditorSessionSurroundings {
  public:
    explicit EditorSessionSurroundings(std::filesystem::path home,
                                       std::optional<std::filesystem::path> defaultsFolder = std::nullopt)
        : home_(std::move(home)), defaultsFolder_(std::move(defaultsFolder)) {
        installTool();
    }

    std::filesystem::path installedTool() const { return home_ / ".local" / "bin" / "zentik"; }

    static ZentikRecentStore recentStore(std::optional<std::filesystem::path> folder = std::nullopt) {
        return ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12,
                                 std::move(folder)};
    }
    ZentikCLIInstaller cliInstaller() const {
        ZentikCLIInstallerSettings settings;
        settings.sourceTreeRoot = home_ / "no-checkout";
        settings.homeFolder = home_;
        return ZentikCLIInstaller(settings);
    }

    // The built-in sample, laid out.
    static EditorBootstrapState sampleBootstrap() {
        return EditorBootstrapState("DI Didoza Zudaru", EditorBootstrapState::sampleDocument(),
                                    Size{1080, 1350});
    }
    // `document` as it is, without layout or draw list: the session takes derived state as given.
    static EditorBootstrapState bootstrapOf(DesignDocument document) {
        EditorBootstrapState bootstrap("Test", DesignDocument::empty("0.1"), Size{1080, 1350});
        bootstrap.document = std::move(document);
        return bootstrap;
    }

    std::unique_ptr<EditorSession>
    makeSession(EditorBootstrapState bootstrap,
                std::optional<std::filesystem::path> examplesRoot = std::nullopt) const {
        return std::make_unique<EditorSession>(std::move(bootstrap), std::move(examplesRoot),
                                               ZentikWorkspaceService(), recentStore(defaultsFolder_),
                                               cliInstaller());
    }
    std::unique_ptr<EditorSession> makeSession() const { return makeSession(sampleBootstrap()); }

  private:
    // Thrown, not asserted: both test frameworks report an escaping exception as the test's failure.
    void installTool() const {
        const std::filesystem::path tool = installedTool();
        std::filesystem::create_directories(tool.parent_path());
        std::ofstream stream(tool, std::ios::binary | std::ios::trunc);
        stream << "#!/bin/sh\nexit 0\n";
        stream.close();
        if (!stream) {
            throw std::runtime_error("cannot write " + tool.native());
        }
        std::filesystem::permissions(tool, static_cast<std::filesystem::perms>(0755));
    }

    std::filesystem::path home_;
    std::optional<std::filesystem::path> defaultsFolder_;
};

} // namespace zentik::test_support
