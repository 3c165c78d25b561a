#include "DesignUI/Canvas/ByteBudgetCache.hpp"

#include <gtest/gtest.h>

#include <cmath>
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
    EXPECT_EQ(cache.counters(), (RenderCacheCounters{0, 0, 1, 1, 0}));
}

} // namespace
} // namespace zentik
