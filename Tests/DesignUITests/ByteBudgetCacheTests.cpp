/*
 * Exercises a cache that holds values up to a budget of bytes and drops the least recently used
 * ones first. The byte cost is stated by the caller at each insert, so short strings can stand for
 * values of 40 bytes. The expected counters list entries, bytes, hits, misses and evictions in
 * that order, and since lookups change both the order of use and the tallies, the sequence of
 * calls in a test matters.
 */
#include "DesignUI/Canvas/ByteBudgetCache.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace zentik {
namespace {

using NumberCache = ByteBudgetCache<double, std::string, std::hash<double>>;

TEST(ByteBudgetCache, DropsTheLeastRecentlyUsedValuesDownToTheBudget) {
    NumberCache cache(100);
    cache.insert(1, "one", 40);
    cache.insert(2, "two", 40);
    ASSERT_NE(cache.find(1), nullptr); // 1 is now the more recent
    cache.insert(3, "three", 40);
    EXPECT_EQ(cache.find(2), nullptr);
    ASSERT_NE(cache.find(1), nullptr);
    EXPECT_EQ(*cache.find(3), "three");
    // Two values of 40 bytes remain. The hits are the two lookups of 1 and the one of 3, the miss
    // is the lookup of 2, and 2 was the one eviction, as 120 bytes exceeded 100.
    EXPECT_EQ(cache.counters(), (RenderCacheCounters{2, 80, 3, 1, 1}));

    // A value stored again under its key takes the place of the old one and its bytes.
    cache.insert(3, "drei", 10);
    EXPECT_EQ(*cache.find(3), "drei");
    EXPECT_EQ(cache.counters().bytes, 50u);
    EXPECT_EQ(cache.counters().entries, 2u);
}

TEST(ByteBudgetCache, KeepsNothingLargerThanTheBudgetNorUnderAKeyThatIsNotANumber) {
    struct Row {
        std::size_t budget;
        double key;
        std::size_t bytes;
    };
    for (const Row& row : {Row{0, 1, 1}, Row{100, 1, 101}, Row{100, std::nan(""), 10}}) {
        NumberCache cache(row.budget);
        // Fills the budget exactly, so merely adding the second value would push the byte count
        // over it.
        cache.insert(7, "kept", row.budget);
        cache.insert(row.key, "value", row.bytes);
        EXPECT_EQ(cache.find(row.key), nullptr) << row.budget << " " << row.bytes;
        EXPECT_LE(cache.counters().bytes, row.budget);
    }
}

TEST(ByteBudgetCache, ClearingEmptiesItAndKeepsTheTallies) {
    NumberCache cache(100);
    cache.insert(1, "one", 40);
    cache.find(1);
    cache.clear();
    EXPECT_EQ(cache.find(1), nullptr);
    // Clearing does not count as evicting, and the miss comes from the lookup after it.
    EXPECT_EQ(cache.counters(), (RenderCacheCounters{0, 0, 1, 1, 0}));
}

TEST(ByteBudgetCache, AValueOfAnOlderSourceMissesAndPeekingCountsNothing) {
    NumberCache cache(100);
    cache.insert(1, "old", 40);
    const auto isNew = [](const std::string& value) { return value == "new"; };
    // A value the predicate turns down counts as a miss but stays stored, as the peeks below show.
    EXPECT_EQ(cache.find(1, isNew), nullptr);
    ASSERT_NE(cache.peek(1), nullptr);
    EXPECT_EQ(*cache.peek(1), "old");
    EXPECT_EQ(cache.peek(2), nullptr);
    EXPECT_EQ(cache.counters(), (RenderCacheCounters{1, 40, 0, 1, 0}));
    cache.insert(1, "new", 30);
    EXPECT_EQ(*cache.find(1, isNew), "new");
    EXPECT_EQ(cache.counters(), (RenderCacheCounters{1, 30, 1, 1, 0}));
}

TEST(ByteBudgetCache, TakesValuesOutAndEvictsDownToALowerBudget) {
    NumberCache cache(100);
    cache.insert(1, "one", 40);
    cache.insert(2, "two", 40);
    EXPECT_EQ(cache.take(1), std::optional<std::string>("one"));
    EXPECT_EQ(cache.take(1), std::nullopt);
    EXPECT_FALSE(cache.contains(1));
    cache.insert(3, "three", 40);
    cache.forEach([](double, std::string& value) { value += "!"; });
    EXPECT_EQ(*cache.peek(3), "three!");
    // The least recently used goes first.
    cache.setByteBudget(50);
    EXPECT_FALSE(cache.contains(2));
    EXPECT_TRUE(cache.contains(3));
    // Taking, peeking, visiting and asking for a key leave hits and misses at 0. The one eviction
    // is that of 2, when 80 bytes had to come under 50.
    EXPECT_EQ(cache.counters(), (RenderCacheCounters{1, 40, 0, 0, 1}));
}

} // namespace
} // namespace zentik
