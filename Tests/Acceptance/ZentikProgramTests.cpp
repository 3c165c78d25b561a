/*
 * Checks the command line's outer behaviour by running the built program: what goes to which
 * stream, and the exit code. In these tests 0 stands for success, 1 for a run that failed and 2
 * for a wrong use of the command line. Each test has a temporary folder of its own, in which the
 * program runs and its output is collected.
 */
#include "ProgramRun.hpp"
#include "Support/TemporaryFolder.hpp"
#include "ZentikCLI/Options.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zentik {
namespace {

namespace fs = std::filesystem;

using test_support::ProgramOutcome;

// Runs the built program in a folder of its own.
class ZentikProgramTest : public ::testing::Test {
  protected:
    ProgramOutcome run(const std::vector<std::string>& arguments, const fs::path& outputPath = {}) const {
        return test_support::runProgram(ZENTIK_PROGRAM, arguments, folder_.path(), folder_.path(),
                                        outputPath);
    }

    test_support::TemporaryFolder folder_;
};

TEST_F(ZentikProgramTest, VersionIsPrintedWithSuccess) {
    const ProgramOutcome result = run({"--version"});
    EXPECT_EQ(result.standardOutput, "zentik 0.1 guidance-v12\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
}

TEST_F(ZentikProgramTest, NoArgumentsShowTheUsageAsAUsageError) {
    const ProgramOutcome result = run({});
    EXPECT_EQ(result.standardOutput, "");
    // The usage goes to the error stream, leaving standard output empty for whatever reads it.
    EXPECT_EQ(result.standardError, std::string(cli::usageText) + "\n");
    EXPECT_EQ(result.exitCode, 2);
}

TEST_F(ZentikProgramTest, UnknownCommandIsNamedBeforeTheUsage) {
    const ProgramOutcome result = run({"frobnicate"});
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "Unknown command 'frobnicate'.\n" + std::string(cli::usageText) + "\n");
    EXPECT_EQ(result.exitCode, 2);
}

// Writes to /dev/full fail as if the disk were full. The version is printed as in the first test,
// so only the failed write can turn exit code 0 into 1. The output is not collected here, as
// runProgram was given a path for it.
TEST_F(ZentikProgramTest, FullOutputDeviceFailsTheRun) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    const ProgramOutcome result = run({"--version"}, "/dev/full");
    EXPECT_EQ(result.standardError, "zentik: Could not write to standard output.\n");
    EXPECT_EQ(result.exitCode, 1);
}

} // namespace
} // namespace zentik
