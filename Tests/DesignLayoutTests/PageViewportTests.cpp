/*
 * Checks the viewport inferred from the page sizes of a document, first over a table of page lists
 * and then with a document that lists a page it has no node for.
 */
#include "DesignLayout/PageViewport.hpp"

#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(PageViewportTest, IsTheLargestPageWidthAndHeightWithDefaultsForUnfixedSizes) {
    struct Row {
        const char* name;
        std::vector<test_support::PageSize> pages;
        Size expected;
    };
    // Width and height are settled apart. One hug or fill page sends that axis to its default: hug
    // beside a fixed 900 gives 1440, while the height is still the larger of 600 and 400. Results
    // under 1 are raised to 1.
    const Row rows[] = {
        {"fixed pages",
         {{Dimension::fixed(800), Dimension::fixed(600)}, {Dimension::fixed(900), Dimension::fixed(400)}},
         {900, 600}},
        {"one hug width",
         {{Dimension::hug(), Dimension::fixed(600)}, {Dimension::fixed(900), Dimension::fixed(400)}},
         {1440, 600}},
        {"fill height", {{Dimension::fixed(300), Dimension::fill()}}, {300, 900}},
        {"no pages", {}, {1440, 900}},
        {"below one", {{Dimension::fixed(0.5), Dimension::fixed(-20)}}, {1, 1}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(inferredRecoveryViewport(test_support::documentWithPageSizes(row.pages)), row.expected)
            << row.name;
    }

    // A listed page without a node does not count.
    DesignDocument ghost =
        test_support::documentWithPageSizes({{Dimension::fixed(300), Dimension::fixed(200)}});
    ghost.pages.push_back(NodeID("ghost"));
    EXPECT_EQ(inferredRecoveryViewport(ghost), (Size{300, 200}));
}

} // namespace
} // namespace zentik
