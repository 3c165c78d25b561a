/*
 * Exercises acquire on a lock file in a temporary folder of each test's own. A second attempt is
 * refused while a holder lives, releasing removes the file, a file left by a dead process does not
 * block the next holder, and a symbolic link at the lock path is an error.
 */
#include "Platform/FileLock.hpp"
#include "Platform/Files.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zentik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(ExclusiveFileLock, OneHolderAtATimeAndNothingLeftBehind) {
    test_support::TemporaryFolder folder;
    const fs::path lockPath = folder.path() / "zentik.lock";
    {
        std::optional<ExclusiveFileLock> first = ExclusiveFileLock::acquire(lockPath, 0ms);
        ASSERT_TRUE(first.has_value());
        // Even within one process a second attempt gets an empty optional, not an exception.
        EXPECT_FALSE(ExclusiveFileLock::acquire(lockPath, 50ms).has_value());
        first.reset();
        EXPECT_FALSE(fs::exists(lockPath));
        // This lock is a temporary that dies with the statement, so the file must be gone again
        // after the block.
        EXPECT_TRUE(ExclusiveFileLock::acquire(lockPath, 0ms).has_value());
    }
    EXPECT_FALSE(fs::exists(lockPath));
}

TEST(ExclusiveFileLock, ALockOfAKilledHolderIsFree) {
    test_support::TemporaryFolder folder;
    const fs::path lockPath = folder.path() / "zentik.lock";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit runs no destructors, so the file stays behind, and the child never runs on into the
    // parent's checks.
    if (child == 0) {
        // The child takes the lock and dies without releasing it.
        std::optional<ExclusiveFileLock> held = ExclusiveFileLock::acquire(lockPath, 0ms);
        ::_exit(held ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The file outlives its holder, so its presence alone cannot mean that the lock is taken.
    EXPECT_TRUE(fs::exists(lockPath));
    EXPECT_TRUE(ExclusiveFileLock::acquire(lockPath, 0ms).has_value());
}

TEST(ExclusiveFileLock, ALinkInTheLockFilesPlaceIsRefused) {
    test_support::TemporaryFolder folder;
    const fs::path lockPath = folder.path() / "zentik.lock";
    // The link dangles, so the last check shows whether acquire created a file through it.
    fs::create_symlink(folder.path() / "elsewhere", lockPath);
    try {
        (void)ExclusiveFileLock::acquire(lockPath, 0ms);
        ADD_FAILURE() << "the link was followed";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Could not write '" + lockPath.native() + "': it is a symbolic link");
    }
    EXPECT_FALSE(fs::exists(folder.path() / "elsewhere"));
}

} // namespace
} // namespace zentik
