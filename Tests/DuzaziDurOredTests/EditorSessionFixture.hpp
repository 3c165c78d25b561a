#pragma once

#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Support/EditorSessionSurroundings.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace zentik {

// Fields print by name in failure messages.
inline void PrintTo(EditorSessionField field, std::ostream* out) {
    *out << toText(field);
}

} // namespace zentik

namespace zentik::test_support {

// A session's surroundings (EditorSessionSurroundings) in a temporary folder: the installer's home and the
// recent items' defaults lie in it, so HOME stays as it is.
class EditorSessionFixture : public ::testing::Test {
  protected:
    std::filesystem::path installedTool() const { return surroundings_.installedTool(); }
    std::filesystem::path temporaryFolder() const { return folder_.path(); }

    ZentikRecentStore recentStore() const { return EditorSessionSurroundings::recentStore(defaultsFolder()); }
    ZentikCLIInstaller cliInstaller() const { return surroundings_.cliInstaller(); }

    static EditorBootstrapState sampleBootstrap() { return EditorSessionSurroundings::sampleBootstrap(); }
    static EditorBootstrapState bootstrapOf(DesignDocument document) {
        return EditorSessionSurroundings::bootstrapOf(std::move(document));
    }

    std::unique_ptr<EditorSession>
    makeSession(EditorBootstrapState bootstrap,
                std::optional<std::filesystem::path> examplesRoot = std::nullopt) {
        return surroundings_.makeSession(std::move(bootstrap), std::move(examplesRoot));
    }
    std::unique_ptr<EditorSession> makeSession() { return surroundings_.makeSession(); }

  private:
    std::filesystem::path defaultsFolder() const { return folder_.path() / "config"; }

    TemporaryFolder folder_;
    EditorSessionSurroundings surroundings_{folder_.path() / "home", defaultsFolder()};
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
