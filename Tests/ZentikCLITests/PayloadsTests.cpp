/*
 * Pins the exact text of encodeJSON and what a command printing it leaves behind. Values are built
 * in memory and compared as whole strings, so a change in indentation, key order or number format
 * fails a test. Values that cannot be encoded end in a JsonWriteError carrying a path, which the
 * last test follows out to the exit code and standard error.
 */
#include "CommandLineRun.hpp"

#include "ZentikCLI/Payloads.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

// One past the largest signed 64-bit integer, and exact as a double; its negative is the smallest
// such integer, so the two sit on either side of the limit.
constexpr double twoTo63 = 9223372036854775808.0;

TEST(EncodeJSONTest, SortsKeysAtEveryLevelKeepsArrayOrderEscapesSlashesAndLeavesOutNulls) {
    Json value = Json::object();
    value["zeta"] = "a/b";
    value["alpha"]["nested"]["path"] = "/tmp/x";
    value["alpha"]["nested"]["id"] = "n-1";
    value["alpha"]["list"] =
        Json::array({3, "c/d", Json::object({{"b", true}, {"a", false}}), Json::array()});
    value["alpha"]["empty"] = Json::object();
    value["middle"] = nullptr;                            // an absent optional
    value["onlyAbsent"] = Json::object({{"x", nullptr}}); // every member absent

    // "middle" vanishes because it is null, yet "onlyAbsent" stays as {}: an object emptied by
    // dropping nulls is not dropped in turn.
    EXPECT_EQ(encodeJSON(value), "{\n"
                                 "  \"alpha\": {\n"
                                 "    \"empty\": {},\n"
                                 "    \"list\": [\n"
                                 "      3,\n"
                                 "      \"c\\/d\",\n"
                                 "      {\n"
                                 "        \"a\": false,\n"
                                 "        \"b\": true\n"
                                 "      },\n"
                                 "      []\n"
                                 "    ],\n"
                                 "    \"nested\": {\n"
                                 "      \"id\": \"n-1\",\n"
                                 "      \"path\": \"\\/tmp\\/x\"\n"
                                 "    }\n"
                                 "  },\n"
                                 "  \"onlyAbsent\": {},\n"
                                 "  \"zeta\": \"a\\/b\"\n"
                                 "}");
}

TEST(EncodeJSONTest, LayoutIsThatOfTwoSpaceDump) {
    // Holds no slash, null or floating-point number, since those are where encodeJSON departs from
    // dump.
    const Json value = Json::parse(R"({"b": [1, {"c": "x\"y\n", "a": [[], {}]}], "a": {"k": -7, "t": "é"}})");
    EXPECT_EQ(encodeJSON(value), value.dump(2));
}

TEST(EncodeJSONTest, NumbersAreWholeOrShortest) {
    struct Row {
        double value;
        std::string text;
    };
    const std::vector<Row> rows = {
        {10.0, "10"},
        {-3.0, "-3"},
        {-0.0, "0"},
        {20.5, "20.5"},
        {0.1, "0.1"},
        {1e300, "1e+300"},
        {-twoTo63, "-9223372036854775808"},
        // Whole but beyond the integers: the shortest text, fixed or with an exponent.
        {twoTo63, "9223372036854775808"},
        {1e20, "1e+20"},
    };
    // Doubles print without a trailing ".0", and negative zero loses its sign.
    for (const Row& row : rows) {
        EXPECT_EQ(encodeJSON(Json::object({{"n", row.value}})), "{\n  \"n\": " + row.text + "\n}")
            << row.text;
    }
}

TEST(EncodeJSONTest, BytesThatAreNotUTF8BecomeReplacementCharacters) {
    // E9 starts a sequence that the full stop breaks off, and C3 is cut short by the end of the
    // string; each becomes one U+FFFD, the bytes EF BF BD.
    const Json value = Json::object({{"document", "/designs/caf\xE9.zentik"}, {"tail", "ok\xC3"}});
    EXPECT_EQ(encodeJSON(value), "{\n"
                                 "  \"document\": \"\\/designs\\/caf\xEF\xBF\xBD.zentik\",\n"
                                 "  \"tail\": \"ok\xEF\xBF\xBD\"\n"
                                 "}");
}

TEST(EncodeJSONTest, NonFiniteNumberIsRefusedWithItsPath) {
    Json value = Json::object();
    value["points"] = Json::array({Json::object({{"x", 1.0}}), Json::object({{"x", std::nan("")}})});
    try {
        (void)encodeJSON(value);
        FAIL() << "a NaN was written";
    } catch (const JsonWriteError& failure) {
        // Array steps are zero-based indexes and object steps are keys, so the NaN in the second
        // point is points, 1, x.
        EXPECT_EQ(failure.path(), (JsonPath{std::string("points"), std::size_t{1}, std::string("x")}));
    }
}

TEST(EncodeJSONTest, CommandPrintsTheTextWithOneLineFeedOrFailsPrintingNothing) {
    const Json good = Json::object({{"id", "c-1"}, {"size", 2.0}});
    const Json bad = Json::object({{"id", "c-1"}, {"size", std::numeric_limits<double>::infinity()}});
    const auto printing = [](const Json& value) -> CommandHandler {
        // The value is captured by copy because the handler outlives the parameter. encodeJSON
        // finishes before print is called, so a throw leaves standard output empty even though
        // "id" was encodable.
        return [value](const CLIArguments&, CLIContext& context) { context.print(encodeJSON(value)); };
    };
    const CommandTable commands = {{"good", printing(good)}, {"bad", printing(bad)}};

    const CommandLineRun printed = runCommandLineCapturing(commands, {"good"});
    EXPECT_EQ(printed.exitCode, 0);
    EXPECT_EQ(printed.standardOutput, "{\n  \"id\": \"c-1\",\n  \"size\": 2\n}\n");

    const CommandLineRun failed = runCommandLineCapturing(commands, {"bad"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.standardOutput, "");
    EXPECT_EQ(failed.standardError,
              "zentik: Invalid value at size: Unable to encode inf directly in JSON.\n");
}

} // namespace
} // namespace zentik::cli
