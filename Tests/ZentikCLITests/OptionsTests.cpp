#include "ZentikCLI/Options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik::cli {
namespace {

TEST(OptionsTest, ParseOptionsPairsEachDoubleDashWordWithTheNextArgument) {
    struct Row {
        CLIArguments arguments;
        CLIOptions expected;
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
        EXPECT_EQ(parseOptions(row.arguments), row.expected) << ::testing::PrintToString(row.arguments);
    }
}

TEST(OptionsTest, FlagsCountByExactMembershipAnywhere) {
    const CLIArguments swallowed = {"--json", "--page", "home"};
    EXPECT_TRUE(hasFlag(swallowed, CLIFlag::json)); // counts although it also took "--page" as its value
    EXPECT_FALSE(parseOptions(swallowed).contains("page"));

    struct Row {
        CLIArguments arguments;
        CLIFlag flag;
        bool expected;
    };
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
        EXPECT_EQ(hasFlag(row.arguments, row.flag), row.expected)
            << ::testing::PrintToString(row.arguments) << " " << toText(row.flag);
    }
}

} // namespace
} // namespace zentik::cli
