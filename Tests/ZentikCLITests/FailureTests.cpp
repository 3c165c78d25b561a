/*
 * Runs commands that throw and checks what reaches the user: the text on standard error, the exit
 * code, and that output printed earlier still comes first. The table test puts each failure
 * through runCommandLineCapturing with a one-entry command table, so the command line's own error
 * handling is under test. The last test calls cli::main directly, because it needs an output
 * stream that refuses writes. The fixture gives each test a temporary folder of its own, removed
 * afterwards.
 */
#include "CommandLineRun.hpp"

#include "Platform/Files.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/ZentikCLI.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

namespace fs = std::filesystem;

class FailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string and
        // folder_ is taken from it only after the call succeeded.
        std::string pattern = (fs::temp_directory_path() / "zentik-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        fs::remove_all(folder_, ignored);
    }

    // The text of whatever `action` throws.
    static std::string whatOf(const std::function<void()>& action) {
        // Something thrown that is not a std::exception passes through uncaught, so this helper
        // suits only actions such as the two missing-file ones.
        try {
            action();
        } catch (const std::exception& failure) {
            return failure.what();
        }
        ADD_FAILURE() << "nothing was thrown";
        return "";
    }

    fs::path folder_;
};

TEST_F(FailureTest, FailuresEndWithTheirTextAfterWhatWasAlreadyPrinted) {
    const fs::path missing = folder_ / "missing.zentik";
    const auto readMissingFile = [missing] { (void)readFileText(missing, 1024); };
    const auto sizeOfMissingFile = [missing] { (void)fs::file_size(missing); };

    struct Row {
        std::string name;
        std::function<void()> fail;
        std::string standardError;
        int exitCode;
    };
    // A CLIError keeps its text and its exit code. Other exceptions get the "zentik: " prefix and
    // code 1, and "unknown failure" stands in when there is no text to show. The two missing-file
    // actions run once here for their expected text and again inside the command, so the file must
    // stay missing throughout.
    const std::vector<Row> rows = {
        {"usage error", [] { throw CLIError("Missing --document.", 2); }, "Missing --document.\n", 2},
        {"operational error, several lines",
         [] { throw CLIError("Zentik validation failed:\n/a.zentik: broken", 1); },
         "Zentik validation failed:\n/a.zentik: broken\n", 1},
        {"lower-layer error", readMissingFile, "zentik: " + whatOf(readMissingFile) + "\n", 1},
        {"file system error", sizeOfMissingFile, "zentik: " + whatOf(sizeOfMissingFile) + "\n", 1},
        {"standard exception", [] { throw std::runtime_error("boom"); }, "zentik: boom\n", 1},
        {"exception without text", [] { throw std::runtime_error(""); }, "zentik: unknown failure\n", 1},
        {"not an exception", [] { throw 42; }, "zentik: unknown failure\n", 1},
    };
    for (const Row& row : rows) {
        // Capturing row by reference is fine because the table lives only for this pass of the
        // loop.
        const CommandTable commands = {{"run", [&row](const CLIArguments&, CLIContext& context) {
                                            context.print("partial");
                                            row.fail();
                                        }}};
        const CommandLineRun run = runCommandLineCapturing(commands, {"run"});
        EXPECT_EQ(run.standardOutput, "partial\n") << row.name;
        EXPECT_EQ(run.standardError, row.standardError) << row.name;
        EXPECT_EQ(run.exitCode, row.exitCode) << row.name;
        // Standard output is flushed before the failure text is written.
        EXPECT_EQ(run.log, "partial\n" + row.standardError) << row.name;
    }
    // The file system's own text names the path it failed on.
    EXPECT_NE(whatOf(sizeOfMissingFile).find(missing.string()), std::string::npos);
}

TEST_F(FailureTest, SuccessFlushesStandardOutput) {
    const CommandLineRun run = runCommandLineCapturing(commands(), {"version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.log, "zentik 0.1 guidance-v12\n");
}

TEST_F(FailureTest, FailedWriteToStandardOutputIsAFailure) {
    FailingBuffer failing;
    // The stream keeps a pointer to its buffer, so the buffer is declared first and destroyed
    // last.
    std::ostream output(&failing);
    std::string log;
    RecordingBuffer errorBuffer(log, false);
    std::ostream error(&errorBuffer);
    CLIContext context{folder_, output};

    EXPECT_EQ(cli::main({"--version"}, context, error), 1);
    EXPECT_EQ(errorBuffer.written(), "zentik: Could not write to standard output.\n");
}

} // namespace
} // namespace zentik::cli
