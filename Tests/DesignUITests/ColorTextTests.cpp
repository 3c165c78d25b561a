/*
 * Pins down how colour text becomes numbers and back. Reading takes strict hexadecimal text into
 * four components from 0 to 1, and writing clamps, rounds to bytes and prints upper case. A
 * channel edit chains the two, so what reading does with bad text decides the result of the edit.
 * Typed text is trimmed and kept without being checked as a colour.
 */
#include "DesignUI/Inspector/ColorComponents.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

ColorComponents componentBytes(int red, int green, int blue, int alpha = 255) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0};
}

TEST(ColorTextTests, ReadsSixOrEightCharactersWithAnOptionalNumberSign) {
    struct Row {
        std::string text;
        std::optional<ColorComponents> read;
    };
    // The digits are read as one signed hexadecimal number, and the sign counts towards the
    // length. So +12345 is 0x012345 and -00000 is zero, while -00001 is negative and -000000 has
    // seven characters, and both are refused.
    const std::vector<Row> rows = {
        {"#2563EB", componentBytes(0x25, 0x63, 0xEB)},
        {"2563EB", componentBytes(0x25, 0x63, 0xEB)},
        {"#2563eb", componentBytes(0x25, 0x63, 0xEB)},
        {" #2563eb\n", componentBytes(0x25, 0x63, 0xEB)},
        {"#2563EB80", componentBytes(0x25, 0x63, 0xEB, 128)},
        {"+12345", componentBytes(0x01, 0x23, 0x45)},
        {"-00000", componentBytes(0, 0, 0)},
        {"#FFF", std::nullopt},
        {"#FFFF", std::nullopt},
        {"#2563EB1", std::nullopt},
        {"##2563EB", std::nullopt},
        {"#2563 EB", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"-000000", std::nullopt},
        {"-00001", std::nullopt},
        {"0x2563", std::nullopt},
        {"red", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(readEditorColor(row.text), row.read) << "'" << row.text << "'";
    }
}

TEST(ColorTextTests, UnreadableTextIsTransparentInPreviewsAndOpaqueBlackInSliders) {
    EXPECT_EQ(displayColor(ColorValue("#12")), SRGBColor::black(0));
    EXPECT_EQ(components(ColorValue("#12")), (ColorComponents{0, 0, 0, 1}));
    EXPECT_EQ(displayColor(ColorValue("2563EB80")),
              (SRGBColor{0x25 / 255.0, 0x63 / 255.0, 0xEB / 255.0, 128 / 255.0}));
    EXPECT_EQ(components(ColorValue("#2563eb")), componentBytes(0x25, 0x63, 0xEB));
}

TEST(ColorTextTests, WritesUpperCaseWithAlphaOnlyWhenItRoundsBelowOpaque) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        ColorComponents components;
        std::string text;
    };
    // Each component is clamped, then rounded to a byte: 0.5 * 255 = 127.5 gives 80. Alpha 0.999
    // rounds to 255 and is left out, 0.998 gives 254.49 and so FE. Not a number counts as 0, in
    // alpha too.
    const std::vector<Row> rows = {
        {{1, 0.5, 0, 1}, "#FF8000"},
        {{0, 0, 0, 0.999}, "#000000"},
        {{0, 0, 0, 0.998}, "#000000FE"},
        {{-1, 2, nan, 1}, "#00FF00"},
        {{0x25 / 255.0, 0x63 / 255.0, 0xEB / 255.0, 0}, "#2563EB00"},
        {{0, 0, 0, nan}, "#00000000"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(colorValue(row.components).rawValue(), row.text) << row.text;
    }
}

TEST(ColorTextTests, AChannelEditRewritesTheWholeTextCanonically) {
    EXPECT_EQ(withChannel(ColorValue("#2563eb"), ColorChannel::red, 0.5).rawValue(), "#8063EB");
    // Unreadable text starts the edit from opaque black, so only the edited green is left.
    EXPECT_EQ(withChannel(ColorValue("red"), ColorChannel::green, 1).rawValue(), "#00FF00");
    // 1.5 is clamped to 1, and an opaque alpha adds no digits.
    EXPECT_EQ(withChannel(ColorValue("#2563EB"), ColorChannel::alpha, 1.5).rawValue(), "#2563EB");
    EXPECT_EQ(withChannel(ColorValue("#2563EB"), ColorChannel::blue, -0.5).rawValue(), "#256300");
    EXPECT_EQ(channelValue(componentBytes(1, 2, 3, 4), ColorChannel::alpha), 4 / 255.0);
}

TEST(ColorTextTests, TypedTextIsTrimmedAndOtherwiseKept) {
    EXPECT_EQ(typedColorText(" #2563eb \n"), ColorValue("#2563eb"));
    EXPECT_EQ(typedColorText("red"), ColorValue("red"));
    EXPECT_EQ(typedColorText(""), std::nullopt);
    EXPECT_EQ(typedColorText(" \t\n"), std::nullopt);
}

} // namespace
} // namespace zentik
