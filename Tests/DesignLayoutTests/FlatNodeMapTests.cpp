/*
 * Checks that FlatNodeMap<int> behaves like a standard map with NodeID keys, through lookups,
 * insertions, erasures, clearing and comparison. Tests build a map directly or with
 * flatMapHolding(), change it, and pass it to expectFlatMapHolds() with a std::map of what should
 * be left. The longest test applies the same random operations to both kinds of map and compares
 * them along the way.
 */
#include "DesignLayout/FlatNodeMap.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace zentik {
namespace {

using FlatIntMap = FlatNodeMap<int>;

NodeID flatMapKey(std::size_t number) {
    return NodeID("n" + std::to_string(number));
}

// Key "n5" holds 5 and so on, so a value that ends up under the wrong key is noticed.
FlatIntMap flatMapHolding(std::size_t count) {
    FlatIntMap map;
    for (std::size_t number = 0; number < count; ++number) {
        map.try_emplace(flatMapKey(number), static_cast<int>(number));
    }
    return map;
}

// Every key of `expected` is found with its value, iteration visits exactly those entries, and `absent`
// keys are not found.
void expectFlatMapHolds(const FlatIntMap& map, const std::map<std::string, int>& expected,
                        const std::vector<NodeID>& absent = {}) {
    // A failing ASSERT returns from this helper only, and the calling test goes on. It also
    // requires the helper to return void.
    ASSERT_EQ(map.size(), expected.size());
    EXPECT_EQ(map.empty(), expected.empty());
    for (const auto& [key, value] : expected) {
        const auto found = map.find(NodeID(key));
        ASSERT_NE(found, map.end()) << key;
        EXPECT_EQ(found->first, NodeID(key));
        EXPECT_EQ(found->second, value) << key;
    }
    std::map<std::string, int> iterated;
    for (const auto& [id, value] : map) {
        // A refused insertion means that iteration visited the same key twice. Collecting into an
        // ordered map keeps the check independent of storage order.
        EXPECT_TRUE(iterated.emplace(id.rawValue(), value).second) << id.rawValue();
    }
    EXPECT_EQ(iterated, expected);
    for (const NodeID& key : absent) {
        EXPECT_EQ(map.find(key), map.end()) << key.rawValue();
    }
}

TEST(FlatNodeMap, InsertingKeepsTheFirstValueOfAKey) {
    FlatIntMap map;
    EXPECT_EQ(map.find(NodeID("a")), map.end());
    EXPECT_EQ(map.erase(NodeID("a")), 0u);
    const auto [first, inserted] = map.try_emplace(NodeID("a"), 1);
    EXPECT_TRUE(inserted);
    EXPECT_EQ(first->second, 1);
    const auto [again, insertedAgain] = map.try_emplace(NodeID("a"), 2);
    EXPECT_FALSE(insertedAgain);
    EXPECT_EQ(again->second, 1);
    EXPECT_FALSE(map.emplace(NodeID("a"), 3).second);
    EXPECT_TRUE(map.emplace(NodeID(""), 4).second);
    // false says that the key was already there, but the value is replaced all the same: "a" holds
    // 5 from here on.
    EXPECT_FALSE(map.insert_or_assign(NodeID("a"), 5).second);
    EXPECT_TRUE(map.insert_or_assign(NodeID("b"), 6).second);
    map[NodeID("c")] = 7;
    ++map[NodeID("c")];
    // Reading a missing key through [] creates it with 0, so "d" belongs to the expected entries
    // below.
    EXPECT_EQ(map[NodeID("d")], 0);
    expectFlatMapHolds(map, {{"a", 5}, {"", 4}, {"b", 6}, {"c", 8}, {"d", 0}}, {NodeID("e")});
    map.at(NodeID("b")) = 9;
    EXPECT_EQ(map.at(NodeID("b")), 9);
    EXPECT_THROW(map.at(NodeID("e")), std::out_of_range);
    // The cast selects the const overload of at(), which has to throw as well.
    EXPECT_THROW(static_cast<const FlatIntMap&>(map).at(NodeID("e")), std::out_of_range);
}

// In Unicode, U+00E9 and the letter e followed by the combining accent U+0301 are canonically
// equivalent. Their raw strings differ, so comparing those would give two keys.
TEST(FlatNodeMap, CanonicallyEquivalentSpellingsAreOneKey) {
    FlatIntMap map;
    ASSERT_TRUE(map.try_emplace(NodeID("caf\u00e9"), 1).second);
    EXPECT_FALSE(map.try_emplace(NodeID("cafe\u0301"), 2).second);
    ASSERT_NE(map.find(NodeID("cafe\u0301")), map.end());
    EXPECT_EQ(map.find(NodeID("cafe\u0301"))->first.rawValue(), "caf\u00e9"); // the first spelling stays
    EXPECT_EQ(map.at(NodeID("cafe\u0301")), 1);
    EXPECT_EQ(map.erase(NodeID("cafe\u0301")), 1u);
    EXPECT_TRUE(map.empty());
}

TEST(FlatNodeMap, ErasingKeepsEveryOtherEntryReachable) {
    constexpr std::size_t count = 40;
    // The first, middle and last inserted entry, each erased from a fresh map.
    for (const std::size_t erased : {std::size_t{0}, count / 2, count - 1}) {
        SCOPED_TRACE("erasing entry " + std::to_string(erased));
        FlatIntMap map = flatMapHolding(count);
        EXPECT_EQ(map.erase(flatMapKey(erased)), 1u);
        EXPECT_EQ(map.erase(flatMapKey(erased)), 0u);
        std::map<std::string, int> expected;
        for (std::size_t number = 0; number < count; ++number) {
            if (number != erased) {
                expected.emplace(flatMapKey(number).rawValue(), static_cast<int>(number));
            }
        }
        expectFlatMapHolds(map, expected, {flatMapKey(erased)});
    }
}

TEST(FlatNodeMap, ClearingDropsEveryEntryAndTheTableFillsAgain) {
    FlatIntMap map = flatMapHolding(40);
    map.clear();
    expectFlatMapHolds(map, {}, {flatMapKey(0), flatMapKey(39)});
    // n39 held 39 before the clear, so an old value that survived would show up against the 7; n40
    // is new to the map.
    map.try_emplace(flatMapKey(39), 7);
    map.try_emplace(flatMapKey(40), 8);
    expectFlatMapHolds(map, {{"n39", 7}, {"n40", 8}}, {flatMapKey(0)});
}

// A long run of insertions, erasures and overwrites checked against std::map, with the index starting
// empty, small and large: growth past what was reserved, probe runs that wrap around the end of the index,
// and erasures that have to shift later entries of a run back.
TEST(FlatNodeMap, AgreesWithAnOrderedMapThroughInsertionsAndErasures) {
    for (const std::size_t reserved : {std::size_t{0}, std::size_t{8}, std::size_t{1000}}) {
        SCOPED_TRACE("reserved " + std::to_string(reserved));
        FlatIntMap map;
        map.reserve(reserved);
        std::map<std::string, int> model;
        // The fixed seed repeats the same run with a given standard library; the distributions may
        // give other numbers with another one.
        std::mt19937 random(7);
        // 300 possible keys over 4000 steps make operations meet both present and absent keys.
        // They also stay below the 1000 reserved in the last round.
        std::uniform_int_distribution<std::size_t> keyNumber(0, 299);
        std::uniform_int_distribution<int> operation(0, 9);
        for (int step = 0; step < 4000; ++step) {
            const NodeID key = flatMapKey(keyNumber(random));
            const int kind = operation(random);
            // Of the ten kinds, 0 to 4 insert, 5 to 8 erase and 9 overwrites.
            if (kind < 5) {
                const bool inserted = map.try_emplace(key, step).second;
                EXPECT_EQ(inserted, model.emplace(key.rawValue(), step).second);
            } else if (kind < 9) {
                EXPECT_EQ(map.erase(key), model.erase(key.rawValue()));
            } else {
                // The negative sign tells overwritten values from inserted ones.
                map.insert_or_assign(key, -step);
                model.insert_or_assign(key.rawValue(), -step);
            }
            // Full comparisons run at steps 0, 500 and so on up to 3500; the one after the loop
            // covers the remaining steps.
            if (step % 500 == 0) {
                expectFlatMapHolds(map, model);
            }
        }
        expectFlatMapHolds(map, model);
    }
}

TEST(FlatNodeMap, EqualityIgnoresStorageOrder) {
    FlatIntMap backwards;
    // The comparison happens before the decrement, so the body sees 29 down to 0 and the unsigned
    // counter still ends the loop.
    for (std::size_t number = 30; number-- > 0;) {
        backwards.try_emplace(flatMapKey(number), static_cast<int>(number));
    }
    const FlatIntMap forwards = flatMapHolding(30);
    EXPECT_EQ(forwards, backwards);

    FlatIntMap changedValue = forwards;
    changedValue.at(flatMapKey(7)) = -1;
    FlatIntMap otherKey = forwards;
    otherKey.erase(flatMapKey(7));
    otherKey.try_emplace(NodeID("other"), 7);
    // In turn: same keys with one value changed, same size with one key swapped, one entry fewer,
    // and empty. Comparing both ways round matters for the smaller maps, whose entries are all
    // found in `forwards`.
    for (const FlatIntMap& different : {changedValue, otherKey, flatMapHolding(29), FlatIntMap{}}) {
        EXPECT_NE(forwards, different);
        EXPECT_NE(different, forwards);
    }
}

} // namespace
} // namespace zentik
