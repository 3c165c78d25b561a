#pragma once

#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Support/SteppingClock.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

namespace zentik::test_support {

// A workspace service on a stepping clock that creates its projects in "parent" of a temporary folder.
class ProjectCreationFixture : public ::testing::Test {
  protected:
    std::filesystem::path parent() const { return folder_.path() / "parent"; }
    const std::filesystem::path& root() const { return folder_.path(); }
    const ZentikWorkspaceService& service() const { return service_; }

    // The workspace error the creation throws; a creation that succeeds fails the test.
    template <class Create> static ZentikWorkspaceError refusalOf(Create&& create, std::string_view name) {
        try {
            create();
        } catch (const ZentikWorkspaceError& error) {
            return error;
        }
        ADD_FAILURE() << "created a project for '" << name << "'";
        return ZentikWorkspaceError::activeDocumentMissing();
    }

  private:
    TemporaryFolder folder_;
    SteppingClock clock_;
    ZentikWorkspaceService service_{clock_};
};

} // namespace zentik::test_support
