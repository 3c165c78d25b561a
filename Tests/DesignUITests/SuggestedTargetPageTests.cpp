/*
 * Checks which page is suggested as a target: the one after the active page, the active page
 * itself when it is last, and the first page when the active one is missing or unknown. Without
 * pages there is no suggestion.
 */
#include "DesignUI/Inspector/SuggestedTargetPage.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// Builds page items in the given order, each id doubling as its name. Ids may repeat, which one
// case relies on.
std::vector<LayerTreeItem> pagesNamed(const std::vector<std::string>& ids) {
    std::vector<LayerTreeItem> pages;
    for (const std::string& id : ids) {
        pages.emplace_back(NodeID(id), id, NodeType::page, std::nullopt, PositioningMode::inFlow,
                           LayoutDirection::freeform, false, false);
    }
    return pages;
}

TEST(SuggestedTargetPageTests, ThePageAfterTheActiveOneElseTheFirst) {
    struct Row {
        const char* name;
        std::vector<std::string> pages;
        std::optional<std::string> active;
        std::optional<std::string> suggested;
    };
    // With pages a, b, a, c and a active, the search stops at the first a and suggests b; matching
    // the last a would give c.
    const std::vector<Row> rows{
        {"the next page", {"a", "b", "c"}, "b", "c"},
        {"the first of three active", {"a", "b", "c"}, "a", "b"},
        {"the last page stays", {"a", "b", "c"}, "c", "c"},
        {"a single page is its own", {"a"}, "a", "a"},
        {"no active page", {"a", "b", "c"}, std::nullopt, "a"},
        {"an active id naming no page", {"a", "b", "c"}, "gone", "a"},
        {"the first of equal ids counts", {"a", "b", "a", "c"}, "a", "b"},
        {"no pages", {}, "a", std::nullopt},
        {"no pages and no active page", {}, std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A missing id stays missing instead of becoming an empty NodeID, which would test the
        // unknown-id case instead.
        const std::optional<NodeID> active = row.active ? std::optional(NodeID(*row.active)) : std::nullopt;
        const std::optional<NodeID> expected =
            row.suggested ? std::optional(NodeID(*row.suggested)) : std::nullopt;
        EXPECT_EQ(suggestedTargetPageId(pagesNamed(row.pages), active), expected);
    }
}

} // namespace
} // namespace zentik
