#pragma once

#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace zentik {

// Fields print by name in failure messages.
inline void PrintTo(EditorSessionField field, std::ostream* out) {
    *out << toText(field);
}

} // namespace zentik

namespace zentik::test_support {

// A session's surroundings in a temporary home: the recent items in its own defaults, and an installed
// command-line tool, so the installer's status starts no login shell.
class EditorSessionFixture : public ::testing::Test {
  protected:
    EditorSessionFixture() {
        writeTextFile(installedTool(), "#!/bin/sh\nexit 0\n");
        EXPECT_EQ(::chmod(installedTool().c_str(), 0755), 0);
    }

    std::filesystem::path installedTool() const { return home_.home() / ".local" / "bin" / "zentik"; }
    std::filesystem::path temporaryFolder() const { return home_.root(); }

    static ZentikRecentStore recentStore() {
        return ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12};
    }
    ZentikCLIInstaller cliInstaller() const {
        ZentikCLIInstallerSettings settings;
        settings.sourceTreeRoot = home_.root() / "no-checkout";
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
                std::optional<std::filesystem::path> examplesRoot = std::nullopt) {
        return std::make_unique<EditorSession>(std::move(bootstrap), std::move(examplesRoot),
                                               ZentikWorkspaceService(), recentStore(), cliInstaller());
    }
    std::unique_ptr<EditorSession> makeSession() { return makeSession(sampleBootstrap()); }

  private:
    TemporaryHome home_;
};

// Every field an observer heard of, in order.
class HeardFields {
  public:
    explicit HeardFields(EditorSession& session)
        : observation_(session.observe([this](EditorSessionField field) { fields_.push_back(field); })) {}

    std::vector<EditorSessionField> take() { return std::exchange(fields_, {}); }

  private:
    std::vector<EditorSessionField> fields_;
    EditorSessionObservation observation_;
};

} // namespace zentik::test_support
