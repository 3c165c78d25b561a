/*
 * Checks how command-line words become options, flags and numbers. parseOptions reads the
 * arguments once, and the resulting CLIOptions answers by name with value, requiredValue, number,
 * flag and words. Values and flags follow different rules, so one word can count as both.
 * doubleOption is also tested directly; bad input and missing required values end in a CLIFailure
 * with exit code 2.
 */
#include "CLITesting.hpp"

#include "ZentikCLI/Options.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;

TEST(OptionsTest, ParseOptionsPairsEachDoubleDashWordWithTheNextArgument) {
    struct Row {
        CLIArguments arguments;
        std::map<std::string, std::string> expected;
    };
    const std::vector<Row> rows = {
        {{"--a", "1", "--a", "2"}, {{"a", "2"}}}, // a later value wins
        {{"--a", "--b", "c"}, {{"a", "--b"}}},    // the value is taken even when it looks like an option
        {{"--a"}, {}},                            // a lone trailing option is skipped
        {{"x", "--a", "1", "y"}, {{"a", "1"}}},   // positional words are skipped
        {{"--", "v"}, {{"", "v"}}},               // "--" alone names the empty key
        {{"--json", "--page", "home"}, {{"json", "--page"}}}, // a flag before an option swallows it
        {{"--page", "home", "--json"}, {{"page", "home"}}},   // flags go last
        {{"-a", "1", "--b", "2"}, {{"b", "2"}}},              // single-dash words are not options
        {{"--name", ""}, {{"name", ""}}},                     // an empty value is still a value
        {{}, {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(parseOptions(row.arguments).values(), row.expected)
            << ::testing::PrintToString(row.arguments);
    }
}

TEST(OptionsTest, FlagsCountByExactMembershipAnywhere) {
    const CLIArguments swallowed = {"--json", "--page", "home"};
    EXPECT_TRUE(
        parseOptions(swallowed).flag(CLIFlag::json)); // counts although it also took "--page" as its value
    // "--page" was used up as the value of "--json", so "home" is left as a plain word and page
    // has no value.
    EXPECT_EQ(parseOptions(swallowed).value("page"), std::nullopt);

    struct Row {
        CLIArguments arguments;
        CLIFlag flag;
        bool expected;
    };
    // A flag has to match the whole word: another letter case, an attached "=1" or a missing
    // hyphen makes it a different word, which is ignored without a failure.
    const std::vector<Row> rows = {
        {{"list", "--document", "d.zentik", "--json"}, CLIFlag::json, true},
        {{"--all", "list"}, CLIFlag::all, true},
        {{"x", "--apply"}, CLIFlag::apply, true},
        {{"w", "--dry-run"}, CLIFlag::dryRun, true},
        {{"--embed-images"}, CLIFlag::embedImages, true},
        {{"--JSON"}, CLIFlag::json, false},
        {{"--json=1"}, CLIFlag::json, false},
        {{"json"}, CLIFlag::json, false},
        {{"--dryrun"}, CLIFlag::dryRun, false},
        {{}, CLIFlag::all, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(parseOptions(row.arguments).flag(row.flag), row.expected)
            << ::testing::PrintToString(row.arguments) << " " << toText(row.flag);
    }
}

TEST(DoubleOptionTest, ReadsTheWholeTextAsANumber) {
    struct Row {
        std::string text;
        double expected;
    };
    // Hexadecimal notation is accepted: 0x1p1 is 1 times 2 to the power 1, so 2. A number too
    // large for a double, such as 1e400, becomes infinity and is not an error.
    const std::vector<Row> rows = {
        {"2", 2},  {"+2", 2},      {"0x1p1", 2}, {"2e0", 2},
        {"2.", 2}, {"-0.5", -0.5}, {".5", 0.5},  {"1e400", INFINITY},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(doubleOption(row.text, std::nullopt), row.expected) << row.text;
    }
    // NaN is unequal to itself, so EXPECT_EQ cannot be used. The fallback 0 makes a missing result
    // fail the check.
    EXPECT_TRUE(std::isnan(doubleOption("nan", std::nullopt).value_or(0)));
    EXPECT_EQ(doubleOption("-Infinity", std::nullopt), -INFINITY);
    EXPECT_EQ(doubleOption(std::nullopt, 1.0), 1.0);
    EXPECT_EQ(doubleOption(std::nullopt, std::nullopt), std::nullopt);
}

TEST(DoubleOptionTest, AnythingAroundTheNumberFails) {
    // The fallback 1.0 is there but must not be used: it stands in for an absent option, not for a
    // text that cannot be read. Even an empty text counts as present.
    for (const std::string text : {" 1", "1 ", "", "abc", "1px", "--width", "1,5", "0x", "++1", "12px"}) {
        EXPECT_EQ(cliFailureOf([&] { doubleOption(text, 1.0); }),
                  (CLIFailure{"Expected a number, got '" + text + "'.", 2}))
            << "[" << text << "]";
    }
    // Control characters are quoted escaped.
    EXPECT_EQ(cliFailureOf([] { doubleOption("\t1", 1.0); }),
              (CLIFailure{"Expected a number, got '\\u{9}1'.", 2}));
    EXPECT_EQ(cliFailureOf([] { doubleOption("1\n", 1.0); }),
              (CLIFailure{"Expected a number, got '1\\u{A}'.", 2}));
}

TEST(OptionsTest, ValuesAreReadByNameAndARequiredOneFailsWithItsOwnText) {
    const CLIOptions options = parseOptions({"list", "--document", "d.zentik", "-x", "--width", "2", "w"});
    EXPECT_EQ(options.value("document"), "d.zentik");
    EXPECT_EQ(options.requiredValue("document", "unused"), "d.zentik");
    EXPECT_EQ(options.number("width", std::nullopt), 2.0);
    EXPECT_EQ(options.number("height", 7.0), 7.0);
    // Words that begin with a hyphen are left out, but the values of options stay in, so
    // "d.zentik" and "2" are listed beside the real positional words.
    EXPECT_EQ(options.words(), (std::vector<std::string>{"list", "d.zentik", "2", "w"}));
    EXPECT_EQ(cliFailureOf([&] { (void)options.requiredValue("page", "Needs --page <id>."); }),
              (CLIFailure{"Needs --page <id>.", 2}));
}

} // namespace
} // namespace zentik::cli
