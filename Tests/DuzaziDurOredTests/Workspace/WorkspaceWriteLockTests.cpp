#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

namespace zentik {
namespace {

using namespace std::chrono_literals;

// One holder at a time; the editor's wait ends with the lock's location; the `.zentik` folder made only for
// the lock goes with it.
TEST(WorkspaceWriteLockTest, OneHolderAtATimeAndNothingLeftBehind) {
    const test_support::TemporaryFolder folder;
    const std::filesystem::path root = folder.path();
    {
        const std::optional<WorkspaceWriteLock> held = lockWorkspaceForWriting(root, 0ms);
        ASSERT_TRUE(held);
        EXPECT_TRUE(std::filesystem::exists(root / ".zentik/zentik.lock"));
        EXPECT_FALSE(lockWorkspaceForWriting(root, 50ms).has_value());
    }
    EXPECT_FALSE(std::filesystem::exists(root / ".zentik"));

    std::filesystem::create_directories(root / ".zentik/patches");
    {
        const WorkspaceWriteLock editing = lockWorkspaceForEditing(root);
        EXPECT_FALSE(lockWorkspaceForWriting(root, 0ms).has_value());
    }
    EXPECT_TRUE(std::filesystem::exists(root / ".zentik/patches"));
    EXPECT_FALSE(std::filesystem::exists(root / ".zentik/zentik.lock"));
    EXPECT_TRUE(lockWorkspaceForWriting(root, 0ms).has_value());
}

} // namespace
} // namespace zentik
