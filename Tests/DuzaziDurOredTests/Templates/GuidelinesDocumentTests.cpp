/*
 * Checks the document that guidelinesDocument builds from a brand name: its pages, their order and
 * their exact texts. One test walks a table of expected pages and derives node ids, child order
 * and the total node count from it, so a new page or card needs just a new table row. The other
 * test varies the two arguments to show which of them reaches the text. Each builds its own
 * document and reads it through the test_support helpers, so the tests share no state.
 */
#include "DuzaziDurOred/Templates/GuidelinesDocument.hpp"

#include "GeneratedDocumentSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::childIds;
using test_support::expectNode;
using test_support::pageIds;
using test_support::textOf;

using test_support::none;

TEST(GuidelinesDocumentTest, SixBrandBookPagesInTableOrder) {
    const DesignDocument document = guidelinesDocument("Northwind", "northwind");

    struct Page {
        std::string id;
        std::string name;
        std::vector<std::pair<std::string, std::string>> cards; // label, body
    };
    const std::vector<Page> pages{
        {"brand-guidelines",
         "Brand Guidelines",
         {{"Purpose", "A compact identity system for presenting and iterating Northwind."}}},
        {"logo-mark",
         "Logo And Mark",
         {{"Primary mark", "Use the selected route as the editable source. Keep a mono fallback."}}},
        {"clear-space",
         "Clear Space And Minimum Size",
         {{"Clear space", "Use at least one core-shape unit around the mark."},
          {"Minimum size", "Do not use below 16 px without simplification."}}},
        {"color-system",
         "Color Palette",
         {{"Palette", "Primary accent, dark ink, neutral surface, and accessible contrast pairings."}}},
        {"applications",
         "Example Applications",
         {{"Examples", "App tile  |  Landing hero  |  Social avatar  |  Small nav icon"}}},
        {"incorrect-usage",
         "Incorrect Usage",
         {{"Avoid", "Changing proportions  |  Adding arbitrary effects  |  Using unapproved backgrounds  |  "
                    "Replacing the concept with decoration"}}},
    };

    std::vector<std::string> ids;
    std::size_t nodes = 0;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const Page& page = pages[k];
        SCOPED_TRACE(page.id);
        ids.push_back(page.id);
        // Pages stand in one row, 1520 apart. At a width of 1440 that leaves a gap of 80, and the
        // third page (k = 2) starts at x = 3040.
        expectNode(document, {page.id, NodeType::page, page.name, none, 1520.0 * static_cast<double>(k), 0,
                              1440, 1024, "#F8FAFC", none, 0, 0, none, none, none, PositioningMode::inFlow});
        EXPECT_EQ(document.find(NodeID(page.id + "-root"))->name, page.name + " Root");
        EXPECT_EQ(textOf(document, page.id + "-title"), page.name);
        EXPECT_EQ(textOf(document, page.id + "-subtitle"), "Mini brand book page for Northwind.");

        // The title and subtitle come before the cards. Card ids count from 1 while the table
        // counts from 0, hence the n - 1 below.
        std::vector<std::string> rootChildren{page.id + "-title", page.id + "-subtitle"};
        for (std::size_t n = 1; n <= page.cards.size(); ++n) {
            const std::string card = page.id + "-section-" + std::to_string(n);
            rootChildren.push_back(card);
            EXPECT_EQ(textOf(document, card + "-title"), page.cards[n - 1].first);
            EXPECT_EQ(textOf(document, card + "-body"), page.cards[n - 1].second);
        }
        EXPECT_EQ(childIds(document, page.id + "-root"), rootChildren);
        // Four nodes are the page, its root, title and subtitle; three more per card are the card,
        // its title and its body. Six pages with seven cards give 24 + 21 = 45.
        nodes += 4 + 3 * page.cards.size();
    }
    EXPECT_EQ(pageIds(document), ids);
    // The total catches extra nodes that the checks by id would not notice.
    EXPECT_EQ(document.nodesById.size(), nodes);
    EXPECT_EQ(document.schemaVersion, "0.1");
    EXPECT_NO_THROW(document.validateTreeIntegrity());
}

TEST(GuidelinesDocumentTest, TheBrandNameGoesIntoTheSubtitlesAndThePurpose) {
    const DesignDocument document = guidelinesDocument("Caf\xC3\xA9 Nord", "ignored");
    // The two bytes C3 A9 are one UTF-8 letter and must arrive unchanged in the text.
    EXPECT_EQ(textOf(document, "incorrect-usage-subtitle"), "Mini brand book page for Caf\xC3\xA9 Nord.");
    EXPECT_EQ(textOf(document, "brand-guidelines-section-1-body"),
              "A compact identity system for presenting and iterating Caf\xC3\xA9 Nord.");
    // Documents that differ in the second argument alone compare equal, so it leaves no trace in
    // the content.
    EXPECT_TRUE(guidelinesDocument("Northwind", "a") == guidelinesDocument("Northwind", "b"));
}

} // namespace
} // namespace zentik
