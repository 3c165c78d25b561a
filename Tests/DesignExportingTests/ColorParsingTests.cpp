/*
 * Checks parseColor against a table of texts, each paired with the color it must give or with no
 * value, where the part after "#" has to be six or eight characters long but may still hold
 * something other than hex digits.
 */
#include "DesignExporting/ColorParsing.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace zentik {

// GoogleTest finds this by argument-dependent lookup, so it stays out of the unnamed namespace
// below. Scaling by 255 makes a failing row print as byte values.
void PrintTo(const ParsedColor& color, std::ostream* out) {
    *out << "(" << color.red * 255 << ", " << color.green * 255 << ", " << color.blue * 255 << ", "
         << color.alpha * 255 << ")";
}

namespace {

struct ColorRow {
    std::string text;
    std::optional<ParsedColor> expected;
};

ParsedColor bytes(int red, int green, int blue, int alpha = 255) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0};
}

TEST(ColorParsing, ReadsTextsAsTheRasterExportAlwaysHas) {
    const std::string eAcute = "e\xCC\x81"; // e + combining acute: one character
    // Length is counted in characters first, then the number is read up to the first character
    // that is no digit: "#12345G" has six, reads as 0x12345 and fills three bytes as 01 23 45.
    const ColorRow rows[] = {
        {"#FF000080", bytes(255, 0, 0, 128)},
        {" #00ff00 ", bytes(0, 255, 0)},
        {"\t\n#0000FF\xE2\x80\xA8", bytes(0, 0, 255)}, // trimmed with the Unicode set (U+2028)
        {"#12345678", bytes(0x12, 0x34, 0x56, 0x78)},
        {"#F00", std::nullopt},
        {"red", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#12", std::nullopt},
        {"# 123456", std::nullopt}, // seven characters after "#"
        {"FF0000", std::nullopt},
        {"#GGGGGG", std::nullopt},
        {"#1234567", std::nullopt},
        {"#0x12AB", bytes(0x00, 0x12, 0xAB)},
        {"#0X12AB", bytes(0x00, 0x12, 0xAB)},
        {"#0xZZZZ", bytes(0, 0, 0)}, // no digit after the prefix: its "0" is the number
        {"#12345G", bytes(0x01, 0x23, 0x45)},
        {"# 12345", bytes(0x01, 0x23, 0x45)},
        {"#1234" + eAcute + "F", bytes(0x01, 0x23, 0x4E)},
        {"#FFFFFF" + eAcute, std::nullopt}, // seven characters
        {"#FFFFFFFFFFFFFFFFFFFF", std::nullopt},
    };
    for (const ColorRow& row : rows) {
        EXPECT_EQ(parseColor(row.text), row.expected) << "\"" << row.text << "\"";
    }
}

} // namespace
} // namespace zentik
