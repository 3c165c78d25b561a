/*
 * Checks the generated app icon document: three icon variants followed by a page of small previews
 * and two pages of notes. The tests compare pages, node order, geometry, colours and texts with
 * literal values, so a change in the generator's output shows up here. Most build the complete
 * document, while two call the page builders directly to reach a flag combination and an id clash
 * that the complete document does not contain. Node ids are formed from the page id and a part
 * name, which is how the tests reach the same part on different variants.
 */
#include "DuzaziDurOred/Templates/AppIconDocument.hpp"

#include "DuzaziDurOred/Templates/GeneratedNodes.hpp"
#include "GeneratedDocumentSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::childIds;
using test_support::colorText;
using test_support::ExpectedNode;
using test_support::expectNode;
using test_support::expectNodes;
using test_support::pageIds;
using test_support::textOf;

using test_support::none;

std::string fillOf(const DesignDocument& document, const std::string& id) {
    const DesignNode* node = document.find(NodeID(id));
    // A missing node and a missing fill give different marker texts, so a failed comparison tells
    // which of the two happened, and a missing node is not dereferenced.
    return node != nullptr ? colorText(node->authored.style.fill).value_or("<no fill>") : "<no node>";
}

TEST(AppIconDocumentTest, SixPagesInOneRow) {
    const DesignDocument document = appIconDocument("Northwind", "northwind");

    struct Page {
        std::string id;
        std::string name;
        double x;
        double width;
        std::string background;
    };
    // Each x is the previous page's x plus its width and a gap. The gap is 120 after the 1024-wide
    // icon pages, as in 1144 + 1024 + 120 = 2288, and 80 after the 1440-wide pages, as in 3432 +
    // 1440 + 80 = 4952.
    const std::vector<Page> pages{
        {"app-icon", "App Icon", 0, 1024, "#F8FAFC"},
        {"dark-variant", "Dark Variant", 1144, 1024, "#07111F"},
        {"mono-variant", "Mono Variant", 2288, 1024, "#F8FAFC"},
        {"small-size-tests", "Small Size Tests", 3432, 1440, "#F8FAFC"},
        {"decision-notes", "Decision Notes", 4952, 1440, "#F8FAFC"},
        {"do-dont", "Do Dont", 6472, 1440, "#F8FAFC"},
    };
    std::vector<std::string> ids;
    for (const Page& page : pages) {
        ids.push_back(page.id);
        expectNode(document, {page.id, NodeType::page, page.name, none, page.x, 0, page.width, 1024,
                              page.background, none, 0, 0, none, none, none, PositioningMode::inFlow});
    }
    // Comparing the whole id list also fixes the page order and rules out additional pages, which
    // the node checks in the loop would miss.
    EXPECT_EQ(pageIds(document), ids);
    EXPECT_EQ(document.schemaVersion, "0.1");
    EXPECT_NO_THROW(document.validateTreeIntegrity());
}

TEST(AppIconDocumentTest, IconRootsAreRenamedAndRestyledWholeWithoutHeadline) {
    const DesignDocument document = appIconDocument("Northwind", "northwind");

    struct Root {
        std::string page;
        std::string name;
        std::string fill;
    };
    for (const Root& root :
         {Root{"app-icon", "Light Variant", "#FFFFFF"}, Root{"dark-variant", "Dark Variant", "#0F172A"},
          Root{"mono-variant", "Mono Variant", "#FFFFFF"}}) {
        SCOPED_TRACE(root.page);
        // The root keeps an id built from the page id even though its name is changed, so lookups
        // by id do not depend on the variant's name.
        const std::string rootId = root.page + "-root";
        expectNode(document, {rootId, NodeType::frame, root.name, root.page, 0, 0, 1024, 1024, root.fill,
                              none, 0, 0, none, none, none, PositioningMode::inFlow});
        // The whole style is compared with one built from the fill alone. Anything left over from
        // an earlier style, such as a border, would fail here even where the fill is right.
        EXPECT_TRUE(document.find(NodeID(rootId))->authored.style ==
                    filledStyle(Paint(ColorValue(root.fill))));
        EXPECT_EQ(childIds(document, root.page), std::vector<std::string>{rootId});
        EXPECT_EQ(childIds(document, rootId),
                  (std::vector<std::string>{root.page + "-background", root.page + "-core-mark",
                                            root.page + "-supporting-shape", root.page + "-color-system"}));
        // Icon pages carry no headline, so neither text may remain anywhere in the document, not
        // just among the root's children.
        EXPECT_FALSE(document.contains(NodeID(root.page + "-title")));
        EXPECT_FALSE(document.contains(NodeID(root.page + "-subtitle")));
        // The colour system group is created but stays empty on the three icon pages.
        EXPECT_TRUE(childIds(document, root.page + "-color-system").empty());
    }
    // The other three pages keep their headline, with the title as the root's first child.
    for (const char* page : {"small-size-tests", "decision-notes", "do-dont"}) {
        const std::string id(page);
        EXPECT_EQ(childIds(document, id + "-root").front(), id + "-title");
        EXPECT_TRUE(document.contains(NodeID(id + "-subtitle"))) << id;
    }
}

TEST(AppIconDocumentTest, TheLightIconPageNodeByNode) {
    const DesignDocument document = appIconDocument("Northwind", "northwind");
    const std::string root = "app-icon-root";
    // The four groups start at 0, 0 and cover the full 1024 square, so the shapes inside them can
    // be read in page coordinates. The plate is centred, since 124 + 776 + 124 = 1024, and so is
    // the core container, since 240 + 544 + 240 = 1024. The inner ellipse is off centre: it spans
    // 320 to 640 across, with its middle at 480 instead of 512.
    expectNodes(document,
                {
                    {"app-icon-background", NodeType::frame, "Background", root, 0, 0, 1024, 1024,
                     "#FFFFFF00", none, 0, 0, none, none, none},
                    {"app-icon-core-mark", NodeType::frame, "Core Mark", root, 0, 0, 1024, 1024, "#FFFFFF00",
                     none, 0, 0, none, none, none},
                    {"app-icon-supporting-shape", NodeType::frame, "Supporting Shape", root, 0, 0, 1024, 1024,
                     "#FFFFFF00", none, 0, 0, none, none, none},
                    {"app-icon-color-system", NodeType::frame, "Color System", root, 0, 0, 1024, 1024,
                     "#FFFFFF00", none, 0, 0, none, none, none},
                    {"app-icon-backplate", NodeType::rect, "Background Plate", "app-icon-background", 124,
                     124, 776, 776, "#FFFFFF", "#D8E6EF", 4, 210, none, none, none},
                    {"app-icon-core-container", NodeType::rect, "Core Container", "app-icon-core-mark", 240,
                     240, 544, 544, "#2563EB", none, 0, 160, none, none, none},
                    {"app-icon-core-inner", NodeType::ellipse, "Core Inner", "app-icon-core-mark", 320, 280,
                     320, 320, "#FFFFFF", none, 0, 0, none, none, none},
                    {"app-icon-accent-dot", NodeType::ellipse, "Accent Signal", "app-icon-supporting-shape",
                     620, 340, 92, 92, "#1E40AF", none, 0, 0, none, none, none},
                    {"app-icon-ground-bar", NodeType::rect, "Grounding Bar", "app-icon-supporting-shape", 320,
                     680, 384, 48, "#0F172A", none, 0, 24, none, none, none},
                });
    EXPECT_EQ(childIds(document, "app-icon-core-mark"),
              (std::vector<std::string>{"app-icon-core-container", "app-icon-core-inner"}));
    EXPECT_EQ(childIds(document, "app-icon-supporting-shape"),
              (std::vector<std::string>{"app-icon-accent-dot", "app-icon-ground-bar"}));
    // The count includes the page itself: one page, one root, four groups and five shapes make 11.
    // A stray node that the list above does not name would change it.
    EXPECT_EQ(test_support::subtreeSize(document, "app-icon"), 11u);
}

TEST(AppIconDocumentTest, ColoursFollowTheVariant) {
    const DesignDocument document = appIconDocument("Northwind", "northwind");
    struct Case {
        std::string part;
        std::string light;
        std::string dark;
        std::string mono;
    };
    // Mono matches light on the plate and the inner ellipse, and differs on the container, the
    // accent dot and the ground bar. Dark has its own value for each of the five parts.
    const std::vector<Case> cases{
        {"backplate", "#FFFFFF", "#111827", "#FFFFFF"},  {"core-container", "#2563EB", "#60A5FA", "#111827"},
        {"core-inner", "#FFFFFF", "#0F172A", "#FFFFFF"}, {"accent-dot", "#1E40AF", "#60A5FA", "#FFFFFF"},
        {"ground-bar", "#0F172A", "#1E3A5F", "#111827"},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(fillOf(document, "app-icon-" + entry.part), entry.light) << entry.part;
        EXPECT_EQ(fillOf(document, "dark-variant-" + entry.part), entry.dark) << entry.part;
        EXPECT_EQ(fillOf(document, "mono-variant-" + entry.part), entry.mono) << entry.part;
    }
    // The plate's border is the same for light and mono, so only the dark variant changes it.
    for (const auto& [page, stroke] : std::vector<std::pair<std::string, std::string>>{
             {"app-icon", "#D8E6EF"}, {"dark-variant", "#334155"}, {"mono-variant", "#D8E6EF"}}) {
        EXPECT_EQ(colorText(document.find(NodeID(page + "-backplate"))->authored.style.stroke), stroke);
    }
}

TEST(AppIconDocumentTest, BothFlagsCombineTheDarkAndMonoRules) {
    DesignDocument document = DesignDocument::empty("0.1");
    // The complete document has no page with both flags set, so the builder is called directly.
    // The colour passed in, #123456, turns up in none of the fills expected below, because the
    // mono rule replaces it.
    addIconPage(document, "both", "Both", 0, "Brand", "#123456", true, true);

    // The dark rule decides the root's name as well as the page, root, plate and inner ellipse
    // fills.
    EXPECT_EQ(document.find(NodeID("both-root"))->name, "Dark Variant");
    EXPECT_EQ(fillOf(document, "both-root"), "#0F172A");
    EXPECT_EQ(fillOf(document, "both"), "#07111F");
    EXPECT_EQ(fillOf(document, "both-backplate"), "#111827");
    EXPECT_EQ(fillOf(document, "both-core-container"), "#FFFFFF"); // the dark ink
    EXPECT_EQ(fillOf(document, "both-core-inner"), "#0F172A");
    EXPECT_EQ(fillOf(document, "both-accent-dot"), "#FFFFFF");
    // Mono alone paints the container and the ground bar #111827. With dark added, both turn to
    // #FFFFFF, so mono picks a single ink and dark picks which one.
    EXPECT_EQ(fillOf(document, "both-ground-bar"), "#FFFFFF");
}

TEST(AppIconDocumentTest, SmallSizePreviewsKeepTheWrittenArithmetic) {
    const DesignDocument document = appIconDocument("Northwind", "northwind");
    const std::string root = "small-size-tests-root";
    EXPECT_EQ(textOf(document, "small-size-tests-title"), "Small Size Tests");
    EXPECT_EQ(textOf(document, "small-size-tests-subtitle"),
              "Check if the icon remains recognizable below 64 px. Update these previews after improving the "
              "Core Mark in App Icon or Exploration.");
    EXPECT_EQ(childIds(document, root),
              (std::vector<std::string>{"small-size-tests-title", "small-size-tests-subtitle", "preview-128",
                                        "preview-64", "preview-32", "preview-16"}));

    // Previews stand 260 apart, 180 wide plus a gap of 80. An icon of size s sits at x = (180 - s)
    // / 2 and is centred on y = 72: size 128 gives 26 and 8, size 16 gives 82 and 64. The parts
    // scale with s, so at 128 the inner ellipse is 0.5 * 128 = 64 wide and offset by 0.16 * 128 =
    // 20.48, while the container's 39.68 and 4.96 are 0.31 * s. The long decimals are the double
    // sums 26 + 20.48 and 8 + 10.24; rounding them by hand would change the expected values.
    expectNodes(document,
                {
                    {"preview-128", NodeType::frame, "128 px Preview", root, 120, 300, 180, 220, "#FFFFFF",
                     "#E2E8F0", 1, 24, none, none, none},
                    {"preview-128-container", NodeType::rect, "Scaled Container", "preview-128", 26, 8, 128,
                     128, "#2563EB", none, 0, 39.68, none, none, none},
                    {"preview-128-inner", NodeType::ellipse, "Scaled Inner", "preview-128",
                     46.480000000000004, 18.240000000000002, 64, 64, "#FFFFFF", none, 0, 0, none, none, none},
                    {"preview-128-accent", NodeType::ellipse, "Scaled Accent", "preview-128", 26 + 75.52,
                     8 + 20.48, 23.04, 23.04, "#1E40AF", none, 0, 0, none, none, none},
                    {"preview-128-label", NodeType::text, "Preview Label", "preview-128", 52, 164, 640, 44,
                     "#475569", none, 0, 0, 18, 700, "128 px"},
                    {"preview-64", NodeType::frame, "64 px Preview", root, 380, 300, 180, 220, "#FFFFFF",
                     "#E2E8F0", 1, 24, none, none, none},
                    {"preview-32", NodeType::frame, "32 px Preview", root, 640, 300, 180, 220, "#FFFFFF",
                     "#E2E8F0", 1, 24, none, none, none},
                    {"preview-16", NodeType::frame, "16 px Preview", root, 900, 300, 180, 220, "#FFFFFF",
                     "#E2E8F0", 1, 24, none, none, none},
                    {"preview-16-container", NodeType::rect, "Scaled Container", "preview-16", 82, 64, 16, 16,
                     "#2563EB", none, 0, 4.96, none, none, none},
                    {"preview-16-label", NodeType::text, "Preview Label", "preview-16", 52, 164, 640, 44,
                     "#475569", none, 0, 0, 18, 700, "16 px"},
                });
    // The 32 px preview is checked only for its parts and their order; its scaled geometry follows
    // the same rule as the sizes above.
    EXPECT_EQ(childIds(document, "preview-32"),
              (std::vector<std::string>{"preview-32-container", "preview-32-inner", "preview-32-accent",
                                        "preview-32-label"}));
}

TEST(AppIconDocumentTest, NotePagesCarryTheirCards) {
    const DesignDocument document = appIconDocument("Northwind", "northwind");
    // Cards are numbered from 1, each with a title and a body node. A card with several points has
    // them joined into one text by a bar with two spaces on either side.
    const std::vector<std::pair<std::string, std::string>> texts{
        {"decision-notes-title", "Decision Notes"},
        {"decision-notes-subtitle", "Explain why the selected icon belongs to Northwind."},
        {"decision-notes-section-1-title", "Concept"},
        {"decision-notes-section-1-body", "Primary metaphor: to be confirmed after brand brief review."},
        {"decision-notes-section-2-body",
         "The symbol must remain recognizable at 32 px before final approval."},
        {"decision-notes-section-3-title", "Risks"},
        {"decision-notes-section-3-body",
         "Avoid generic AI icon tropes and unexplained monogram dependence."},
        {"do-dont-title", "Do / Don't"},
        {"do-dont-subtitle", "Usage guardrails for the icon system."},
        {"do-dont-section-1-body",
         "Use the approved silhouette.  |  Preserve clear space.  |  Test on light and dark backgrounds."},
        {"do-dont-section-2-title", "Don't"},
        {"do-dont-section-2-body",
         "Do not add target rings, random handles, or generic glass effects.  |  Do "
         "not crop the core mark.  |  Do not use unapproved colors."},
    };
    for (const auto& [id, text] : texts) {
        EXPECT_EQ(textOf(document, id), text) << id;
    }
    // Looking for the next number shows where the cards end: three on the decision notes and two
    // on the usage page.
    EXPECT_FALSE(document.contains(NodeID("decision-notes-section-4")));
    EXPECT_FALSE(document.contains(NodeID("do-dont-section-3")));
}

TEST(AppIconDocumentTest, TheBrandNameShowsOnlyInTheDecisionNotesSubtitle) {
    const DesignDocument northwind = appIconDocument("Northwind", "northwind");
    // Both the brand name and the slug differ from the first document, so one comparison at the
    // end covers both.
    DesignDocument acme = appIconDocument("Acme", "other-slug");
    EXPECT_FALSE(acme == northwind);

    // This is a copy of the node, so the text edit reaches the document only through
    // insertOrAssign below.
    DesignNode subtitle = *acme.find(NodeID("decision-notes-subtitle"));
    EXPECT_EQ(subtitle.authored.text, "Explain why the selected icon belongs to Acme.");
    subtitle.authored.text = "Explain why the selected icon belongs to Northwind.";
    acme.nodesById.insertOrAssign(NodeID("decision-notes-subtitle"), subtitle);
    // After the one text is put back the documents are equal, so the brand name appears nowhere
    // else and the slug leaves no trace.
    EXPECT_TRUE(acme == northwind);
}

TEST(AppIconDocumentTest, ARefusedNodeEndsTheIconPageAndTheNextPageIsStillBuilt) {
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode page;
    page.id = NodeID("elsewhere");
    page.type = NodeType::page;
    document.addPage(page);
    DesignNode taken;
    // The id is taken on another page, which is enough for a clash because node ids are unique
    // across the document and not per page.
    taken.id = NodeID("p-supporting-shape");
    taken.type = NodeType::frame;
    document.addNode(taken, "elsewhere");

    addIconPage(document, "p", "P", 0, "Brand", "#2563EB", false, false);
    addSmallSizePage(document, "Brand", 1144);

    // Groups are added in order, so the refusal of the third one leaves the first two in place,
    // with nothing rolled back.
    EXPECT_EQ(childIds(document, "p-root"), (std::vector<std::string>{"p-background", "p-core-mark"}));
    // The plate's parent group exists, but the shapes come after all the groups, so the builder
    // has stopped before reaching it.
    EXPECT_FALSE(document.contains(NodeID("p-backplate")));
    // The last label of the next page is present, so the refusal ended only the page it occurred
    // on.
    EXPECT_TRUE(document.contains(NodeID("preview-16-label")));
    EXPECT_NO_THROW(document.validateTreeIntegrity());
}

} // namespace
} // namespace zentik
