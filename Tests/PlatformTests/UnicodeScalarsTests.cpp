/*
 * Checks how single scalars are classed by general category and how UTF-8 text is split into
 * scalars. The two splitting tests look at both halves of a result, the source bytes and the
 * decoded value, one with well-formed text and one with bytes that form no character. The tests
 * share no state, so they can run in any order.
 */
#include "Platform/UserPerceivedCharacters.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(LetterMarkOrNumberTest, ClassifiesByGeneralCategory) {
    struct Row {
        char32_t scalar;
        bool expected;
    };
    const std::vector<Row> rows = {
        {U'a', true},      {U'Z', true},  {U'7', true},  {0x00E9, true}, // é
        {0x0301, true},                                                  // combining acute accent (Mn)
        {0x0903, true},                                                  // Devanagari visarga (Mc)
        {0x20DD, true},                                                  // combining enclosing circle (Me)
        {0x0663, true},                                                  // Arabic-Indic digit three (Nd)
        {0x2167, true},                                                  // Roman numeral eight (Nl)
        {0x00BD, true},                                                  // vulgar fraction one half (No)
        {0x4E2D, true},                                                  // CJK ideograph (Lo)
        {U'-', false},     {U'_', false}, {U' ', false}, {U'!', false},  {0x00A0, false}, // no-break space
        {0x1F600, false},                                                                 // emoji (So)
        {0x110000, false},                                                                // beyond Unicode
    };
    for (const Row& row : rows) {
        // The scalar is printed in hex so that a failing row can be found in the table by its own
        // notation.
        EXPECT_EQ(isLetterMarkOrNumber(row.scalar), row.expected)
            << std::hex << static_cast<unsigned>(row.scalar);
    }
}

TEST(UnicodeScalarsTest, SplitsIntoScalarsWithTheirBytes) {
    // The literal is broken before the e because a hex escape takes in all hex digits that follow
    // it: \xA9e would be read as one escape, too large for a char.
    const std::string text = "a\xC3\xA9"
                             "e\xCC\x81\xF0\x9F\x98\x80";
    const std::vector<UnicodeScalar> scalars = unicodeScalars(text);
    ASSERT_EQ(scalars.size(), 5U);
    // Ten bytes give five scalars of 1, 2, 1, 2 and 4 bytes. The accent after the e stays a scalar
    // of its own, although a reader sees one character.
    const std::vector<std::string> bytes = {"a", "\xC3\xA9", "e", "\xCC\x81", "\xF0\x9F\x98\x80"};
    const std::vector<char32_t> values = {U'a', 0x00E9, U'e', 0x0301, 0x1F600};
    for (std::size_t index = 0; index < scalars.size(); ++index) {
        EXPECT_EQ(std::string(scalars[index].bytes), bytes[index]) << index;
        EXPECT_EQ(scalars[index].value, values[index]) << index;
    }
}

TEST(UnicodeScalarsTest, EachIllFormedByteIsOneReplacementScalar) {
    // 0xFF cannot occur in UTF-8, and 0xC3 opens a two-byte sequence that the end of the text cuts
    // short.
    const std::string text = "x\xFF\xC3";
    const std::vector<UnicodeScalar> scalars = unicodeScalars(text);
    ASSERT_EQ(scalars.size(), 3U);
    EXPECT_EQ(scalars[1].bytes, "\xFF");
    EXPECT_EQ(scalars[1].value, 0xFFFDU);
    EXPECT_EQ(scalars[2].bytes, "\xC3");
    EXPECT_EQ(scalars[2].value, 0xFFFDU);
    EXPECT_TRUE(unicodeScalars("").empty());
}

} // namespace
} // namespace zentik
