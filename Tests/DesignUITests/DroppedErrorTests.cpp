/*
 * Checks that runDroppingError makes its call once and reports through its result whether the call
 * finished. An Error becomes false and one line on standard error, built from the given label and
 * the message.
 */
#include "DesignUI/Services/DroppedError.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zentik {
namespace {

TEST(DroppedErrorTests, AZentikErrorIsDroppedAndWrittenToStandardError) {
    // Capturing has to start before the call, and reading the captured text also ends it.
    testing::internal::CaptureStderr();
    const bool finished =
        runDroppingError("Reloading the document", [] { throw Error("The file is gone."); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Reloading the document failed: The file is gone.\n");
    EXPECT_FALSE(finished);
}

TEST(DroppedErrorTests, ACallThatFinishesWritesNothing) {
    int calls = 0;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(runDroppingError("Counting", [&calls] { ++calls; }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(calls, 1);
}

// Anything but a zentik::Error is a bug, which must reach the tests.
TEST(DroppedErrorTests, OtherExceptionsPropagate) {
    EXPECT_THROW(runDroppingError("Failing", [] { throw std::logic_error("bug"); }), std::logic_error);
}

} // namespace
} // namespace zentik
