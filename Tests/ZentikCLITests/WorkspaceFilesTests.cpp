/*
 * Covers the small files kept below .zentik in a workspace: the marker that says Git checkpoints
 * are in use, and the copies set aside of broken projects. Both must leave existing content alone,
 * so the tests repeat calls on the same root and compare bytes afterwards.
 */
#include "GitSandbox.hpp"

#include "Platform/Clock.hpp"
#include "Platform/Files.hpp"
#include "ZentikCLI/GitManagedMarker.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/Quarantine.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace cli_test;

class WorkspaceFilesTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    std::filesystem::path root_ = sandbox_.makeFolder("Work");
};

TEST_F(WorkspaceFilesTest, TheMarkerIsWrittenOnceAndNeverRestored) {
    const std::filesystem::path marker = root_ / ".zentik/git-managed";
    markGitManagedWorkspace(root_);
    markGitManagedWorkspace(root_);
    EXPECT_EQ(readBytes(marker), "Zentik manages this workspace with Git checkpoints.\n");
    // The sentence and its line break make 52 bytes, so a second call that appended would leave
    // 104.
    EXPECT_EQ(std::filesystem::file_size(marker), 52u);

    writeTextFile(marker, "edited by hand");
    markGitManagedWorkspace(root_);
    EXPECT_EQ(readBytes(marker), "edited by hand");
}

TEST_F(WorkspaceFilesTest, AMarkerThatCannotBeWrittenFailsWithTheFileSystemsError) {
    writeTextFile(root_ / ".zentik", "a file where the folder belongs");
    EXPECT_THROW(markGitManagedWorkspace(root_), FileError);
}

TEST_F(WorkspaceFilesTest, QuarantineCopiesBelowATimestampFolderAndNeverOverwritesAnEarlierCopy) {
    const GitWorkspace workspace{root_};
    // With the clock standing still, repeated copies want the same folder name and have to be told
    // apart by a suffix.
    const FixedClock clock(TimePoint(std::chrono::seconds(1773480413))); // 2026-03-14T09:26:53Z
    writeTextFile(root_ / "Decks/a.zentik", "broken a");
    writeTextFile(root_ / "b.zentik", "broken b");
    const std::filesystem::path broken = root_ / ".zentik/recovery/broken";

    struct Row {
        std::filesystem::path file;
        std::filesystem::path expected;
        std::string bytes;
    };
    // The suffix depends on whether this file's own copy exists already. The second and third
    // copies of a.zentik move on to -2 and -3, while b.zentik still finds its place free in the
    // folder without a suffix.
    const std::vector<Row> rows = {
        {root_ / "Decks/a.zentik", broken / "2026-03-14T09-26-53Z/Decks/a.zentik", "broken a"},
        {root_ / "Decks/a.zentik", broken / "2026-03-14T09-26-53Z-2/Decks/a.zentik", "broken again"},
        {root_ / "Decks/a.zentik", broken / "2026-03-14T09-26-53Z-3/Decks/a.zentik", "and again"},
        {root_ / "b.zentik", broken / "2026-03-14T09-26-53Z/b.zentik", "broken b"},
    };
    for (const Row& row : rows) {
        writeTextFile(row.file, row.bytes);
        EXPECT_EQ(quarantine(row.file, workspace, clock), row.expected);
        EXPECT_EQ(readBytes(row.file), row.bytes) << "the file stays in place";
    }
    // Read back after the last run, so a later copy that overwrote an earlier one would show.
    for (const Row& row : rows) {
        EXPECT_EQ(readBytes(row.expected), row.bytes) << row.expected;
    }
}

TEST_F(WorkspaceFilesTest, QuarantineRefusesAFileOutsideTheRoot) {
    const std::filesystem::path outside = sandbox_.path() / "Other/a.zentik";
    writeTextFile(outside, "x");
    EXPECT_EQ(cliFailureOf([&] { (void)quarantine(outside, GitWorkspace{root_}); }),
              (CLIFailure{"Path is outside Git workspace: " + outside.native(), 1}));
    // The refusal has to come before the recovery folder is created.
    EXPECT_FALSE(std::filesystem::exists(root_ / ".zentik"));
}

} // namespace
} // namespace zentik::cli
