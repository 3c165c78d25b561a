/*
 * Checks how the command line tool picks a handler from the first words, what it writes to each
 * stream and which exit code it returns. Rows of arguments go through runCommandLineCapturing,
 * either with the tool's own commands() or with a small table of recording or failing handlers,
 * and the captured streams, exit code and log are compared with typed texts. The last test calls
 * cli::main directly because it needs an output stream that refuses writes. Usage errors are
 * expected to end with 2, other failures with 1.
 */
#include "CommandLineRun.hpp"

#include "Platform/Files.hpp"
#include "Support/TemporaryFolder.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/Entry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

// The texts as the tool must print them, typed line by line.
std::string joinedLines(const std::vector<std::string>& lines) {
    // A line feed goes in front of a line only once text holds something, so the result never
    // gains one at its end. An empty line at the very start would vanish without a separator, so a
    // list should begin with a non-empty line.
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

const std::string expectedVersion = "zentik 0.1 guidance-v12";

// The export entry is two adjacent literals that the compiler joins into one line. A comma between
// them would make sixteen lines out of fifteen.
const std::string expectedUsage = joinedLines({
    "Usage:",
    "  zentik --version",
    "  zentik project create --name <name> --dir <parent-folder>",
    "  zentik brand create --name <brand> --dir <parent-folder> [--brief <brief.json>] [--json]",
    "  zentik brand preview --document <file.zentik> --page <id-or-name> --out <folder> [--json]",
    "  zentik brand critique --document <file.zentik> --page <id-or-name> [--apply] [--json]",
    "  zentik validate <file.zentik>",
    "  zentik validate --all [workspace]",
    "  zentik export --document <file.zentik> --format png|svg --out <path> [--page <id-or-name> | --node "
    "<id-or-name>]",
    "  zentik comments list --document <file.zentik> [--json] [--all]",
    "  zentik assets list --document <file.zentik> [--json]",
    "  zentik patch validate --document <file.zentik> --patch <patch.json>",
    "  zentik patch apply --document <file.zentik> --patch <patch.json> --message <commit message>",
    "  zentik patch apply --document <file.zentik> --patch <patch.json> --out <candidate.zentik>",
    "  zentik recover <workspace-or-file> [--dry-run]",
});

const std::string expectedBrandUsage = joinedLines({
    "Usage: zentik brand create --name <brand> --dir <parent-folder> [--brief <brief.json>] [--json]",
    "       zentik brand preview --document <file.zentik> --page <id-or-name> --out <folder> [--json]",
    "       zentik brand critique --document <file.zentik> --page <id-or-name> [--apply] [--json]",
});

// Checks the typed text itself and runs no tool code: fifteen lines joined by line feeds hold
// fourteen of them. A wanted change to the usage must change the list above and this length
// together.
TEST(DispatchTest, TranscribedUsageHasFifteenLinesAndNineHundredSixtyFourCharacters) {
    EXPECT_EQ(expectedUsage.size(), 964U);
    EXPECT_EQ(std::count(expectedUsage.begin(), expectedUsage.end(), '\n'), 14);
    EXPECT_NE(expectedUsage.back(), '\n');
}

struct DispatchRow {
    CLIArguments arguments;
    std::string standardOutput;
    std::string standardError;
    int exitCode;
};

// Words after a complete command such as --version or -h are ignored. Help that was asked for goes
// to standard output with 0, while the same text after an empty or unknown command goes to
// standard error with 2. An unknown brand word gives one line without the usage.
TEST(DispatchTest, ToolCommandsPrintExactTextsWithTheirExitCodes) {
    const std::vector<DispatchRow> rows = {
        {{"--version", "extra"}, expectedVersion + "\n", "", 0},
        {{"version"}, expectedVersion + "\n", "", 0},
        {{"-v"}, expectedVersion + "\n", "", 0},
        {{"help"}, expectedUsage + "\n", "", 0},
        {{"--help"}, expectedUsage + "\n", "", 0},
        {{"-h", "x"}, expectedUsage + "\n", "", 0},
        {{}, "", expectedUsage + "\n", 2},
        {{"Validate"}, "", "Unknown command 'Validate'.\n" + expectedUsage + "\n", 2},
        {{"brand"}, "", expectedBrandUsage + "\n", 2},
        {{"brand", "delete"}, "", "Unknown brand command 'delete'.\n", 2},
    };
    for (const DispatchRow& row : rows) {
        const CommandLineRun run = runCommandLineCapturing(commands(), row.arguments);
        const std::string label = ::testing::PrintToString(row.arguments);
        EXPECT_EQ(run.standardOutput, row.standardOutput) << label;
        EXPECT_EQ(run.standardError, row.standardError) << label;
        EXPECT_EQ(run.exitCode, row.exitCode) << label;
    }
}

// Handlers that remember what they were given, to check the split of the arguments.
struct Call {
    // Both fields are copies, since a handler only gets references to its arguments and context,
    // and the records are read after the run has ended.
    CLIArguments arguments;
    std::filesystem::path currentFolder;
};

TEST(DispatchTest, HandlersReceiveTheArgumentsAfterTheirWords) {
    std::map<std::string, std::vector<Call>> calls;
    // The inner handler captures name by value because the parameter is a reference that ends with
    // the call to recorder. The map is captured by reference, which works because it is declared
    // before the table and outlives it.
    auto recorder = [&calls](const std::string& name) -> CommandHandler {
        return [&calls, name](const CLIArguments& arguments, CLIContext& context) {
            calls[name].push_back(Call{arguments, context.currentFolder});
        };
    };
    const CommandTable commands = {
        {"validate", recorder("validate")},
        {"brand",
         brandCommand({{"create", recorder("brand create")}, {"preview", recorder("brand preview")}})},
    };

    struct Row {
        CLIArguments arguments;
        std::string handler;
        CLIArguments received;
    };
    const std::vector<Row> rows = {
        {{"validate", "a.zentik", "--all"}, "validate", {"a.zentik", "--all"}},
        {{"validate"}, "validate", {}},
        {{"brand", "create", "--name", "Acme", "--json"}, "brand create", {"--name", "Acme", "--json"}},
        {{"brand", "preview"}, "brand preview", {}},
        // A brand sub-word is only looked for after "brand".
        {{"validate", "brand", "create"}, "validate", {"brand", "create"}},
    };
    for (const Row& row : rows) {
        // Cleared for each row, so that one entry in the map afterwards means that exactly one
        // handler name was called for this row.
        calls.clear();
        const CommandLineRun run = runCommandLineCapturing(commands, row.arguments, "/home/someone/designs");
        const std::string label = ::testing::PrintToString(row.arguments);
        EXPECT_EQ(run.exitCode, 0) << label;
        EXPECT_EQ(run.standardError, "") << label;
        ASSERT_EQ(calls.size(), 1U) << label;
        // Looking up a handler that was not called inserts an empty list, so this must be an
        // ASSERT: it stops the test before index 0 is read from that list.
        ASSERT_EQ(calls[row.handler].size(), 1U) << label;
        EXPECT_EQ(calls[row.handler][0].arguments, row.received) << label;
        EXPECT_EQ(calls[row.handler][0].currentFolder, "/home/someone/designs") << label;
    }
}

TEST(DispatchTest, WordsMatchExactlyAndWholly) {
    bool called = false;
    const CommandTable commands = {
        {"validate", [&called](const CLIArguments&, CLIContext&) { called = true; }},
        {"brand", brandCommand({{"create", [&called](const CLIArguments&, CLIContext&) { called = true; }}})},
    };
    // A missing last letter, a trailing space, other letter case and a miscased brand word must
    // each be refused. Both handlers set the same flag, so one check after the loop covers the
    // whole table.
    const std::vector<CLIArguments> rows = {{"validat"}, {"validate "}, {"VALIDATE"}, {"brand", "Create"}};
    for (const CLIArguments& arguments : rows) {
        const CommandLineRun run = runCommandLineCapturing(commands, arguments);
        EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(arguments);
    }
    EXPECT_FALSE(called);
}

namespace fs = std::filesystem;

class FailureTest : public ::testing::Test {
  protected:
    // The text of whatever `action` throws.
    static std::string whatOf(const std::function<void()>& action) {
        // Runs the action once more to learn its text, so that wording which depends on the
        // platform need not be typed here. Only exceptions derived from std::exception are caught;
        // a thrown int would leave this function, which is why that row below types its text.
        try {
            action();
        } catch (const std::exception& failure) {
            return failure.what();
        }
        ADD_FAILURE() << "nothing was thrown";
        return "";
    }

    // Must stay above folder_, whose initialiser reads its path: members are initialised in the
    // order of their declaration.
    test_support::TemporaryFolder temporary_;
    fs::path folder_ = temporary_.path();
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
    // CLIError texts are printed as they are, while other exceptions get the prefix "zentik: ". An
    // empty text and a thrown int both end as "unknown failure". Only the missing option, a usage
    // error, gives 2.
    const std::vector<Row> rows = {
        {"usage error", [] { throw CLIError::missingOption("Missing --document."); }, "Missing --document.\n",
         2},
        {"operational error, several lines",
         [] { throw CLIError::workspaceValidationFailed("\n/a.zentik: broken"); },
         "Zentik workspace validation failed:\n/a.zentik: broken\n", 1},
        {"lower-layer error", readMissingFile, "zentik: " + whatOf(readMissingFile) + "\n", 1},
        {"file system error", sizeOfMissingFile, "zentik: " + whatOf(sizeOfMissingFile) + "\n", 1},
        {"standard exception", [] { throw std::runtime_error("boom"); }, "zentik: boom\n", 1},
        {"exception without text", [] { throw std::runtime_error(""); }, "zentik: unknown failure\n", 1},
        {"not an exception", [] { throw 42; }, "zentik: unknown failure\n", 1},
    };
    for (const Row& row : rows) {
        const CommandTable commands = {{"run", [&row](const CLIArguments&, CLIContext& context) {
                                            // Printing before failing shows that earlier output is
                                            // kept when the command fails. print adds the line
                                            // feed that the checks below expect.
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

// Compares the log instead of the captured output, as the failure rows do for the order of the two
// streams.
TEST_F(FailureTest, SuccessFlushesStandardOutput) {
    const CommandLineRun run = runCommandLineCapturing(commands(), {"version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.log, "zentik 0.1 guidance-v12\n");
}

TEST_F(FailureTest, FailedWriteToStandardOutputIsAFailure) {
    // Each buffer is declared before the stream that points to it, and log before the buffer that
    // refers to it, so that nothing is used after its end. The version command normally returns 0,
    // so the 1 expected below comes from the refused write alone.
    FailingBuffer failing;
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
