#include "Platform/NaturalSort.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

TEST(NaturallySortedTest, SortsByNameNaturallyAndKeepsEqualNamesInOrder) {
    using Item = std::pair<std::string, int>;
    const std::vector<Item> items = {{"img10", 0}, {"Logo", 1}, {"img2", 2}, {"IMG2", 3}, {"img2", 4}};

    const std::vector<Item> sorted = naturallySorted(items, [](const Item& item) { return item.first; });

    // Case is ignored first; "IMG2" and "img2" then differ by their bytes; equal names keep their order.
    const std::vector<Item> expected = {{"IMG2", 3}, {"img2", 2}, {"img2", 4}, {"img10", 0}, {"Logo", 1}};
    EXPECT_EQ(sorted, expected);
}

} // namespace
} // namespace zentik
