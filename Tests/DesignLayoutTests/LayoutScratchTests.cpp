#include "DesignLayout/LayoutScratch.hpp"
#include "LayoutTesting.hpp"

#include <gtest/gtest.h>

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

} // namespace
} // namespace zentik
