/*
 * Checks a single-slot store for a folder whose Git tracking is put off: a later folder overwrites
 * an earlier one, and taking the folder empties the slot.
 */
#include "DuzaziDurOred/Session/Road/WorkspaceTracking.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace zentik {
namespace {

TEST(WorkspaceTrackingTests, APendingRootIsTakenOnceAndALaterOneReplacesIt) {
    WorkspaceTracking tracking;
    EXPECT_FALSE(tracking.hasPendingGitTracking());
    // Taking from an empty slot gives nullopt, so callers need not ask first.
    EXPECT_EQ(tracking.takePendingGitTracking(), std::nullopt);

    tracking.deferGitTracking("/first");
    tracking.deferGitTracking("/second");
    EXPECT_TRUE(tracking.hasPendingGitTracking());
    EXPECT_EQ(tracking.takePendingGitTracking(), std::optional<std::filesystem::path>("/second"));
    EXPECT_FALSE(tracking.hasPendingGitTracking());
    EXPECT_EQ(tracking.takePendingGitTracking(), std::nullopt);
}

} // namespace
} // namespace zentik
