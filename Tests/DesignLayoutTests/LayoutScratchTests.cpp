#include "DesignLayout/AddressMap.hpp"
#include "DesignLayout/LayoutScratch.hpp"
#include "LayoutTesting.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

// A row listing one child twice, so that its repeat is filtered out.
DesignDocument rowWithRepeat() {
    DesignDocument document = pageDocument();
    DesignNode row = node("row");
    row.authored.layout.direction = LayoutDirection::row;
    attach(document, "page", row);
    attach(document, "row", fixedNode("a", 10, 10));
    attach(document, "row", fixedNode("b", 30, 10));
    document.nodesById.update(NodeID("row"), [](DesignNode& node) { node.children.push_back(NodeID("a")); });
    return document;
}

// Memory kept from earlier passes, over documents of other shapes and after a failure, never shows in a
// result: each pass equals a layout with fresh memory, and a failing one leaves the table empty.
TEST(LayoutScratch, KeptMemoryGivesTheLayoutFreshMemoryGives) {
    const std::vector<std::pair<std::string, DesignDocument>> documents{
        {"long row", test_support::wide(40)},       {"nested repeats", test_support::duplicatedChildren(12)},
        {"row with a repeat", rowWithRepeat()},     {"balanced", test_support::balanced(1)},
        {"long row again", test_support::wide(40)},
    };
    const LayoutEngine engine;
    ResolvedLayout resolved;
    LayoutScratch scratch;
    for (const auto& [name, document] : documents) {
        SCOPED_TRACE(name);
        engine.layout(document, {1440, 900}, resolved, scratch);
        EXPECT_EQ(resolved, layOut(document));

        const DesignDocument noPages = DesignDocument::empty("0.1");
        EXPECT_THROW(engine.layout(noPages, {1440, 900}, resolved, scratch), LayoutError);
        EXPECT_TRUE(resolved.empty());
    }
}

// Layout passes keep a map of values by node address from one pass to the next and clear it in between: a
// key met after the clear starts from a fresh value, never from what its place held in the last pass.
TEST(AddressMap, KeysMetAfterAClearStartFromFreshValues) {
    std::vector<int> keys(100);
    AddressMap<int, int> map;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        map[&keys[index]] = static_cast<int>(index) + 1;
    }
    map.clear();
    // Met in the other order, so that each key takes the place of another.
    for (std::size_t index = keys.size(); index-- > 0;) {
        EXPECT_EQ(map[&keys[index]], 0) << index;
        map[&keys[index]] = -static_cast<int>(index);
    }
    for (std::size_t index = 0; index < keys.size(); ++index) {
        EXPECT_EQ(map[&keys[index]], -static_cast<int>(index)) << index;
    }
}

// Looking a key up finds the value stored under it and adds nothing: a key never stored, or forgotten by a
// clear, has none, and the next insertion of it starts from a fresh value.
TEST(AddressMap, FindReadsWithoutAdding) {
    std::vector<int> keys(3);
    AddressMap<int, int> map;
    EXPECT_EQ(map.find(&keys[0]), nullptr);
    map[&keys[0]] = 7;
    ASSERT_NE(map.find(&keys[0]), nullptr);
    EXPECT_EQ(*map.find(&keys[0]), 7);
    EXPECT_EQ(map.find(&keys[1]), nullptr);
    map.clear();
    EXPECT_EQ(map.find(&keys[0]), nullptr);
    EXPECT_EQ(map[&keys[0]], 0);
}

} // namespace
} // namespace zentik
