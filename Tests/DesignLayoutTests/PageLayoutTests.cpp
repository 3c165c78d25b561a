/*
 * Tests whole layout passes from the page level down: where pages land beside each other, how
 * global frames build up from parent to child, and which error a bad document ends with. The
 * placement rows describe pages as plain values that are turned into a document, laid out for a
 * viewport and compared by index. The remaining tests build small documents or take a fixture.
 * Error cases go through layoutOutcome, so that the type and content of the error can be compared
 * as a value.
 */
#include "LayoutTesting.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

using test_support::nan;

// An absent `x` places the page at the running cursor and an absent `y` places it at 0; a given
// value is used as it stands, even when pages then overlap or leave the row.
struct PageSetup {
    Dimension width;
    Dimension height;
    std::optional<double> x;
    std::optional<double> y;
};

// `expectedFrames` has one entry for each page, in the order of `pages`, since both are matched
// through the index in the page id.
struct PagePlacementRow {
    std::string name;
    Size viewport;
    std::vector<PageSetup> pages;
    std::vector<Rect> expectedFrames;

    // Test names and failure messages show the row by its name.
    friend void PrintTo(const PagePlacementRow& row, std::ostream* out) { *out << row.name; }
};

// Page ids are "page-0", "page-1" and so on, and the placement test rebuilds the same ids to look
// up frames. The layout fields are assigned after makePage, so its default size and position do
// not affect a row.
DesignDocument documentWithPages(const std::vector<PageSetup>& pages) {
    DesignDocument document = DesignDocument::empty("0.1");
    for (std::size_t index = 0; index < pages.size(); ++index) {
        DesignNode page = test_support::makePage("page-" + std::to_string(index));
        page.authored.layout.width = pages[index].width;
        page.authored.layout.height = pages[index].height;
        page.authored.layout.x = pages[index].x;
        page.authored.layout.y = pages[index].y;
        test_support::addRootPage(document, page);
    }
    return document;
}

// Short names that keep the placement rows readable. Page fill takes the viewport clamped to at
// least 0, while hug on an empty page keeps even a negative viewport size.
const Dimension fill = Dimension::fill();
const Dimension hug = Dimension::hug();
Dimension fixed(double length) {
    return Dimension::fixed(length);
}

class PagePlacement : public ::testing::TestWithParam<PagePlacementRow> {};

// A page has no parent to offset it, so its local and global frames must be equal, and both are
// compared with the same rectangle.
TEST_P(PagePlacement, PlacesPagesSideBySide) {
    const PagePlacementRow& row = GetParam();
    const ResolvedLayout layout = layOut(documentWithPages(row.pages), row.viewport);
    // The documents hold nothing but pages, so the entry count must equal the page count; a
    // mismatch ends the test before the loop.
    ASSERT_EQ(layout.size(), row.expectedFrames.size());
    for (std::size_t index = 0; index < row.expectedFrames.size(); ++index) {
        const std::string id = "page-" + std::to_string(index);
        EXPECT_EQ(frameOf(layout, id), row.expectedFrames[index]) << id;
        EXPECT_EQ(globalFrameOf(layout, id), row.expectedFrames[index]) << id;
    }
}

// The cursor moves to a page's right edge plus 120: 0 + 1080 + 120 = 1200, then 1200 + 800 + 120 =
// 2120. It keeps the furthest value reached, so after a page at 5000 puts it at 6200, one placed
// at 0 would give 220 and changes nothing. Widths enter with their sign: a hug page of -50 at 120
// moves the cursor to 120 - 50 + 120 = 190. A fill page under a negative or NaN viewport has width
// 0, yet still moves the cursor by 120.
INSTANTIATE_TEST_SUITE_P(
    Rows, PagePlacement,
    ::testing::Values(PagePlacementRow{"FixedThenFill",
                                       {1440, 900},
                                       {{fixed(1080), fixed(1350)}, {fixed(800), fixed(600)}, {fill, fill}},
                                       {{0, 0, 1080, 1350}, {1200, 0, 800, 600}, {2120, 0, 1440, 900}}},
                      PagePlacementRow{"CursorNeverMovesLeft",
                                       {1440, 900},
                                       {{fixed(1080), fixed(100), 5000.0},
                                        {fixed(100), fixed(100), 0.0},
                                        {fixed(10), fixed(10)}},
                                       {{5000, 0, 1080, 100}, {0, 0, 100, 100}, {6200, 0, 10, 10}}},
                      PagePlacementRow{"ExplicitYAndAPageFurtherRight",
                                       {1440, 900},
                                       {{fixed(100), fixed(100), std::nullopt, 30.0},
                                        {fixed(100), fixed(100), 1000.0, -5.0},
                                        {fixed(100), fixed(100)}},
                                       {{0, 30, 100, 100}, {1000, -5, 100, 100}, {1220, 0, 100, 100}}},
                      PagePlacementRow{"NegativeViewportFillClampsHugKeeps",
                                       {-50, -50},
                                       {{fill, fill}, {hug, hug}, {fixed(-20), fixed(-30)}},
                                       {{0, 0, 0, 0}, {120, 0, -50, -50}, {190, 0, -20, -30}}},
                      PagePlacementRow{"NaNViewportFillClampsToZero",
                                       {nan, nan},
                                       {{fill, fill}, {fill, fixed(5)}},
                                       {{0, 0, 0, 0}, {120, 0, 0, 5}}}),
    [](const auto& info) { return info.param.name; });

// Origins add up along the chain: x is 1200, then 1200 + 24 = 1224, then 1224 + 8 = 1232, and y is
// 0, 40 and 48. Local frames keep the authored positions. The last two numbers of each transform
// repeat the global origin, and the first four are the identity, so no scale or rotation enters.
TEST(PageLayout, GlobalFramesAddTheParentsGlobalOrigin) {
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode page = test_support::makePage("page", 800, 600);
    page.authored.layout.x = 1200;
    test_support::addRootPage(document, page);
    DesignNode child = fixedNode("child", 100, 50, NodeType::frame);
    child.authored.layout.x = 24;
    child.authored.layout.y = 40;
    attach(document, "page", child);
    DesignNode grandchild = fixedNode("grandchild", 10, 10);
    grandchild.authored.layout.x = 8;
    grandchild.authored.layout.y = 8;
    attach(document, "child", grandchild);

    const ResolvedLayout layout = layOut(document);
    ASSERT_EQ(layout.size(), 3u);
    EXPECT_EQ(*layout[NodeID("page")],
              (ResolvedNodeLayout{
                  NodeID("page"), {1200, 0, 800, 600}, {1200, 0, 800, 600}, {1, 0, 0, 1, 1200, 0}}));
    EXPECT_EQ(*layout[NodeID("child")],
              (ResolvedNodeLayout{
                  NodeID("child"), {24, 40, 100, 50}, {1224, 40, 100, 50}, {1, 0, 0, 1, 1224, 40}}));
    EXPECT_EQ(*layout[NodeID("grandchild")],
              (ResolvedNodeLayout{
                  NodeID("grandchild"), {8, 8, 10, 10}, {1232, 48, 10, 10}, {1, 0, 0, 1, 1232, 48}}));
}

TEST(PageLayout, EveryNodeHasOnePureTranslationEntryAndLayoutsRepeat) {
    DesignDocument document = test_support::balanced();
    const ResolvedLayout first = layOut(document);
    // Equal counts, together with the lookup of each document node below, rule out both missing
    // and surplus entries.
    ASSERT_EQ(first.size(), document.nodesById.size());
    for (const auto& entry : document.nodesById) {
        const ResolvedNodeLayout* resolved = first[entry.key];
        ASSERT_NE(resolved, nullptr) << entry.key.rawValue();
        EXPECT_EQ(resolved->nodeId, entry.key);
        EXPECT_EQ(resolved->globalTransform,
                  Transform2D::translation(resolved->globalFrame.x, resolved->globalFrame.y));
        EXPECT_EQ(resolved->globalFrame.size(), resolved->frame.size());
    }
    // A second pass over the unchanged document must match the first exactly.
    EXPECT_EQ(layOut(document), first);

    // Moving one freely placed node by half a point changes the layout.
    std::optional<NodeID> movable;
    for (const auto& entry : document.nodesById) {
        // Root pages have no parent id, so they yield a null parent and are passed over.
        const DesignNode* parent = entry.value->parentId ? document.find(*entry.value->parentId) : nullptr;
        // Only a freeform parent reads its child's authored x. In a row or column the child's
        // position comes from the flow, and moving x might change nothing.
        if (parent != nullptr && parent->authored.layout.direction == LayoutDirection::freeform) {
            movable = entry.key;
            break;
        }
    }
    ASSERT_TRUE(movable);
    // The update comes after the search loop has ended, so the map is not changed while it is
    // being iterated.
    document.nodesById.update(*movable, [](DesignNode& node) {
        // An absent x counts as 0, so such a node moves from 0 to 0.5.
        node.authored.layout.x = node.authored.layout.x.value_or(0) + 0.5;
    });
    EXPECT_NE(layOut(document), first);
}

// The hidden child keeps its slot in the row: the next one starts at 20 + 10 = 30. Were it
// skipped, "after" would start at 0.
TEST(PageLayout, HiddenAndLockedNodesAreLaidOutLikeOthers) {
    DesignDocument document = pageDocument();
    DesignNode row = container("row", LayoutDirection::row, 500, 100, Insets(0), 10);
    attach(document, "page", row);
    DesignNode hidden = fixedNode("hidden", 20, 20);
    hidden.authored.isHidden = true;
    hidden.authored.isLocked = true;
    attach(document, "row", hidden);
    attach(document, "row", fixedNode("after", 20, 20));
    const ResolvedLayout layout = layOut(document);
    EXPECT_EQ(frameOf(layout, "hidden"), (Rect{0, 0, 20, 20}));
    EXPECT_EQ(frameOf(layout, "after"), (Rect{30, 0, 20, 20}));
}

TEST(PageLayout, NoPagesFailsWithMissingPage) {
    const LayoutOutcome outcome = layoutOutcome(DesignDocument::empty("0.1"));
    ASSERT_TRUE(std::holds_alternative<LayoutError>(outcome));
    EXPECT_EQ(std::get<LayoutError>(outcome), LayoutError::missingPage());
    // Pins the exact wording, so changing the message means changing this test as well.
    EXPECT_STREQ(std::get<LayoutError>(outcome).what(), "Layout requires at least one page.");
}

TEST(PageLayout, TheIntegrityErrorPassesUnchangedBeforeAnyLayoutError) {
    DesignDocument missing = pageDocument();
    // The first page is valid and only the second id has no node, so the check has to cover the
    // whole page list before any layout error is raised.
    missing.pages.push_back(NodeID("ghost"));
    const LayoutOutcome missingOutcome = layoutOutcome(missing);
    ASSERT_TRUE(std::holds_alternative<DesignDocumentError>(missingOutcome));
    EXPECT_EQ(std::get<DesignDocumentError>(missingOutcome),
              DesignDocumentError::nodeNotFound(NodeID("ghost")));

    DesignDocument notAPage = pageDocument();
    // The non-page goes in front of the valid page. Its node is stored as well, so the error
    // concerns its type and not a missing node.
    notAPage.pages.insert(notAPage.pages.begin(), NodeID("frame"));
    notAPage.nodesById.insertOrAssign(NodeID("frame"), node("frame"));
    const LayoutOutcome notAPageOutcome = layoutOutcome(notAPage);
    ASSERT_TRUE(std::holds_alternative<DesignDocumentError>(notAPageOutcome));
    EXPECT_EQ(std::get<DesignDocumentError>(notAPageOutcome),
              DesignDocumentError::rootMustBePage(NodeID("frame")));
}

} // namespace
} // namespace zentik
