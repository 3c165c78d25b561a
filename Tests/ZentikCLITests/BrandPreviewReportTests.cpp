/*
 * Checks the report made for an icon page: the groups it finds, its child count, its variant flags
 * and the warnings that follow from them. The report tests build on one well-formed icon document
 * that gives no warnings; to try a rule they change that document first and compare the report, or
 * one part of it, with the expected value. The last tests cover the walk over a node's subtree,
 * which has to cope with child lists that name missing nodes or name one node twice.
 */
#include "BrandIconDocuments.hpp"

#include "ZentikCLI/BrandPreviewReport.hpp"
#include "ZentikCLI/Payloads.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace cli_test;

BrandPreviewReport reportOf(const DesignDocument& document, std::vector<std::string> exportWarnings = {}) {
    return brandPreviewReport("/w/acme-app-icon.zentik", document, NodeID("icon"), {},
                              std::move(exportWarnings));
}

void removeNode(DesignDocument& document, const std::string& id) {
    document.removeNode(NodeID(id));
}

// Leaves the icon page alone in the document.
void removePages(DesignDocument& document) {
    document.pages = {NodeID("icon")};
    document.nodesById.erase(NodeID("dark"));
    document.nodesById.erase(NodeID("mono"));
}

// The ids combine parent, type number and index, so shapes of two types under one parent stay
// distinct, while a second call with the same parent and type would repeat ids. At 40 by 40 the
// shapes are too small to satisfy the size check and only change the counts.
void addShapes(DesignDocument& document, const std::string& parent, NodeType type, int count) {
    for (int index = 0; index < count; ++index) {
        fixtures::attach(
            document, NodeID(parent),
            sizedShape(parent + "-" + std::to_string(static_cast<int>(type)) + "-" + std::to_string(index),
                       type, "Shape", 40, 40));
    }
}

// The core mark's shapes replaced by one.
void onlyCoreShape(DesignDocument& document, DesignNode shape) {
    // The marks go first because they are what satisfies the size check in the well-formed
    // document; left in place, they would hide the size of the given shape.
    for (const char* id : {"mark-a", "mark-b", "mark-c"}) {
        removeNode(document, id);
    }
    fixtures::attach(document, NodeID("core"), std::move(shape));
}

DesignNode textNode(std::optional<double> fontSize) {
    DesignNode text = fixtures::makeNode("letter", NodeType::text, "Letter");
    text.authored.text = "A";
    text.authored.style.fontSize = fontSize;
    return text;
}

TEST(BrandPreviewReportTest, AWellFormedPageHasItsGroupsSortedAndNoWarnings) {
    const BrandPreviewReport report = reportOf(wellFormedIconDocument());

    BrandPreviewReport expected;
    expected.document = "/w/acme-app-icon.zentik";
    expected.page = {"icon", "App Icon"};
    expected.containsText = false;
    // Zero although the page has three children: what is counted lies inside the root frame, bg,
    // which starts out empty.
    expected.rootDirectChildCount = 0;
    expected.semanticGroups = {"Background", "Core Mark", "Small Size Tests"};
    expected.hasDarkVariant = true;
    expected.hasMonoVariant = true;
    expected.hasSmallSizeTests = true;
    EXPECT_EQ(report, expected);
}

TEST(BrandPreviewReportTest, FindingsFollowTheExportWarningsInTheirFixedOrder) {
    struct Row {
        std::string label;
        std::function<void(DesignDocument&)> change;
        std::vector<std::string> warnings;
    };
    // In the size rows a rect is judged by its longer side, so 300 x 400 passes and 300 x 379 does
    // not, while an ellipse of 200 x 600 warns in spite of its height.
    const std::vector<Row> rows = {
        {"root frame with 10 children",
         [](DesignDocument& d) { addShapes(d, "bg", NodeType::path, 10); },
         {}},
        {"root frame with 11 children",
         [](DesignDocument& d) { addShapes(d, "bg", NodeType::path, 11); },
         {rootFrameWarning(11)}},
        {"core mark with 6 primitives",
         [](DesignDocument& d) { addShapes(d, "core", NodeType::rect, 3); },
         {}},
        {"core mark with 7 primitives",
         [](DesignDocument& d) { addShapes(d, "core", NodeType::rect, 4); },
         {primitivesWarning(7)}},
        {"paths are no primitives, texts are",
         [](DesignDocument& d) {
             // The three marks already there count as primitives, the four paths do not and the
             // four texts do: 3 + 4 = 7. The texts also bring the monogram warning, which comes
             // first.
             addShapes(d, "core", NodeType::path, 4);
             addShapes(d, "core", NodeType::text, 4);
         },
         {monogramWarning, primitivesWarning(7)}},
        {"only shape an ellipse 200 wide",
         [](DesignDocument& d) { onlyCoreShape(d, sizedShape("disc", NodeType::ellipse, "Disc", 200, 600)); },
         {tooSmallWarning}},
        {"a rect 300 x 400",
         [](DesignDocument& d) { onlyCoreShape(d, sizedShape("slab", NodeType::rect, "Slab", 300, 400)); },
         {}},
        {"a rect 300 x 379",
         [](DesignDocument& d) { onlyCoreShape(d, sizedShape("slab", NodeType::rect, "Slab", 300, 379)); },
         {tooSmallWarning}},
        {"a rect 300 wide with fill height",
         [](DesignDocument& d) {
             DesignNode slab = sizedShape("slab", NodeType::rect, "Slab", 300, 400);
             // A fill height gives no number to measure, so only the width of 300 counts, and that
             // is too small.
             slab.authored.layout.height = Dimension::fill();
             onlyCoreShape(d, slab);
         },
         {tooSmallWarning}},
        {"a large shape need not be in the core mark",
         [](DesignDocument& d) {
             onlyCoreShape(d, sizedShape("disc", NodeType::ellipse, "Disc", 100, 100));
             // The disc alone would warn. The plate is 380 wide, one more than the 379 that fails
             // above, and clears the warning from outside the core mark.
             fixtures::attach(d, NodeID("bg"), sizedShape("plate", NodeType::rect, "Plate", 380, 100));
         },
         {}},
        {"text at font 90",
         [](DesignDocument& d) { fixtures::attach(d, NodeID("bg"), textNode(90)); },
         {monogramWarning}},
        {"text at font 90.5",
         [](DesignDocument& d) { fixtures::attach(d, NodeID("bg"), textNode(90.5)); },
         {monogramWarning, largeTextWarning}},
        {"text without a font size",
         [](DesignDocument& d) { fixtures::attach(d, NodeID("bg"), textNode(std::nullopt)); },
         {monogramWarning}},
        {"no small-size row", [](DesignDocument& d) { removeNode(d, "small"); }, {noSmallSizeWarning}},
        {"a node Icon 16px on another page",
         [](DesignDocument& d) {
             // Small-size tests are looked for beyond the icon page, so a fitting name under mono
             // makes up for the removed row.
             removeNode(d, "small");
             fixtures::attach(d, NodeID("mono"), fixtures::makeNode("tiny", NodeType::rect, "Icon 16px"));
         },
         {}},
        {"no Dark and Mono pages", [](DesignDocument& d) { removePages(d); }, {noDarkWarning, noMonoWarning}},
        {"variants named in lower case deep in the icon",
         [](DesignDocument& d) {
             removePages(d);
             // One node stands in for both pages: the search ignores case and matches inside
             // words, finding dark in DARKEST and mono in monochrome.
             fixtures::attach(d, NodeID("bg"), fixtures::makeNode("v", NodeType::path, "DARKEST monochrome"));
         },
         {}},
        {"no semantic names",
         [](DesignDocument& d) {
             for (const char* id : {"bg", "core", "small"}) {
                 d.nodesById.update(NodeID(id), [](DesignNode& node) { node.name = "Layer"; });
             }
             // Renaming small also took away the small-size row. This one keeps that warning from
             // appearing, yet adds no group, since groups are read from the icon page alone.
             fixtures::attach(d, NodeID("mono"), fixtures::makeNode("row", NodeType::row, "Small size"));
         },
         {noGroupsWarning}},
    };
    for (const Row& row : rows) {
        DesignDocument document = wellFormedIconDocument();
        row.change(document);
        std::vector<std::string> expected = {"export warning"};
        expected.insert(expected.end(), row.warnings.begin(), row.warnings.end());
        EXPECT_EQ(reportOf(document, {"export warning"}).warnings, expected) << row.label;
    }
}

// Byte order puts capitals before small letters, so "background" comes after "Small Size Tests".
// Glyph is left out because a rect is no container, and Supporting because it sits on the dark
// page.
TEST(BrandPreviewReportTest, SemanticGroupsAreBytewiseSortedWithDuplicatesAndOnlyContainersOfTheIconCount) {
    DesignDocument document = wellFormedIconDocument();
    fixtures::attach(document, NodeID("bg"), fixtures::makeNode("g1", NodeType::column, "background"));
    fixtures::attach(document, NodeID("bg"), fixtures::makeNode("g2", NodeType::frame, "Background"));
    fixtures::attach(document, NodeID("bg"), fixtures::makeNode("g3", NodeType::group, "Do/Dont Grid"));
    fixtures::attach(document, NodeID("bg"), fixtures::makeNode("g4", NodeType::rect, "Glyph"));
    fixtures::attach(document, NodeID("dark"), fixtures::makeNode("g5", NodeType::frame, "Supporting"));

    EXPECT_EQ(reportOf(document).semanticGroups,
              (std::vector<std::string>{"Background", "Background", "Core Mark", "Do/Dont Grid",
                                        "Small Size Tests", "background"}));
}

TEST(BrandPreviewReportTest, WithoutARootFrameThePageChildrenAreCountedAndAMissingPageNamesItselfByItsId) {
    DesignDocument document = wellFormedIconDocument();
    // With a missing node as its first child the page has no root frame to look into, so its own
    // list is counted, ghost included: 1 + 3 = 4.
    document.nodesById.update(NodeID("icon"), [](DesignNode& page) {
        page.children.insert(page.children.begin(), NodeID("ghost"));
    });
    EXPECT_EQ(reportOf(document).rootDirectChildCount, 4);

    // An unknown page id is no error: the id doubles as the name, and the exports are passed
    // through unchanged.
    const BrandPreviewReport missing =
        brandPreviewReport("/w/a.zentik", wellFormedIconDocument(), NodeID("nowhere"), {"/o/1024.png"}, {});
    EXPECT_EQ(missing.page, (PagePayload{"nowhere", "nowhere"}));
    EXPECT_EQ(missing.exports, std::vector<std::string>{"/o/1024.png"});
    EXPECT_EQ(missing.rootDirectChildCount, 0);
    EXPECT_TRUE(missing.semanticGroups.empty());
}

TEST(BrandPreviewReportTest, JSONHasTheTenKeysSortedWithSlashesEscaped) {
    BrandPreviewReport report = reportOf(wellFormedIconDocument(), {"w"});
    report.exports = {"/o/1024.png"};
    EXPECT_EQ(encodeJSON(toJSON(report)), R"({
  "containsText": false,
  "document": "\/w\/acme-app-icon.zentik",
  "exports": [
    "\/o\/1024.png"
  ],
  "hasDarkVariant": true,
  "hasMonoVariant": true,
  "hasSmallSizeTests": true,
  "page": {
    "id": "icon",
    "name": "App Icon"
  },
  "rootDirectChildCount": 0,
  "semanticGroups": [
    "Background",
    "Core Mark",
    "Small Size Tests"
  ],
  "warnings": [
    "w"
  ]
})");
}

TEST(CollectSubtreeIdsTest, WalksInPreorderSkippingMissingChildrenAndNodesSeenBefore) {
    DesignDocument document = wellFormedIconDocument();
    document.nodesById.update(NodeID("core"), [](DesignNode& core) {
        // The list becomes mark-a, ghost, mark-b, mark-c, mark-a: an id without a node near the
        // front and a repeat at the end.
        core.children.insert(core.children.begin() + 1, NodeID("ghost"));
        core.children.push_back(NodeID("mark-a"));
    });
    auto texts = [](const std::vector<NodeID>& ids) {
        std::vector<std::string> result;
        for (const NodeID& id : ids) {
            result.push_back(id.rawValue());
        }
        return result;
    };

    EXPECT_EQ(texts(collectSubtreeIds(NodeID("icon"), document)),
              (std::vector<std::string>{"icon", "bg", "core", "mark-a", "mark-b", "mark-c", "small"}));
    EXPECT_EQ(texts(collectSubtreeIds(NodeID("core"), document)),
              (std::vector<std::string>{"core", "mark-a", "mark-b", "mark-c"}));
    EXPECT_TRUE(collectSubtreeIds(NodeID("ghost"), document).empty());
}

TEST(CollectSubtreeIdsTest, AChildListedTwiceAtEveryLevelIsWalkedOnce) {
    // Walked naively, 40 levels of doubled children would visit 2^40 nodes.
    const DesignDocument document = fixtures::duplicatedChildren(40);
    const std::vector<NodeID> ids = collectSubtreeIds(document.pages.front(), document);
    // A node reported twice would make the list longer than the node map, and a skipped one would
    // make it shorter.
    EXPECT_EQ(ids.size(), document.nodesById.size());
}

} // namespace
} // namespace zentik::cli
