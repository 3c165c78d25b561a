/*
 * Checks the node tree that addStrategyPage adds to a document: a page, its root frame, a title, a
 * subtitle, and for each section a card with a label and a body text. Node ids are built from the
 * page id, so the tests can look up every node by name. Each test starts from an empty document,
 * adds pages and then compares positions, sizes, texts and child order. The last tests cover ids
 * that are already taken.
 */
#include "DuzaziDurOred/Templates/BrandStrategyPage.hpp"

#include "GeneratedDocumentSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::childIds;
using test_support::expectNode;
using test_support::expectNodes;
using test_support::pageIds;
using test_support::textOf;

DesignDocument emptyDocument() {
    return DesignDocument::empty("0.1");
}

// Sets only the id and type; it serves to occupy an id before a page wants it.
DesignNode plainFrame(const std::string& id) {
    DesignNode node;
    node.id = NodeID(id);
    node.type = NodeType::frame;
    return node;
}

// Fixes the name, position, height, colour and texts, so a test varies only the id, the width and
// the sections.
void addPage(DesignDocument& document, const std::string& id, double width,
             const std::vector<BrandTextSection>& sections) {
    addStrategyPage(document, id, "Page", 0, width, 1024, "#F8FAFC", "Title", "Subtitle", sections);
}

TEST(BrandStrategyPageTest, WithoutSectionsThePageHoldsItsRootTitleAndSubtitle) {
    DesignDocument document = emptyDocument();
    addStrategyPage(document, "intro", "Intro", 40, 1440, 1024, "#123456", "Hello", "World", {});

    EXPECT_EQ(pageIds(document), std::vector<std::string>{"intro"});
    EXPECT_EQ(document.nodesById.size(), 4u);
    EXPECT_EQ(childIds(document, "intro"), std::vector<std::string>{"intro-root"});
    EXPECT_EQ(childIds(document, "intro-root"), (std::vector<std::string>{"intro-title", "intro-subtitle"}));
    // The x of 40 and the fill belong to the page, while the root starts at 0, 0 inside it and is
    // white whatever the page colour. The subtitle width is the page width less 164: 1440 - 164 =
    // 1276.
    expectNodes(document,
                {
                    {"intro", NodeType::page, "Intro", std::nullopt, 40, 0, 1440, 1024, "#123456",
                     std::nullopt, 0, 0, std::nullopt, std::nullopt, std::nullopt, PositioningMode::inFlow},
                    {"intro-root", NodeType::frame, "Intro Root", "intro", 0, 0, 1440, 1024, "#FFFFFF",
                     std::nullopt, 0, 0, std::nullopt, std::nullopt, std::nullopt, PositioningMode::inFlow},
                    {"intro-title", NodeType::text, "Title", "intro-root", 80, 72, 640, 44, "#0F172A",
                     std::nullopt, 0, 0, 56, 850, "Hello"},
                    {"intro-subtitle", NodeType::text, "Subtitle", "intro-root", 82, 150, 1276, 44, "#475569",
                     std::nullopt, 0, 0, 24, 500, "World"},
                });
    EXPECT_NO_THROW(document.validateTreeIntegrity());
}

TEST(BrandStrategyPageTest, TheAudienceExampleNodeByNode) {
    DesignDocument document = emptyDocument();
    addStrategyPage(document, "audience", "Audience", 1520, 1440, 1024, "#F8FAFC", "Audience",
                    "Who the identity must resonate with.", {{"Primary audience", {"Designers who ship"}}});

    // The four nodes of a page without sections plus three for the one card: frame, label and
    // body.
    EXPECT_EQ(document.nodesById.size(), 7u);
    EXPECT_EQ(childIds(document, "audience-root"),
              (std::vector<std::string>{"audience-title", "audience-subtitle", "audience-section-1"}));
    EXPECT_EQ(childIds(document, "audience-section-1"),
              (std::vector<std::string>{"audience-section-1-title", "audience-section-1-body"}));
    // Positions are relative to the parent: the label's 28, 22 counts from the corner of the card,
    // which itself sits at 80, 240 in the root.
    expectNodes(
        document,
        {
            {"audience", NodeType::page, "Audience", std::nullopt, 1520, 0, 1440, 1024, "#F8FAFC",
             std::nullopt, 0, 0, std::nullopt, std::nullopt, std::nullopt, PositioningMode::inFlow},
            {"audience-root", NodeType::frame, "Audience Root", "audience", 0, 0, 1440, 1024, "#FFFFFF",
             std::nullopt, 0, 0, std::nullopt, std::nullopt, std::nullopt, PositioningMode::inFlow},
            {"audience-title", NodeType::text, "Title", "audience-root", 80, 72, 640, 44, "#0F172A",
             std::nullopt, 0, 0, 56, 850, "Audience"},
            {"audience-subtitle", NodeType::text, "Subtitle", "audience-root", 82, 150, 1276, 44, "#475569",
             std::nullopt, 0, 0, 24, 500, "Who the identity must resonate with."},
            {"audience-section-1", NodeType::frame, "Primary audience", "audience-root", 80, 240, 1280, 132,
             "#F8FAFC", "#E2E8F0", 1, 22, std::nullopt, std::nullopt, std::nullopt},
            {"audience-section-1-title", NodeType::text, "Primary audience Label", "audience-section-1", 28,
             22, 640, 44, "#0F172A", std::nullopt, 0, 0, 22, 800, "Primary audience"},
            {"audience-section-1-body", NodeType::text, "Primary audience Body", "audience-section-1", 28, 62,
             1220, 44, "#475569", std::nullopt, 0, 0, 18, 500, "Designers who ship"},
        });
}

TEST(BrandStrategyPageTest, WidthsFollowThePageWidthExceptTheTitle) {
    DesignDocument document = emptyDocument();
    addPage(document, "wide", 2000, {{"A", {"x"}}, {"B", {"y"}}});

    // The title keeps 640 at any page width, as do the card labels below. The others shrink or
    // grow with the page: at 2000 the subtitle is 2000 - 164 = 1836, a card 2000 - 160 = 1840 and
    // a body 2000 - 220 = 1780.
    EXPECT_EQ(document.find("wide-title")->authored.layout.fixedWidth(), 640);
    EXPECT_EQ(document.find("wide-subtitle")->authored.layout.fixedWidth(), 1836);
    for (const std::string card : {"wide-section-1", "wide-section-2"}) {
        EXPECT_EQ(document.find(card)->authored.layout.fixedWidth(), 1840) << card;
        EXPECT_EQ(document.find(card + "-body")->authored.layout.fixedWidth(), 1780) << card;
        EXPECT_EQ(document.find(card + "-title")->authored.layout.fixedWidth(), 640) << card;
    }
    // Cards start at 240 and follow each other every 168, which is the height of 132 plus a gap of
    // 36: 240 + 168 = 408.
    EXPECT_EQ(document.find("wide-section-2")->authored.layout.y, 408);
}

TEST(BrandStrategyPageTest, BodyEntriesShareOneLine) {
    struct Case {
        std::vector<std::string> body;
        std::string text;
    };
    // The separator is a bar with two spaces on each side, placed between entries only. Empty
    // entries are kept, so two of them still give one separator, and a bar inside an entry is left
    // as it is.
    const std::vector<Case> cases{
        {{}, ""},
        {{"only"}, "only"},
        {{"a", "b", "c"}, "a  |  b  |  c"},
        {{"", ""}, "  |  "},
        {{"x | y"}, "x | y"},
    };
    for (const Case& entry : cases) {
        // A fresh document for each case, because a second page with the id "p" would add nothing
        // and the first text would be compared again.
        DesignDocument document = emptyDocument();
        addPage(document, "p", 1440, {{"Card", entry.body}});
        EXPECT_EQ(textOf(document, "p-section-1-body"), entry.text);
    }
}

TEST(BrandStrategyPageTest, CardsStackWithoutRegardToThePageHeight) {
    std::vector<BrandTextSection> sections;
    for (int n = 1; n <= 10; ++n) {
        sections.push_back({"Card " + std::to_string(n), {"body"}});
    }
    DesignDocument document = emptyDocument();
    addPage(document, "long", 1440, sections);

    // Ten cards of three nodes each, on top of the page, root, title and subtitle. The root's
    // direct children are the title, the subtitle and the ten cards, hence 12 below.
    EXPECT_EQ(document.nodesById.size(), 4u + 30u);
    EXPECT_EQ(childIds(document, "long-root").size(), 12u);
    EXPECT_EQ(childIds(document, "long-root").back(), "long-section-10");
    // Fifth card: 240 + 4 * 168 = 912. The tenth is at 240 + 9 * 168 = 1752, well past the page
    // height of 1024, so cards are neither squeezed nor dropped to fit.
    EXPECT_EQ(document.find("long-section-5")->authored.layout.y, 912);
    expectNode(document, {"long-section-10", NodeType::frame, "Card 10", "long-root", 80, 1752, 1280, 132,
                          "#F8FAFC", "#E2E8F0", 1, 22, std::nullopt, std::nullopt, std::nullopt});
}

TEST(BrandStrategyPageTest, ASecondPageWithTheSameIdAddsNothing) {
    DesignDocument document = emptyDocument();
    addPage(document, "same", 1440, {{"A", {"x"}}});
    // A copy by value, so the later call cannot change it.
    const DesignDocument first = document;

    // All arguments but the id differ from the first call, so overwriting any part of the existing
    // page would show in the comparison.
    addStrategyPage(document, "same", "Other", 1520, 800, 600, "#000000", "T", "S", {{"B", {"y"}}});
    EXPECT_TRUE(document == first);
}

TEST(BrandStrategyPageTest, ARefusedNodeEndsThePageAndKeepsWhatWasAdded) {
    DesignDocument document = emptyDocument();
    // This page supplies "first-root", the parent for the node that takes the id.
    addPage(document, "first", 1440, {});
    // A node elsewhere already holds the id of the second page's second card.
    document.addNode(plainFrame("second-section-2"), "first-root");

    // The page, root, title, subtitle and the whole first card go in. The second card's id is
    // refused, and building stops there without throwing. The third card would have a free id but
    // is not tried.
    addPage(document, "second", 1440, {{"A", {"x"}}, {"B", {"y"}}, {"C", {"z"}}});
    EXPECT_EQ(pageIds(document), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(childIds(document, "second-root"),
              (std::vector<std::string>{"second-title", "second-subtitle", "second-section-1"}));
    EXPECT_EQ(childIds(document, "second-section-1"),
              (std::vector<std::string>{"second-section-1-title", "second-section-1-body"}));
    EXPECT_FALSE(document.contains("second-section-3"));
    // Stopping halfway must still leave every parent and child link consistent, so the partial
    // page is a valid tree.
    EXPECT_NO_THROW(document.validateTreeIntegrity());
}

} // namespace
} // namespace zentik
