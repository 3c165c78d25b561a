/*
 * Checks the logo exploration document and addRouteFrame, the function that adds one route card to
 * a document. The first tests build the full document and compare its page, cards, swatches and
 * previews with literal values. The later ones call addRouteFrame directly, which lets them pick
 * the style, reuse an id or block one. Node ids are the link between the tests and the result: a
 * card's id is the prefix of the ids of the nodes below it, so a clash of ids is what makes an
 * addition fail.
 */
#include "DuzaziDurOred/Templates/LogoExplorationDocument.hpp"

#include "GeneratedDocumentSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::childIds;
using test_support::ExpectedNode;
using test_support::expectNode;
using test_support::expectNodes;
using test_support::pageIds;
using test_support::subtreeSize;
using test_support::textOf;

using test_support::none;

TEST(LogoExplorationDocumentTest, OnePageWithThreeRouteCardsSideBySide) {
    const DesignDocument document = logoExplorationDocument("Acme", "acme");

    EXPECT_EQ(pageIds(document), std::vector<std::string>{"logo-exploration"});
    expectNodes(document,
                {
                    {"logo-exploration", NodeType::page, "Logo Exploration", none, 0, 0, 1920, 1080,
                     "#F7FAFC", none, 0, 0, none, none, none, PositioningMode::inFlow},
                    {"logo-exploration-root", NodeType::frame, "Logo Exploration Root", "logo-exploration", 0,
                     0, 1920, 1080, "#FFFFFF", none, 0, 0, none, none, none, PositioningMode::inFlow},
                    {"logo-exploration-title", NodeType::text, "Title", "logo-exploration-root", 80, 72, 640,
                     44, "#0F172A", none, 0, 0, 56, 850, "Acme Logo Exploration"},
                    {"logo-exploration-subtitle", NodeType::text, "Subtitle", "logo-exploration-root", 82,
                     150, 1756, 44, "#475569", none, 0, 0, 24, 500,
                     "Three concept routes. Replace assumptions with real brand insight before finalizing."},
                });
    // The order counts here: both texts come first, then the cards from left to right.
    EXPECT_EQ(childIds(document, "logo-exploration-root"),
              (std::vector<std::string>{"logo-exploration-title", "logo-exploration-subtitle",
                                        "warm-companion", "precise-system", "organic-intelligence"}));

    // The node count covers the whole subtree with the card itself included, which is why the
    // three counts can be summed to the document total below.
    struct Card {
        std::string id;
        std::string name;
        double x;
        std::string rationale;
        std::size_t nodes;
    };
    // Cards are 520 wide and start 596 apart, which leaves gaps of 76: 72, 668, 1264. The warm
    // card has one node fewer because its mark consists of three shapes and the others have four.
    const std::vector<Card> cards{
        {"warm-companion", "Warm Companion", 72, "Human, approachable, everyday utility.", 19},
        {"precise-system", "Precise System", 668, "Structured, reliable, product-minded.", 20},
        {"organic-intelligence", "Organic Intelligence", 1264, "Adaptive, memorable, more distinctive.", 20},
    };
    for (const Card& card : cards) {
        expectNode(document, {card.id, NodeType::frame, card.name, "logo-exploration-root", card.x, 224, 520,
                              720, "#FFFFFF", "#E2E8F0", 1, 32, none, none, none});
        EXPECT_EQ(textOf(document, card.id + "-title"), card.name);
        EXPECT_EQ(textOf(document, card.id + "-rationale"), card.rationale);
        EXPECT_EQ(subtreeSize(document, card.id), card.nodes) << card.id;
    }
    // The leading 4 stands for the page, its root, the title and the subtitle, which belong to no
    // card. The sum is 63.
    EXPECT_EQ(document.nodesById.size(), 4u + 19u + 20u + 20u);
    EXPECT_NO_THROW(document.validateTreeIntegrity());
}

TEST(LogoExplorationDocumentTest, TheWarmCardNodeByNode) {
    const DesignDocument document = logoExplorationDocument("Acme", "acme");
    const std::string card = "warm-companion";
    const std::string mark = "warm-companion-core-mark";
    const std::string colors = "warm-companion-color-system";
    const std::string small = "warm-companion-small-size-tests";

    // This is also the order in which the card's direct children are added; the test with the
    // refused node further down relies on it.
    EXPECT_EQ(childIds(document, card),
              (std::vector<std::string>{"warm-companion-title", "warm-companion-rationale",
                                        "warm-companion-strategy-notes", "warm-companion-background", mark,
                                        colors, small}));
    // The three shapes hang below the mark frame and not directly below the card, so moving the
    // frame keeps them together.
    EXPECT_EQ(childIds(document, mark),
              (std::vector<std::string>{"warm-companion-container", "warm-companion-friend-circle",
                                        "warm-companion-connect-dot"}));
    // Positions are relative to the parent: the first swatch has x = 0 although its frame sits at
    // x = 32 in the card. Swatches and previews both advance by 72, so index 3 lands at x = 216.
    // Ids count from 0 while swatch names count from 1, and a preview is named after its side
    // length.
    expectNodes(document,
                {
                    {"warm-companion-title", NodeType::text, "Route Name", card, 32, 28, 640, 44, "#0F172A",
                     none, 0, 0, 30, 850, "Warm Companion"},
                    {"warm-companion-rationale", NodeType::text, "Strategy Notes", card, 32, 76, 450, 44,
                     "#475569", none, 0, 0, 18, 500, "Human, approachable, everyday utility."},
                    {"warm-companion-strategy-notes", NodeType::frame, "Strategy Notes", card, 32, 128, 456,
                     58, "#FFFFFF00", none, 0, 0, none, none, none},
                    {"warm-companion-background", NodeType::frame, "Background", card, 32, 210, 456, 58,
                     "#FFFFFF00", none, 0, 0, none, none, none},
                    {mark, NodeType::frame, "Core Mark", card, 152, 258, 220, 220, "#FFFFFF00", none, 0, 0,
                     none, none, none},
                    {colors, NodeType::frame, "Color System", card, 32, 530, 456, 58, "#FFFFFF00", none, 0, 0,
                     none, none, none},
                    {small, NodeType::frame, "Small Size Strip", card, 32, 608, 456, 58, "#FFFFFF00", none, 0,
                     0, none, none, none},
                    {"warm-companion-container", NodeType::rect, "Container", mark, 20, 16, 180, 180,
                     "#22C55E", none, 0, 48, none, none, none},
                    {"warm-companion-friend-circle", NodeType::ellipse, "Companion Circle", mark, 48, 44, 92,
                     92, "#FFFFFF", none, 0, 0, none, none, none},
                    {"warm-companion-connect-dot", NodeType::ellipse, "Connection Dot", mark, 130, 110, 42,
                     42, "#0F172A", none, 0, 0, none, none, none},
                    {"warm-companion-swatch-0", NodeType::rect, "Color Swatch 1", colors, 0, 8, 52, 42,
                     "#22C55E", "#CBD5E1", 4, 12, none, none, none},
                    {"warm-companion-swatch-1", NodeType::rect, "Color Swatch 2", colors, 72, 8, 52, 42,
                     "#0F172A", "#CBD5E1", 4, 12, none, none, none},
                    {"warm-companion-swatch-2", NodeType::rect, "Color Swatch 3", colors, 144, 8, 52, 42,
                     "#F8FAFC", "#CBD5E1", 4, 12, none, none, none},
                    {"warm-companion-swatch-3", NodeType::rect, "Color Swatch 4", colors, 216, 8, 52, 42,
                     "#FFFFFF", "#CBD5E1", 4, 12, none, none, none},
                    {"warm-companion-small-0", NodeType::ellipse, "52 Preview", small, 0, 8, 52, 52,
                     "#22C55E", none, 0, 0, none, none, none},
                    {"warm-companion-small-1", NodeType::ellipse, "40 Preview", small, 72, 8, 40, 40,
                     "#22C55E", none, 0, 0, none, none, none},
                    {"warm-companion-small-2", NodeType::ellipse, "30 Preview", small, 144, 8, 30, 30,
                     "#22C55E", none, 0, 0, none, none, none},
                    {"warm-companion-small-3", NodeType::ellipse, "20 Preview", small, 216, 8, 20, 20,
                     "#22C55E", none, 0, 0, none, none, none},
                });
    // The list above would not notice a fifth swatch or preview, so the number of children is
    // checked as well.
    EXPECT_EQ(childIds(document, colors).size(), 4u);
    EXPECT_EQ(childIds(document, small).size(), 4u);
}

TEST(LogoExplorationDocumentTest, SwatchesShowTheRouteColoursThenTwoFixedLights) {
    const DesignDocument document = logoExplorationDocument("Acme", "acme");
    // The accent and ink expected for one route, written out here so that the test does not take
    // them from the code it checks.
    struct Route {
        std::string id;
        std::string accent;
        std::string ink;
    };
    for (const Route& route :
         {Route{"warm-companion", "#22C55E", "#0F172A"}, Route{"precise-system", "#2563EB", "#111827"},
          Route{"organic-intelligence", "#A855F7", "#164E63"}}) {
        // The index in this list is the number at the end of the swatch id: 0 and 1 change with
        // the route, 2 and 3 are the same for each route.
        const std::vector<std::string> fills{route.accent, route.ink, "#F8FAFC", "#FFFFFF"};
        for (std::size_t j = 0; j < fills.size(); ++j) {
            const DesignNode* swatch = document.find(NodeID(route.id + "-swatch-" + std::to_string(j)));
            // An ASSERT is needed because the next line dereferences the pointer; an EXPECT would
            // report the missing node and then carry on into a null access.
            ASSERT_NE(swatch, nullptr);
            EXPECT_EQ(test_support::colorText(swatch->authored.style.fill), fills[j]) << route.id << " " << j;
        }
        // The last and smallest preview stands in for the strip. It takes the accent, not the ink.
        const DesignNode* preview = document.find(NodeID(route.id + "-small-3"));
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(test_support::colorText(preview->authored.style.fill), route.accent);
    }
}

// A page holding one route card drawn in the given style and the colours #111111 and #222222.
DesignDocument documentWithRoute(const std::string& style) {
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode page;
    page.id = NodeID("page");
    page.type = NodeType::page;
    // The page has to be in the document before the card, which names it as its parent by id.
    document.addPage(page);
    // With the id "r" the nodes of the card get ids such as "r-title" and "r-core-mark". The
    // accent #111111 and the ink #222222 differ so that a shape filled with the wrong one of the
    // two is noticed.
    addRouteFrame(document, "page", "r", "Route", 0, 0, Paint("#111111"), Paint("#222222"), "Why", style);
    return document;
}

TEST(LogoExplorationDocumentTest, TheStyleChoosesTheSeedShapes) {
    // Pairs a style string with the shapes expected below the mark frame, in the order of the
    // children.
    struct Case {
        std::string style;
        std::vector<ExpectedNode> shapes;
    };
    const std::string mark = "r-core-mark";
    // The shapes for a style that matches none of the known names. They are kept apart because
    // three cases below share them.
    const std::vector<ExpectedNode> fallback{
        {"r-mark-base", NodeType::ellipse, "Core Symbol Base", mark, 28, 24, 164, 164, "#111111", none, 0, 0,
         none, none, none},
        {"r-mark-cut", NodeType::rect, "Supporting Shape", mark, 84, 72, 108, 76, "#FFFFFF", none, 0, 28,
         none, none, none},
        {"r-mark-anchor", NodeType::ellipse, "Distinctive Anchor", mark, 54, 52, 68, 68, "#222222", none, 0,
         0, none, none, none},
    };
    // The last three cases show that the style is compared exactly: "Warm" differs in case and
    // "warm " has a trailing space, so neither is taken for "warm", and the empty string is
    // accepted too. All three end in the fallback shapes and not in an error or an empty mark.
    const std::vector<Case> cases{
        {"warm",
         {{"r-container", NodeType::rect, "Container", mark, 20, 16, 180, 180, "#111111", none, 0, 48, none,
           none, none},
          {"r-friend-circle", NodeType::ellipse, "Companion Circle", mark, 48, 44, 92, 92, "#FFFFFF", none, 0,
           0, none, none, none},
          {"r-connect-dot", NodeType::ellipse, "Connection Dot", mark, 130, 110, 42, 42, "#222222", none, 0,
           0, none, none, none}}},
        {"precise",
         {{"r-v-pill", NodeType::rect, "Vertical Stem", mark, 78, 18, 64, 176, "#111111", none, 0, 32, none,
           none, none},
          {"r-h-bar", NodeType::rect, "Cross Bar", mark, 36, 82, 148, 28, "#222222", none, 0, 14, none, none,
           none},
          {"r-node-top", NodeType::ellipse, "Node Top", mark, 88, 28, 44, 44, "#FFFFFF", none, 0, 0, none,
           none, none},
          {"r-node-bottom", NodeType::ellipse, "Node Bottom", mark, 88, 140, 44, 44, "#FFFFFF", none, 0, 0,
           none, none, none}}},
        {"organic",
         {{"r-main-body", NodeType::ellipse, "Main Body", mark, 36, 36, 128, 112, "#111111", none, 0, 0, none,
           none, none},
          {"r-growth-left", NodeType::ellipse, "Growth Left", mark, 18, 78, 64, 64, "#FFFFFF", none, 0, 0,
           none, none, none},
          {"r-growth-right", NodeType::ellipse, "Growth Right", mark, 118, 92, 56, 56, "#FFFFFF", none, 0, 0,
           none, none, none},
          {"r-core-accent", NodeType::rect, "Core Accent", mark, 82, 68, 36, 36, "#222222", none, 0, 8, none,
           none, none}}},
        {"Warm", fallback},
        {"", fallback},
        {"warm ", fallback},
    };
    for (const Case& entry : cases) {
        // An empty style or a trailing space would be hard to see in a failure message, hence the
        // quotes.
        SCOPED_TRACE("style '" + entry.style + "'");
        // Each case gets a new document, since a second card with the id "r" would be refused.
        const DesignDocument document = documentWithRoute(entry.style);
        std::vector<std::string> ids;
        for (const ExpectedNode& shape : entry.shapes) {
            ids.push_back(shape.id);
        }
        // The ids are compared as a list, which fixes both the order and the number of shapes; the
        // next check compares their properties.
        EXPECT_EQ(childIds(document, mark), ids);
        expectNodes(document, entry.shapes);
        // The 16 nodes that do not depend on the style are the card, its seven direct children,
        // four swatches and four previews. "warm" adds 3 shapes for 19, "precise" adds 4 for 20.
        EXPECT_EQ(subtreeSize(document, "r"), 16 + entry.shapes.size());
    }
}

TEST(LogoExplorationDocumentTest, ASecondRouteWithTheSameIdAddsNothing) {
    DesignDocument document = logoExplorationDocument("Acme", "acme");
    // A full copy taken before the call lets the final comparison cover the whole document and not
    // just the card.
    const DesignDocument first = document;

    // The parent exists, so the id is the one thing that stands in the way. Name, position,
    // colours and style all differ from the existing card, so an overwrite would show. The style
    // "precise" would also bring ids the warm card does not have, such as "warm-companion-v-pill",
    // so shapes added despite the refusal would show too.
    addRouteFrame(document, "logo-exploration-root", "warm-companion", "Again", 10, 10, Paint("#000000"),
                  Paint("#000000"), "Again", "precise");
    EXPECT_TRUE(document == first);
}

TEST(LogoExplorationDocumentTest, ARefusedNodeEndsTheCardAndKeepsWhatWasAdded) {
    // The first card uses the prefix "r" and the second "s", so the two cannot clash. The sole
    // conflict is the one set up below.
    DesignDocument document = documentWithRoute("warm");
    // Another node already holds the id of the second card's Core Mark frame.
    DesignNode taken;
    taken.id = NodeID("s-core-mark");
    taken.type = NodeType::frame;
    // The blocking frame hangs below the page and not below the second card, so it cannot be
    // mistaken for a child of that card.
    document.addNode(taken, "page");

    addRouteFrame(document, "page", "s", "Second", 600, 0, Paint("#111111"), Paint("#222222"), "Why", "warm");
    // The four children that precede the mark frame were added and stay; nothing is rolled back.
    // The refusal of "s-core-mark" then ends the work on this card.
    EXPECT_EQ(childIds(document, "s"),
              (std::vector<std::string>{"s-title", "s-rationale", "s-strategy-notes", "s-background"}));
    // The colour system would come after the mark and has a free id, so its absence shows that the
    // card stops at the refusal and does not merely skip the refused node.
    EXPECT_FALSE(document.contains("s-color-system"));
    EXPECT_FALSE(document.contains("s-container"));
    // The frame that already held the id must not receive the shapes meant for the card's own
    // mark.
    EXPECT_TRUE(childIds(document, "s-core-mark").empty());
    // A card cut short is still a valid tree, because each node that was added has a parent in the
    // document.
    EXPECT_NO_THROW(document.validateTreeIntegrity());
}

} // namespace
} // namespace zentik
