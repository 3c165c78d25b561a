/*
 * Checks the createSlidePage operation, from where the new page is placed to the page and root
 * frame it yields. Apart from the direct calls to nextPageX, operations are run through
 * fixedProcessor: transaction gives the commands or throws, and preview gives the changed
 * document. Later operations of a patch see the pages made by earlier ones, which affects both
 * generated ids and placement. Refusals are compared as full sentences, so the tests also fix the
 * wording.
 */
#include "DesignAI/AIPatchProcessor.hpp"
#include "DesignAI/SlidePageCommand.hpp"
#include "ProcessorTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::errorText;
using test_support::fixedProcessor;
using test_support::patchOf;

// Sizes are passed as Json so that a test can hand over 0, -1 or -0.0 as it would stand in a
// patch. Optional members are added by the caller.
Json slide(const std::string& name, Json width, Json height) {
    return {{"op", "createSlidePage"},
            {"name", name},
            {"width", std::move(width)},
            {"height", std::move(height)}};
}

// An empty x is stored as such, which gives a page with no authored position; nextPageX has to
// find a place for it.
DesignNode pageAt(const std::string& id, std::optional<double> x, Dimension width) {
    DesignNode page = test_support::makePage(id);
    page.authored.layout.x = x;
    page.authored.layout.width = width;
    return page;
}

// The new page starts 120 to the right of the furthest right edge, or at 0 when there are no
// pages.
TEST(SlidePages, NextPageXStandsRightOfTheRightMostPage) {
    struct Row {
        std::vector<DesignNode> pages;
        double width;
        double expected;
    };
    // With one page, 0 + 1440 + 120 = 1560. Page "b" has no x and counts as standing after "a": 0
    // + 800 + 120 = 920, then 920 + 600 + 120 = 1640. The fill page borrows the new width: 100 +
    // 500 + 120 = 720. In the last row "a" ends at 2100, giving 2220, and the new width of 10
    // plays no part.
    const std::vector<Row> rows = {
        {{}, 1920, 0},
        {{pageAt("a", 0, Dimension::fixed(1440))}, 1920, 1560},
        {{pageAt("a", 0, Dimension::fixed(800)), pageAt("b", std::nullopt, Dimension::fixed(600))},
         1920,
         1640},
        // A page whose width is not fixed counts with the new page's width.
        {{pageAt("a", 100, Dimension::fill())}, 500, 720},
        {{pageAt("a", 100, Dimension::hug())}, 700, 920},
        // The right-most page decides, not the last one.
        {{pageAt("a", 2000, Dimension::fixed(100)), pageAt("b", 0, Dimension::fixed(100))}, 10, 2220},
    };
    for (const Row& row : rows) {
        DesignDocument document = DesignDocument::empty("0.1");
        // Pages are added in the order of the row, which matters where a page without x is placed
        // after the one before it.
        for (const DesignNode& page : row.pages) {
            test_support::addRootPage(document, page);
        }
        EXPECT_EQ(nextPageX(document, row.width), row.expected);
    }
}

// With no ids, position or fill given, the ids come from the name ("intro-page", "intro-root"),
// the fill is white and x is computed.
TEST(SlidePages, IntroBesideAnExistingPage) {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, pageAt("page-1", 0, Dimension::fixed(1440)));
    const AIPatch patch = patchOf(Json::array({slide("Intro", 1920, 1080)}), "Add intro");

    // The patch summary becomes the transaction's label. Page and root frame are made by a single
    // command, although two nodes result.
    const Transaction transaction = fixedProcessor().transaction(patch, document);
    EXPECT_EQ(transaction.label, "Add intro");
    ASSERT_EQ(transaction.commands.size(), 1u);
    EXPECT_EQ(transaction.commands[0].label(), "Create slide page");

    const DesignDocument after = fixedProcessor().preview(patch, document);
    EXPECT_EQ(after.pages, (std::vector<NodeID>{"page-1", "intro-page"}));
    const DesignNode* page = after.find(NodeID("intro-page"));
    const DesignNode* root = after.find(NodeID("intro-root"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(root, nullptr);

    StyleProperties style;
    style.fill = Paint::white;
    style.strokeWidth = 0;
    LayoutProperties layout;
    // The existing page ends at 1440, and the gap of 120 is added to that.
    layout.x = 1560;
    layout.y = 0;
    layout.width = Dimension::fixed(1920);
    layout.height = Dimension::fixed(1080);

    // Fields not set here keep their defaults and take part in the comparison, so an unexpected
    // parent on the page would fail the test.
    DesignNode expectedPage;
    expectedPage.id = NodeID("intro-page");
    expectedPage.type = NodeType::page;
    expectedPage.name = "Intro";
    expectedPage.children = {NodeID("intro-root")};
    expectedPage.authored = AuthoredProperties(layout, style);
    EXPECT_EQ(*page, expectedPage);

    DesignNode expectedRoot;
    expectedRoot.id = NodeID("intro-root");
    expectedRoot.type = NodeType::frame;
    expectedRoot.name = "Intro Frame";
    expectedRoot.parentId = NodeID("intro-page");
    // The root frame shares the page's size and style but starts at 0, not at 1560: the page's
    // offset must not be repeated in its child.
    layout.x = 0;
    expectedRoot.authored = AuthoredProperties(layout, style);
    EXPECT_EQ(*root, expectedRoot);
}

// Given ids are used as written, capitals and spaces included, and x is 10 where 1560 would have
// been computed. The fill reaches both the page and its root frame.
TEST(SlidePages, GivenValuesWin) {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, pageAt("page-1", 0, Dimension::fixed(1440)));
    Json operation = slide("Deck", 800, 600);
    operation["pageId"] = "Deck Page";
    operation["rootFrameId"] = "Deck Root";
    operation["x"] = 10;
    operation["y"] = -20;
    operation["fill"] = "#111827";
    const DesignDocument after = fixedProcessor().preview(patchOf(Json::array({operation})), document);
    const DesignNode* page = after.find(NodeID("Deck Page"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->children, (std::vector<NodeID>{"Deck Root"}));
    EXPECT_EQ(page->authored.layout.x, 10);
    EXPECT_EQ(page->authored.layout.y, -20);
    EXPECT_EQ(page->authored.style.fill, Paint::solid("#111827"));
    EXPECT_EQ(after.find(NodeID("Deck Root"))->authored.style.fill, Paint::solid("#111827"));
}

// The second slide must see the first: its ids take the suffix -2, and its x is 0 + 1920 + 120 =
// 2040. If both were worked out from the empty document, they would collide.
TEST(SlidePages, SecondSlideOfTheSameNameTakesTheNextIds) {
    const AIPatch patch = patchOf(Json::array({slide("Intro", 1920, 1080), slide("Intro", 1920, 1080)}));
    const DesignDocument after = fixedProcessor().preview(patch, DesignDocument::empty("0.1"));
    EXPECT_EQ(after.pages, (std::vector<NodeID>{"intro-page", "intro-page-2"}));
    EXPECT_EQ(test_support::childIds(after, "intro-page"), (std::vector<std::string>{"intro-root"}));
    EXPECT_EQ(test_support::childIds(after, "intro-page-2"), (std::vector<std::string>{"intro-root-2"}));
    EXPECT_EQ(after.find(NodeID("intro-page"))->authored.layout.x, 0);
    EXPECT_EQ(after.find(NodeID("intro-page-2"))->authored.layout.x, 2040);
}

TEST(SlidePages, SizesThatAreNotPositiveAreRefused) {
    // The 0 in "operation 0" is the operation's index in the patch.
    const std::string text =
        "AI patch operation 0 'createSlidePage' failed: AI patch has invalid payload for "
        "'createSlidePage': Slide page width and height must be greater than 0.";
    const DesignDocument document = DesignDocument::empty("0.1");
    // One bad side is enough for a refusal, and -0.0 is refused because it compares equal to 0.
    for (const auto& [width, height] : std::vector<std::pair<Json, Json>>{{0, 1080}, {1920, -1}, {-0.0, 5}}) {
        const AIPatch patch = patchOf(Json::array({slide("Intro", width, height)}));
        EXPECT_EQ(errorText([&] { (void)fixedProcessor().transaction(patch, document); }), text)
            << width << height;
    }
    // NaN cannot come from JSON; a payload built in code can carry it.
    CreateSlidePagePayload payload(std::nullopt, std::nullopt, "Intro",
                                   std::numeric_limits<double>::quiet_NaN(), 1080, std::nullopt, std::nullopt,
                                   std::nullopt);
    const AIPatch built{"Add", {payload}};
    // Comparisons with NaN are false, so a check written as `width <= 0` would let it through; the
    // size has to be required to be greater than 0.
    EXPECT_EQ(errorText([&] { (void)fixedProcessor().transaction(built, document); }), text);
    EXPECT_EQ(document, DesignDocument::empty("0.1"));
}

// An explicit id that a node already uses would replace that node and list a page twice; it is refused as
// createElement refuses a used id, and the document is left as it was.
TEST(SlidePages, AGivenIdThatIsAlreadyUsedIsRefused) {
    const DesignDocument document = test_support::pageWithFrames({"card"});
    struct Row {
        std::optional<std::string> pageId;
        std::optional<std::string> rootFrameId;
        std::string usedId;
    };
    // In the last row "same" is not in the document at all; the clash is between the two nodes of
    // one operation.
    const std::vector<Row> rows = {
        {"page-1", std::nullopt, "page-1"}, // an existing page
        {"card", std::nullopt, "card"},     // an existing frame
        {std::nullopt, "page-1", "page-1"}, {std::nullopt, "card", "card"},
        {"same", "same", "same"}, // the page and its root frame under one id
    };
    for (const Row& row : rows) {
        Json operation = slide("Intro", 100, 100);
        if (row.pageId) {
            // An id the row leaves out stays out of the operation and is generated, so the error
            // can be traced to the given one.
            operation["pageId"] = *row.pageId;
        }
        if (row.rootFrameId) {
            operation["rootFrameId"] = *row.rootFrameId;
        }
        EXPECT_EQ(errorText([&] {
                      (void)fixedProcessor().transaction(patchOf(Json::array({operation})), document);
                  }),
                  "AI patch operation 0 'createSlidePage' failed: Node '" + row.usedId + "' already exists.")
            << row.usedId;
    }
}

// "intro-page" is what the page would be called by default. The given id is kept for the root
// frame, and the generated one moves on to "intro-page-2", even though the document is empty.
TEST(SlidePages, AGeneratedPageIdAvoidsTheGivenRootFrameId) {
    Json operation = slide("Intro", 100, 100);
    operation["rootFrameId"] = "intro-page";
    const DesignDocument after =
        fixedProcessor().preview(patchOf(Json::array({operation})), DesignDocument::empty("0.1"));
    EXPECT_EQ(after.pages, (std::vector<NodeID>{"intro-page-2"}));
    EXPECT_EQ(test_support::childIds(after, "intro-page-2"), (std::vector<std::string>{"intro-page"}));
}

} // namespace
} // namespace zentik
