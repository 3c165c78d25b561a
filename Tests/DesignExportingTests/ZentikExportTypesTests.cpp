/*
 * Checks the error messages, equality and text conversions of the export value types. Tables of
 * rows drive the two message tests: a row holds an error or a scale and the text it must produce,
 * compared character by character. The remaining tests compare values directly, covering errors,
 * format names and backgrounds. No test shares state with another, so their order does not matter.
 */
#include "DesignExporting/ZentikExportError.hpp"
#include "DesignExporting/ZentikExportTypes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zentik {
namespace {

TEST(ZentikExportError, EachCaseHasItsFixedText) {
    const struct {
        ZentikExportError error;
        std::string text;
    } rows[] = {
        {ZentikExportError::missingNode(NodeID("Hero 'card'")),
         "No node found for export target 'Hero 'card''."},
        {ZentikExportError::missingLayout(NodeID("card")),
         "No resolved layout found for export target 'card'."},
        {ZentikExportError::unsupportedFormat("jpeg"), "Unsupported export format 'jpeg'. Use png or svg."},
        {ZentikExportError::invalidScale(0), "Export scale must be greater than 0; got 0.0."},
        {ZentikExportError::emptyScope(), "Export target has no visible renderable content."},
        {ZentikExportError::invalidSize(), "Export width and height must be greater than 0."},
        {ZentikExportError::pngEncodingFailed(), "Could not encode PNG export."},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.error.what(), row.text);
    }
}

TEST(ZentikExportError, ScaleIsWrittenShortestWithAPoint) {
    // The rows cover what a number conversion easily loses: the sign of negative zero, the point
    // in a whole number such as 2.0, and the short form of 0.1, which has no exact binary value.
    // NaN and infinity get no added point.
    const struct {
        double scale;
        std::string text;
    } rows[] = {
        {0.0, "got 0.0."},
        {-0.0, "got -0.0."},
        {-1.5, "got -1.5."},
        {2.0, "got 2.0."},
        {0.1, "got 0.1."},
        {std::nan(""), "got nan."},
        {-std::numeric_limits<double>::infinity(), "got -inf."},
    };
    for (const auto& row : rows) {
        const std::string text = ZentikExportError::invalidScale(row.scale).what();
        // Only the part from the semicolon on is compared, as the test above already fixes the
        // full sentence.
        EXPECT_TRUE(text.ends_with("; " + row.text)) << text;
    }
}

TEST(ZentikExportError, EqualityIsByCaseAndPayload) {
    EXPECT_EQ(ZentikExportError::missingNode(NodeID("a")), ZentikExportError::missingNode(NodeID("a")));
    EXPECT_NE(ZentikExportError::missingNode(NodeID("a")), ZentikExportError::missingNode(NodeID("b")));
    // Both sides hold the id "a", so only the case can tell them apart.
    EXPECT_NE(ZentikExportError::missingNode(NodeID("a")), ZentikExportError::missingLayout(NodeID("a")));
    EXPECT_EQ(ZentikExportError::invalidScale(-1), ZentikExportError::invalidScale(-1));
    EXPECT_NE(ZentikExportError::invalidScale(-1), ZentikExportError::invalidScale(-2));
    EXPECT_NE(ZentikExportError::emptyScope(), ZentikExportError::invalidSize());
}

TEST(ZentikExportFormat, TextMatchesExactly) {
    EXPECT_EQ(fromText<ZentikExportFormat>("png"), ZentikExportFormat::png);
    EXPECT_EQ(fromText<ZentikExportFormat>("svg"), ZentikExportFormat::svg);
    // A wrong letter case or a stray space gives no format at all, not the nearest one.
    for (const char* text : {"PNG", "Svg", " png", "png ", "", "jpeg"}) {
        EXPECT_EQ(fromText<ZentikExportFormat>(text), std::nullopt) << text;
    }
    EXPECT_EQ(toText(ZentikExportFormat::svg), "svg");
}

TEST(ZentikExportBackground, ColoursCompareByTheirText) {
    // Texts that differ only in letter case stay different, although both spell the same white.
    EXPECT_NE(ZentikExportBackground::color("#FFFFFF"), ZentikExportBackground::color("#ffffff"));
    EXPECT_EQ(ZentikExportBackground::color("#FFFFFF"), ZentikExportBackground::color("#FFFFFF"));
    EXPECT_NE(ZentikExportBackground::document(), ZentikExportBackground::transparent());
    // Null stands for "nothing to fill", so callers must test the pointer before reading a colour.
    EXPECT_EQ(ZentikExportBackground::transparent().fillColor(), nullptr);
}

} // namespace
} // namespace zentik
