/*
 * Checks that UUID text is upper-case, hyphenated and marked as version 4, first for fixed bytes
 * and then for two random texts.
 */
#include "Platform/Uuid.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(UuidTest, TextOfGivenBytesCarriesVersionAndVariant) {
    struct Row {
        UUIDBytes bytes;
        std::string text;
    };
    // Version and variant replace bits of bytes 6 and 8. In the last row 0x19 becomes 0x49, its
    // high nibble set to 4, and 0x13 becomes 0x93, its top two bits set to binary 10.
    const std::vector<Row> rows = {
        {UUIDBytes{}, "00000000-0000-4000-8000-000000000000"},
        {UUIDBytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                   0xFF},
         "FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF"},
        {UUIDBytes{0xE6, 0x21, 0xE1, 0xF8, 0xC3, 0x6C, 0x19, 0x5A, 0x13, 0xFC, 0x0C, 0x24, 0x7A, 0x3E, 0x6E,
                   0x5F},
         "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(version4UUIDText(row.bytes), row.text);
    }
}

TEST(UuidTest, RandomTextsAreVersion4AndDiffer) {
    const std::string first = randomUUIDText();
    const std::string second = randomUUIDText();
    const auto version4 =
        ::testing::MatchesRegex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    EXPECT_THAT(first, version4);
    EXPECT_THAT(second, version4);
    EXPECT_NE(first, second);
}

} // namespace
} // namespace zentik
