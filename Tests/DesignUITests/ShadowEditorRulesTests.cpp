/*
 * Checks how the inspector's shadow row reads and writes a node's effects, and how a picked colour
 * becomes hex text. The row shows the first shadow; a write builds a changed copy of it, or of the
 * default when there is none, and that copy then goes back into the effect list. Values pass
 * through without range checks.
 */
#include "DesignUI/Inspector/EditorHexString.hpp"
#include "DesignUI/Inspector/ShadowEditorRules.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zentik {
namespace {

StyleEffect shadowOf(const char* color, double x, double y, double blur, double opacity) {
    return StyleEffect{
        .kind = StyleEffect::Kind::shadow, .color = color, .x = x, .y = y, .blur = blur, .opacity = opacity};
}

TEST(ShadowEditorRulesTests, TheDefaultShadowIsTheBaseOfEveryWriteWithoutAShadow) {
    EXPECT_EQ(defaultShadow(), shadowOf("#000000", 0, 4, 12, 0.24));
    // The -3 is kept although a blur cannot be negative, so a caller cannot rely on this function
    // for a valid range.
    EXPECT_EQ(shadowWithNumber(std::nullopt, ShadowNumber::blur, -3), shadowOf("#000000", 0, 4, -3, 0.24));
    // The text is trimmed, but no # is added and the digits are not checked.
    EXPECT_EQ(shadowWithHex(std::nullopt, " ff0000\n"), shadowOf("ff0000", 0, 4, 12, 0.24));
    EXPECT_EQ(shadowWithColor(std::nullopt, ColorValue("#FF0000")), shadowOf("#FF0000", 0, 4, 12, 0.24));
    // Reading a missing shadow gives 0, not the default's 4, although a first write to another
    // field brings in that 4.
    EXPECT_EQ(shadowNumber(std::nullopt, ShadowNumber::y), 0.0);
}

TEST(ShadowEditorRulesTests, WritesChangeOneFieldUncheckedAndUnclamped) {
    const StyleEffect shown = shadowOf("#112233", 1, 2, 3, 0.5);
    EXPECT_EQ(shadowWithNumber(shown, ShadowNumber::x, -7), shadowOf("#112233", -7, 2, 3, 0.5));
    EXPECT_EQ(shadowWithNumber(shown, ShadowNumber::y, 9), shadowOf("#112233", 1, 9, 3, 0.5));
    EXPECT_EQ(shadowWithNumber(shown, ShadowNumber::opacity, 2), shadowOf("#112233", 1, 2, 3, 2));
    EXPECT_EQ(shadowNumber(shown, ShadowNumber::blur), 3.0);
    // Blank input trims to an empty colour text; it does not restore the old colour.
    EXPECT_EQ(shadowWithHex(shown, "   "), shadowOf("", 1, 2, 3, 0.5));
    // A colour without text leaves the colour as it was; the shadow is still written.
    EXPECT_EQ(shadowWithColor(shown, std::nullopt), shown);
}

TEST(ShadowEditorRulesTests, TheRowShowsTheFirstShadowAndAWriteLeavesAtMostOne) {
    const StyleEffect first = shadowOf("#111111", 0, 1, 2, 0.3);
    const StyleEffect second = shadowOf("#222222", 5, 5, 5, 1);
    const StyleEffect edited = shadowOf("#333333", 0, 1, 2, 0.3);
    EXPECT_EQ(shownShadow({first, second}), std::optional<StyleEffect>(first));
    EXPECT_EQ(shownShadow({}), std::nullopt);
    // The edited shadow takes the place of both, so the second one is dropped as well.
    EXPECT_EQ(effectsWithShadow({first, second}, edited), (std::vector<StyleEffect>{edited}));
    // Writing no shadow removes every shadow, not just the one shown.
    EXPECT_EQ(effectsWithShadow({first, second}, std::nullopt), (std::vector<StyleEffect>{}));
    EXPECT_EQ(effectsWithShadow({}, edited), (std::vector<StyleEffect>{edited}));
}

TEST(ShadowEditorRulesTests, EditorHexStringWritesSixOrEightDigits) {
    struct Row {
        QColor color;
        std::optional<ColorValue> text;
    };
    // Alpha comes last and is left out only at 255: 254 still writes FE. HSV and CMYK colours are
    // converted to RGB first, and an invalid QColor has no text.
    const std::vector<Row> rows{
        {QColor::fromRgbF(1, 0, 0, 1), ColorValue("#FF0000")},
        // 127.5 rounds up.
        {QColor::fromRgbF(1, 0, 0, 0.5), ColorValue("#FF000080")},
        {QColor(18, 52, 86, 254), ColorValue("#123456FE")},
        {QColor(18, 52, 86, 255), ColorValue("#123456")},
        {QColor::fromHsvF(0, 1, 1, 1), ColorValue("#FF0000")},
        {QColor::fromCmykF(0, 0, 0, 1), ColorValue("#000000")},
        {QColor(), std::nullopt},
    };
    for (const Row& row : rows) {
        // Qt's HexArgb name puts alpha first, so the trace reads #AARRGGBB while the tested text
        // is #RRGGBBAA.
        SCOPED_TRACE(row.color.name(QColor::HexArgb).toStdString());
        EXPECT_EQ(editorHexString(row.color), row.text);
    }
}

} // namespace
} // namespace zentik
