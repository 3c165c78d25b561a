/*
 * Checks that an error builds its message and exit code from its case and values, and that
 * equality looks at the case and values, not at the message.
 */
#include "ZentikCLI/CLIError.hpp"

#include "ZentikCLI/Options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik::cli {
namespace {

TEST(CLIErrorTest, ValuesGoIntoTheFixedTextAsTheyAreAndTheCaseDecidesTheExitCode) {
    struct Row {
        CLIError error;
        std::string text;
        int exitCode;
    };
    // The values contain "{}" on purpose: text already filled in must not be taken for a
    // placeholder again, or "page" would land inside '{} a'. Mistakes in the command line give
    // code 2, failures while working give 1, and an empty git message stays empty.
    const std::vector<Row> rows = {
        {CLIError::noExportTarget("{}"), "No export target found for '{}'.", 2},
        {CLIError::exportTargetOfWrongType("{} a", "page"), "Export target '{} a' must be one of: page.", 2},
        {CLIError::unknownCommand("x"), "Unknown command 'x'.\n" + std::string(usageText), 2},
        {CLIError::filesValidationFailed(12), "Zentik validation failed for 12 file(s).", 1},
        {CLIError::noChangesToCommit(), "No changes to commit.", 1},
        {CLIError::gitFailed(""), "", 1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.error.message(), row.text);
        EXPECT_EQ(row.error.exitCode(), row.exitCode) << row.text;
    }
}

TEST(CLIErrorTest, ErrorsAreEqualByCaseAndValuesNotByText) {
    EXPECT_EQ(CLIError::pathDoesNotExist("/a"), CLIError::pathDoesNotExist("/a"));
    EXPECT_NE(CLIError::pathDoesNotExist("/a"), CLIError::pathDoesNotExist("/b"));
    // The same text from two cases: a usage text given as a missing option's text.
    EXPECT_EQ(CLIError::usage(exportUsageText).message(), CLIError::missingOption(exportUsageText).message());
    // Equal text is not enough here, since the two errors come from different cases.
    EXPECT_NE(CLIError::usage(exportUsageText), CLIError::missingOption(exportUsageText));
}

} // namespace
} // namespace zentik::cli
