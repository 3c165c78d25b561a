/*
 * Checks that a set and a map taking pointers to ids match on the id pointed to, not on its
 * address. One test feeds the set from two vectors with overlapping ids; the other reaches a
 * single map entry through two pointers to equal ids.
 */
#include "DesignDocument/PointedIDSet.hpp"
#include "DesignFoundation/Identifiers.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zentik {
namespace {

std::vector<NodeID> numberedIds(const std::string& prefix, int count) {
    std::vector<NodeID> ids;
    ids.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        ids.emplace_back(prefix + std::to_string(index));
    }
    return ids;
}

// Ids are found by value wherever the asked id lies, including canonically equivalent spellings, and each
// value is kept once, across the growth of the table.
TEST(PointedIDSet, FindsIdsByValueAcrossGrowth) {
    // Both vectors are complete before any address is taken, because growing one later would move
    // its ids and leave the set with dangling pointers.
    const std::vector<NodeID> stored = numberedIds("node-", 1000);
    const std::vector<NodeID> asked = numberedIds("node-", 1200);
    PointedIDSet set;
    for (const NodeID& id : stored) {
        EXPECT_TRUE(set.insert(&id).second);
    }
    for (const NodeID& id : asked) {
        // node-0 to node-999 match stored ids at other addresses; node-1000 to node-1199 are new,
        // giving 1200.
        const auto [kept, isNew] = set.insert(&id);
        if (isNew) {
            continue;
        }
        EXPECT_LT(kept - stored.data(), 1000) << id.rawValue(); // the first pointer given is kept
    }
    EXPECT_EQ(set.size(), 1200u);
    const NodeID composed("caf\xC3\xA9");
    const NodeID decomposed("cafe\xCC\x81");
    EXPECT_FALSE(set.contains(&composed));
    set.insert(&composed);
    EXPECT_TRUE(set.contains(&decomposed));
    EXPECT_EQ(set.size(), 1201u);

    // Collected as text, so an id visited twice would count once and one skipped would leave fewer
    // than 1201.
    std::set<std::string> iterated;
    for (const NodeID* id : set) {
        iterated.insert(id->rawValue());
    }
    EXPECT_EQ(iterated.size(), 1201u);
    EXPECT_TRUE(iterated.contains("node-1199"));
}

TEST(PointedIDSet, MapKeepsTheFirstValueAndChangesItWhereItLies) {
    const std::vector<NodeID> ids = numberedIds("n", 100);
    PointedIDMap<int> map;
    map.reserve(ids.size());
    for (int index = 0; index < 100; ++index) {
        map.tryEmplace(&ids[static_cast<std::size_t>(index)], index);
    }
    // Equal to ids[7] but a separate object, so the entry holding 7 is found and -1 is dropped.
    const NodeID again("n7");
    const auto [slot, isNew] = map.tryEmplace(&again, -1);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(slot->value, 7);
    *map.find(&again) += 100;
    EXPECT_EQ(*map.find(&ids[7]), 107);
    const NodeID missing("n100");
    EXPECT_EQ(map.find(&missing), nullptr);
    EXPECT_EQ(PointedIDMap<int>().find(&missing), nullptr);
}

} // namespace
} // namespace zentik
