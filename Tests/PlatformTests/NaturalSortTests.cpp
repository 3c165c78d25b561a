#include "Platform/NaturalSort.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace zentik {
namespace {

std::vector<std::string> sortedByNaturalKeys(std::vector<std::string> names) {
    std::vector<NaturalSortKey> keys(names.begin(), names.end());
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> result;
    for (const NaturalSortKey& key : keys) {
        result.push_back(key.name());
    }
    return result;
}

TEST(NaturalSortTest, OrdersLikeAFileBrowser) {
    const std::vector<std::string> expected = {
        "item 1.png",
        "item 2.png",
        "Item 3.png",
        "item 10.png",
        "item 010.png0", // 010 equals 10 by value; the longer name follows
        "x9",
        "x00010",
        "x18446744073709551616", // 2^64: runs longer than any integer type still compare by value
        "x100000000000000000000",
    };
    std::vector<std::string> shuffled = expected;
    std::mt19937 generator(7);
    std::shuffle(shuffled.begin(), shuffled.end(), generator);
    EXPECT_EQ(sortedByNaturalKeys(shuffled), expected);
}

TEST(NaturalSortTest, IgnoresCaseAndBreaksTiesByBytes) {
    struct Row {
        std::string lhs;
        std::string rhs;
        bool lhsFirst;
    };
    const std::vector<Row> rows = {
        {"alpha", "Beta", true},
        {"Beta", "alpha", false},
        {"A", "a", true},                // equal when folded: bytes decide, "A" < "a"
        {"file01", "file1", true},       // equal by value: bytes decide
        {"\xC3\x84rger", "b", true},     // "Ärger" sorts with the a's
        {"Arger", "\xC3\x84rger", true}, // the accent decides only between otherwise equal names
        {"\xC3\x84rger", "Argument", true},
        {"a b", "a-b", true}, // space before hyphen by scalar value
        {"2", "a", true},     // digits before letters
        {"a", "a1", true},    // a prefix first
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lhs + " vs " + row.rhs);
        EXPECT_EQ(naturallyPrecedes(row.lhs, row.rhs), row.lhsFirst);
        EXPECT_EQ(naturallyPrecedes(row.rhs, row.lhs), !row.lhsFirst);
    }
}

TEST(NaturalSortTest, KeysOfEqualNamesAreEqual) {
    EXPECT_EQ(NaturalSortKey("Deck 2"), NaturalSortKey("Deck 2"));
    EXPECT_EQ(NaturalSortKey("Deck 2") <=> NaturalSortKey("Deck 2"), std::strong_ordering::equal);
    EXPECT_NE(NaturalSortKey("Deck 2"), NaturalSortKey("deck 2"));
}

} // namespace
} // namespace zentik
