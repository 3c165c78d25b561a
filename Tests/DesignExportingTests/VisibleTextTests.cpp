#include "DesignExporting/VisibleText.hpp"
#include "DesignExporting/ZentikExporter.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "PNGTesting.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace zentik {
namespace {

constexpr Rect area{0, 0, 400, 300};
using test_support::nan;

TEST(VisibleTextLimits, FollowTheFramesVisiblePart) {
    const struct {
        Rect frame;
        double fontSize;
        TextLines lines;
        VisibleTextLimits limits;
    } rows[] = {
        // Lines of at least 10 down to the frame's bottom; characters of at least 2 across the area.
        {{0, 0, 100, 20}, 10, TextLines::wrapped, {3, 201, 603}},
        {{0, 0, 100, 20}, 10, TextLines::single, {1, 201, 201}},
        // Only the area's part counts, to the right of the frame's left edge and above the area's bottom.
        {{300, 280, 50, 200}, 10, TextLines::wrapped, {3, 51, 153}},
        // A frame wider than the area keeps words that span it whole.
        {{0, 0, 1000, 20}, 10, TextLines::wrapped, {3, 501, 1503}},
        {{0, 0, 1000, 20}, 10, TextLines::single, {1, 201, 201}},
        // Lines above the area still push the visible ones down.
        {{0, -100, 100, 120}, 10, TextLines::wrapped, {13, 201, 2613}},
        // Nothing of these frames can show.
        {{400, 0, 100, 20}, 10, TextLines::wrapped, {}},
        {{0, 300, 100, 20}, 10, TextLines::wrapped, {}},
        {{0, -20, 100, 20}, 10, TextLines::single, {}},
        {{0, 0, 100, 20}, 0, TextLines::wrapped, {}},
        {{0, 0, 100, 20}, nan, TextLines::wrapped, {}},
        // However large the frame, a text shows at most so many characters.
        {{-1e12, 0, 2e12, 1e9}, 1, TextLines::wrapped, {301, largestVisibleText, largestVisibleText}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(visibleTextLimits(row.frame, area, row.fontSize, row.lines), row.limits)
            << row.frame.x << " " << row.frame.y << " " << row.frame.width << " " << row.frame.height;
    }
}

TEST(VisibleText, KeepsWhatCanShow) {
    const VisibleTextLimits roomy{3, 5, 40};
    const struct {
        std::string text;
        VisibleTextLimits limits;
        TextLines lines;
        std::optional<std::string> shown;
    } rows[] = {
        {"Book a demo", roomy, TextLines::wrapped, "Book a demo"},
        // One line shows line breaks as spaces, CR LF as one.
        {"a\nb\r\nc\rd\xE2\x80\xA8"
         "e",
         roomy, TextLines::single, "a b c d e"},
        // Lines past the last that can show are left out.
        {"a\nb\r\nc\nd", roomy, TextLines::wrapped, "a\nb\r\nc"},
        // Runs that no line can break are cut; spaces, slashes and ideographs end runs.
        {"Supercalifragilistic word", roomy, TextLines::wrapped, "Super word"},
        {"abc/defghij", roomy, TextLines::wrapped, "abc/defgh"},
        {"\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97", roomy,
         TextLines::wrapped, "\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97"},
        // A combining accent continues its letter's run.
        {"e\xCC\x81"
         "eeeee",
         roomy, TextLines::wrapped,
         "e\xCC\x81"
         "eee"},
        {"one two three", {3, 5, 6}, TextLines::wrapped, "one tw"},
        // Reading stops at twice the characters: the end of a cut run and what follows are not reached.
        {"aaaaaaaaaaaa b", {3, 2, 5}, TextLines::wrapped, "aa"},
        // Only what is read must be valid.
        {"ab\xFF", {1, 2, 2}, TextLines::single, "ab"},
        {"a\xFF"
         "b",
         roomy, TextLines::single, std::nullopt},
        {"a\xE2\x82", roomy, TextLines::single, std::nullopt},
        {std::string("a\0b", 3), roomy, TextLines::single, std::nullopt},
        {"", roomy, TextLines::single, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(visibleText(row.text, row.limits, row.lines), row.shown) << row.text;
    }
}

// A text of 20 MB, as a hostile file may hold, is drawn as far as its frame shows it, like a short one.
TEST(VisibleText, AHugeTextDrawsOnlyWhatItsFrameShows) {
    std::string huge;
    huge.reserve(20'000'000);
    while (huge.size() < 20'000'000) {
        huge += "lorem ipsum dolor sit amet ";
    }
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode page = test_support::makePage("page", 400, 300);
    test_support::addRootPage(document, page);
    for (const bool hugs : {true, false}) {
        DesignNode text = test_support::makeNode(hugs ? "hug" : "fixed", NodeType::text);
        text.authored.text = huge;
        text.authored.style.fontSize = 12;
        text.authored.layout.y = hugs ? 0 : 20;
        if (!hugs) {
            text.authored.layout.width = Dimension::fixed(380);
            text.authored.layout.height = Dimension::fixed(260);
        }
        test_support::attach(document, NodeID("page"), text);
    }
    const ResolvedLayout layout = LayoutEngine().layout(document, {400, 300});
    ZentikExportOptions options;
    options.background = ZentikExportBackground::transparent();
    const test_support::Bitmap bitmap = test_support::decodedPNG(
        ZentikExporter()
            .exportDocument(document, layout, ZentikExportScope::page(NodeID("page")), options, std::nullopt)
            .data);
    // The single line runs across the whole width; the wrapped lines fill the frame down to its bottom.
    EXPECT_GT(bitmap.maximumAlpha(380, 0, 400, 14), 0);
    EXPECT_GT(bitmap.maximumAlpha(0, 262, 380, 280), 0);
    EXPECT_EQ(bitmap.maximumAlpha(0, 281, 400, 300), 0);
}

} // namespace
} // namespace zentik
