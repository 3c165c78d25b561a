/*
 * Checks the texts shown for a comment's anchor and for the header of a reply. The number rows pin
 * down how one coordinate is written, and the anchor rows rely on that same form inside whole
 * sentences. Each test walks a table of inputs and expected texts, so a new case is one more row.
 */
#include "DesignUI/Canvas/AnchorLabelNumber.hpp"
#include "DesignUI/Canvas/CommentAnchorLabel.hpp"
#include "DesignUI/Canvas/CommentThreadRules.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

struct NumberRow {
    double value;
    std::string expected;
};

TEST(AnchorLabelTests, NumbersAreTruncatedTowardZeroAndNeverCastBeyondTheIntegerRange) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // The fraction is dropped rather than rounded, so 10.7 gives 10 and -3.2 gives -3, and -0.5
    // loses its sign along with its fraction. 9223372036854775808 is 2 to the 63rd, one more than
    // a signed 64-bit integer holds, and casting it would be undefined behaviour; its negative
    // still fits.
    const std::vector<NumberRow> rows = {
        {10.7, "10"},
        {-3.2, "-3"},
        {-0.5, "0"},
        {-0.0, "0"},
        {120.5, "120"},
        {1e300, "1e+300"},
        {-1e300, "-1e+300"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {infinity, "inf"},
        {-infinity, "-inf"},
        {9223372036854775808.0, "9223372036854775808"},
        {-9223372036854775808.0, "-9223372036854775808"},
    };
    for (const NumberRow& row : rows) {
        // The value is streamed because the expected text alone would not tell which input failed.
        EXPECT_EQ(anchorLabelNumber(row.value), row.expected) << row.value;
    }
}

TEST(AnchorLabelTests, EachAnchorKindHasItsText) {
    const NodeID hero("hero");
    // Coordinates and sizes are truncated one by one: a width of 120.5 reads 120, and (1.9, 2)
    // reads 1, 2. Values without an integer form keep their text inside the sentence, as the last
    // row shows.
    const std::vector<std::pair<CommentAnchor, std::string>> rows = {
        {CommentAnchor::node(hero), "Anchored to hero"},
        {CommentAnchor::point({10.7, -3.2}), "Point 10, -3"},
        {CommentAnchor::point({-0.5, 0}), "Point 0, 0"},
        {CommentAnchor::pointOnNode({1, 2}, hero), "Point 1, 2 near hero"},
        {CommentAnchor::rect({0, 0, 120.5, 80}), "Region 0, 0, 120x80"},
        {CommentAnchor::rectOnNode({4, 5, 6, 7}, hero), "Region 4, 5, 6x7 near hero"},
        {CommentAnchor::orphanedNode(hero), "Missing node hero"},
        {CommentAnchor::orphanedPoint({1.9, 2}, hero), "Point 1, 2 near missing hero"},
        {CommentAnchor::orphanedRect({1, 2, 3, 4}, hero), "Region 1, 2, 3x4 near missing hero"},
        {CommentAnchor::rect({1e300, -std::numeric_limits<double>::infinity(), 8, 8}),
         "Region 1e+300, -inf, 8x8"},
    };
    for (const auto& [anchor, expected] : rows) {
        EXPECT_EQ(anchorLabel(anchor), expected);
    }
}

TEST(AnchorLabelTests, AReplyHeaderJoinsAuthorAndTimeWithAMiddleDot) {
    struct Row {
        std::optional<std::string> author;
        std::optional<std::string> createdAt;
        std::string expected;
    };
    // An empty text counts as an absent one: a missing author becomes "Reply", while a missing
    // time drops the dot as well.
    const std::vector<Row> rows = {
        {"Ana", "2026-12-13T10:00:00Z", "Ana \u00B7 2026-12-13T10:00:00Z"},
        {std::nullopt, "yesterday", "Reply \u00B7 yesterday"},
        {"", "yesterday", "Reply \u00B7 yesterday"},
        {"Ana", std::nullopt, "Ana"},
        {"Ana", "", "Ana"},
        {std::nullopt, std::nullopt, "Reply"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(replyHeader(CommentReply{CanonicalText("r"), "Body", row.author, row.createdAt}),
                  row.expected);
    }
}

} // namespace
} // namespace zentik
