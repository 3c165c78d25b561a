/*
 * Checks that version text is read strictly and compared as numbers, not as text. Parsing gives an
 * optional value, and only parsed versions are compared.
 */
#include "DesignUI/Services/DottedVersion.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace zentik {
namespace {

TEST(DottedVersionTests, ReadsOnlyDottedWholeNumbers) {
    struct Case {
        std::string_view text;
        bool valid;
    };
    // Leading zeros are fine, but each part needs digits and nothing else, so signs, spaces and
    // empty parts fail. The last row's first number is too large for 64 bits and is refused, not
    // wrapped.
    const Case cases[] = {
        {"0.1", true},         {"2", true},
        {"10.20.30.40", true}, {"007.1", true},
        {"", false},           {".1", false},
        {"1.", false},         {"1..2", false},
        {"1.2b", false},       {"v1.2", false},
        {" 1.2", false},       {"1.-2", false},
        {"1.+2", false},       {"99999999999999999999.1", false},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(DottedVersion::parse(testCase.text).has_value(), testCase.valid) << testCase.text;
    }
}

TEST(DottedVersionTests, ComparesNumberByNumberWithMissingNumbersAsZero) {
    struct Case {
        std::string_view lhs;
        std::string_view rhs;
        std::strong_ordering order;
    };
    // 0.10 is above 0.9 because 10 > 9, though as text it would sort below. The shorter version is
    // filled up with zeros, so 0.1.0 equals 0.1, and 0.1.1 is above it.
    const Case cases[] = {
        {"0.2", "0.1", std::strong_ordering::greater},   {"0.1", "0.1", std::strong_ordering::equal},
        {"0.1.0", "0.1", std::strong_ordering::equal},   {"0.10", "0.9", std::strong_ordering::greater},
        {"1", "0.99.99", std::strong_ordering::greater}, {"0.1", "0.1.1", std::strong_ordering::less},
        {"007", "7.0", std::strong_ordering::equal},
    };
    for (const Case& testCase : cases) {
        const auto lhs = DottedVersion::parse(testCase.lhs);
        const auto rhs = DottedVersion::parse(testCase.rhs);
        // Both must have parsed before they are dereferenced below.
        ASSERT_TRUE(lhs && rhs);
        EXPECT_TRUE((*lhs <=> *rhs) == testCase.order) << testCase.lhs << " vs " << testCase.rhs;
    }
}

} // namespace
} // namespace zentik
