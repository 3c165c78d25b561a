/*
 * Checks that DesignTokens, a pair of name-keyed tables for colors and spacing, reads, writes and
 * compares by its own rules. readTokens decodes from an in-memory Json value, so tests can supply
 * odd shapes and twin names directly; results go back through toJSON or writeJSON. Error tests
 * compare where the thrown error points, and the reading ones also its kind and key.
 */
#include "DesignDocument/DesignTokens.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

DesignTokens readTokens(const Json& json) {
    return JsonReader(json).decode<DesignTokens>();
}

TEST(DesignTokens, EmptyTokensReadAndWriteBothKeys) {
    const Json empty{{"colors", Json::object()}, {"spacing", Json::object()}};
    EXPECT_EQ(readTokens(empty), DesignTokens());
    EXPECT_EQ(toJSON(DesignTokens()), empty);
    EXPECT_EQ(writeJSON(toJSON(DesignTokens()), {.pretty = false}), R"({"colors":{},"spacing":{}})");
}

TEST(DesignTokens, ValuesRoundTripUnchanged) {
    // Colour values are plain texts: names, empty texts and lower-case hex all survive as written.
    const Json json{
        {"colors", {{"brand", "#ff0000"}, {"accent", "red"}, {"blank", ""}, {"", "#000000"}}},
        {"spacing", {{"s", 8}, {"m", 8.5}, {"negative", -4}, {"tiny", 1e-300}}},
        {"unknown", true},
    };
    const DesignTokens tokens = readTokens(json);
    EXPECT_EQ(tokens.colors.size(), 4U);
    EXPECT_EQ(*tokens.colors.find("blank"), CanonicalText(""));
    EXPECT_EQ(*tokens.spacing.find("m"), 8.5);

    // Unknown members are ignored on reading and therefore not written back, so the expected value
    // is the input without "unknown".
    Json expected = json;
    expected.erase("unknown");
    EXPECT_EQ(toJSON(tokens), expected);
    const std::string text = writeJSON(toJSON(tokens));
    EXPECT_EQ(readTokens(JsonDocument::parse(text).value()), tokens);
}

TEST(DesignTokens, RejectsMalformedTokens) {
    using enum JsonReadErrorKind;
    // path uses the jsonPathText form, where the top level is "<root>". missingKey stays empty for
    // rows whose member is present but wrong, and that absence is checked too.
    struct Row {
        Json json;
        JsonReadErrorKind kind;
        std::string path;
        std::optional<std::string> missingKey = std::nullopt;
    };
    // An absent table is missingKey at the object that lacks it; a null one is missingValue at the
    // member itself, so no default is filled in. The last two rows use keys that differ in bytes
    // but are canonically equal: the Json object holds both, and the token table rejects the pair.
    const std::vector<Row> rows{
        {Json{{"colors", Json::object()}}, missingKey, "<root>", "spacing"},
        {Json{{"spacing", Json::object()}}, missingKey, "<root>", "colors"},
        {Json{{"colors", nullptr}, {"spacing", Json::object()}}, missingValue, "colors"},
        {Json{{"colors", Json::object()}, {"spacing", {{"gap", "8px"}}}}, typeMismatch, "spacing.gap"},
        {Json{{"colors", Json::object()}, {"spacing", {{"gap", nullptr}}}}, missingValue, "spacing.gap"},
        {Json{{"colors", {{"brand", 255}}}, {"spacing", Json::object()}}, typeMismatch, "colors.brand"},
        {Json{{"colors", Json::array()}, {"spacing", Json::object()}}, typeMismatch, "colors"},
        {Json{{"colors", {{test_support::composedE, "#000000"}, {test_support::decomposedE, "#FFFFFF"}}},
              {"spacing", Json::object()}},
         dataCorrupted, "colors"},
        {Json{{"colors", Json::object()},
              {"spacing", {{test_support::composedE, 1}, {test_support::decomposedE, 2}}}},
         dataCorrupted, "spacing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json.dump());
        try {
            (void)readTokens(row.json);
            ADD_FAILURE() << "read succeeded";
        } catch (const JsonReadError& error) {
            EXPECT_EQ(error.errorCase(), row.kind) << error.what();
            EXPECT_EQ(jsonPathText(error.path()), row.path) << error.what();
            EXPECT_EQ(error.key(), row.missingKey);
        }
    }
}

TEST(DesignTokens, EqualityComparesNamesAndValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        DesignTokens lhs;
        DesignTokens rhs;
        bool equal;
    };
    // Spacing follows floating-point comparison: 8 equals 8.0 and 0.0 equals -0.0, but NaN differs
    // from itself, so tokens holding one are unequal even to a copy. Names match canonically yet
    // keep letter case, and colour values are compared as text, so #FF0000 and #ff0000 differ
    // although they are the same colour.
    const std::vector<Row> rows{
        {{.spacing = {{"gap", 8}}}, {.spacing = {{"gap", 8.5}}}, false},
        {{.spacing = {{"gap", 8}}}, {.spacing = {{"gap", 8.0}}}, true},
        {{.spacing = {{"gap", 0.0}}}, {.spacing = {{"gap", -0.0}}}, true},
        {{.spacing = {{"gap", nan}}}, {.spacing = {{"gap", nan}}}, false},
        {{.spacing = {{"gap", 8}}}, {.spacing = {{"Gap", 8}}}, false},
        {{.spacing = {{"gap", 8}}}, {}, false},
        {{.colors = {{"brand", "#FF0000"}}}, {.colors = {{"brand", "#ff0000"}}}, false},
        {{.colors = {{test_support::composedE, "#FF0000"}}},
         {.colors = {{test_support::decomposedE, "#FF0000"}}},
         true},
        {{.colors = {{"x", "#FF0000"}}}, {.spacing = {{"x", 0}}}, false},
    };
    for (std::size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(rows[index].lhs == rows[index].rhs, rows[index].equal);
    }
}

TEST(DesignTokens, NonFiniteSpacingCannotBeWritten) {
    for (const double value :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(value);
        // The finite "ok" entry shows that the error names the offending token, not the whole
        // table.
        const DesignTokens tokens{.spacing = {{"gap", value}, {"ok", 4}}};
        try {
            (void)writeJSON(toJSON(tokens));
            ADD_FAILURE() << "write succeeded";
        } catch (const JsonWriteError& error) {
            EXPECT_EQ(jsonPathText(error.path()), "spacing.gap") << error.what();
        }
    }
}

} // namespace
} // namespace zentik
