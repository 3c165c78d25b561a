/*
 * Checks how the raw text and choices of an export draft become export options, names and a
 * target. A draft keeps its numbers as typed text, and exportOptions() reads the fields at the
 * time of the call, so the tests change a field and ask the same draft again. Free functions
 * beside it build the slug, the selection label and the success text. exportTarget decides from
 * the scope choice, the selected ids and the active page what is exported and under which name,
 * and the fixture at the end gives it a document with a single page.
 */
#include "DesignUI/Shell/EditorExportDraft.hpp"

#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::makeNode;
using test_support::makePage;

TEST(EditorExportDraftTests, AFreshDraftHasThePartsDefaultsAndANewId) {
    const EditorExportDraft draft = EditorExportDraft::fresh(ZentikExportFormat::svg);
    EXPECT_EQ(draft.format, ZentikExportFormat::svg);
    EXPECT_EQ(draft.scopeChoice, EditorExportDraft::ScopeChoice::page);
    EXPECT_EQ(draft.scaleText, "1");
    EXPECT_EQ(draft.widthText, "");
    EXPECT_EQ(draft.heightText, "");
    EXPECT_EQ(draft.backgroundChoice, EditorExportDraft::BackgroundChoice::document);
    EXPECT_FALSE(draft.embedImages);
    EXPECT_FALSE(draft.id.empty());
    // Two drafts with the same format must still differ in id, so the id cannot be derived from
    // the other fields.
    EXPECT_NE(EditorExportDraft::fresh(ZentikExportFormat::svg).id, draft.id);
}

struct ScaleCase {
    std::string text;
    double scale;
};

TEST(EditorExportDraftTests, TheScaleFallsBackToOneAndIsFlooredAtAHundredth) {
    // Text that is not a number as a whole gives 1, and a space on either side is enough for that.
    // Text that parses is raised to at least 0.01, so "0" and "-3" meet at the same value.
    // Exponents, hex floats and "inf" count as numbers: "0x1p3" is 1 times 2 to the power 3, which
    // is 8.
    const std::vector<ScaleCase> cases{{"abc", 1},   {"", 1},          {" 2", 1},    {"2 ", 1},
                                       {"0", 0.01},  {"-3", 0.01},     {"1e2", 100}, {"0x1p3", 8},
                                       {"2.5", 2.5}, {"inf", INFINITY}};
    for (const ScaleCase& scaleCase : cases) {
        EditorExportDraft draft = EditorExportDraft::fresh(ZentikExportFormat::png);
        draft.scaleText = scaleCase.text;
        EXPECT_EQ(draft.exportOptions().scale, scaleCase.scale) << scaleCase.text;
    }
}

TEST(EditorExportDraftTests, ANotANumberScalePassesUnfloored) {
    EditorExportDraft draft = EditorExportDraft::fresh(ZentikExportFormat::png);
    draft.scaleText = "nan";
    // NaN is unequal to everything, itself included, so an equality check could never pass here.
    EXPECT_TRUE(std::isnan(draft.exportOptions().scale));
}

TEST(EditorExportDraftTests, WidthAndHeightAreNumbersOrNoneWithoutClamping) {
    EditorExportDraft draft = EditorExportDraft::fresh(ZentikExportFormat::png);
    draft.widthText = "-4";
    draft.heightText = "x";
    // Unlike the scale, a size has no floor and no default: -4 stays -4, while "x" and the " 10"
    // below, with its leading space, give no value at all.
    EXPECT_EQ(draft.exportOptions().width, std::optional<double>(-4));
    EXPECT_EQ(draft.exportOptions().height, std::nullopt);
    draft.widthText = " 10";
    draft.heightText = "1e9";
    EXPECT_EQ(draft.exportOptions().width, std::nullopt);
    EXPECT_EQ(draft.exportOptions().height, std::optional<double>(1e9));
}

TEST(EditorExportDraftTests, OptionsCarryFormatEmbeddingAndBackground) {
    EditorExportDraft draft = EditorExportDraft::fresh(ZentikExportFormat::svg);
    draft.embedImages = true;
    // All rows run on one draft, so the format and the embedding flag have to survive each change
    // of background.
    const std::vector<std::pair<EditorExportDraft::BackgroundChoice, ZentikExportBackground>> backgrounds{
        {EditorExportDraft::BackgroundChoice::document, ZentikExportBackground::document()},
        {EditorExportDraft::BackgroundChoice::transparent, ZentikExportBackground::transparent()},
        {EditorExportDraft::BackgroundChoice::white, ZentikExportBackground::color(ColorValue("#FFFFFF"))},
        {EditorExportDraft::BackgroundChoice::black, ZentikExportBackground::color(ColorValue("#000000"))},
    };
    for (const auto& [choice, background] : backgrounds) {
        draft.backgroundChoice = choice;
        const ZentikExportOptions options = draft.exportOptions();
        EXPECT_EQ(options.background, background);
        EXPECT_EQ(options.format, ZentikExportFormat::svg);
        EXPECT_TRUE(options.embedImages);
    }
}

TEST(EditorExportDraftTests, SlugKeepsLettersMarksAndDigitsWithoutCollapsing) {
    // Each character that is not kept turns into one hyphen, so the space, slash and space in
    // "Hero Card / Final" give three in a row. Hyphens at the ends are trimmed, which leaves "///"
    // empty and brings in "export". The underscore is kept, and so is a letter outside ASCII.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Hero Card / Final", "hero-card---final"},
        {"Café", "café"},
        {"///", "export"},
        {"", "export"},
        {"-Top_Bar 2-", "top_bar-2"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(exportSlug(text), expected) << text;
    }
}

TEST(EditorExportDraftTests, SelectionLabelCountsLayers) {
    // Zero leaves out the number, and one takes the singular.
    EXPECT_EQ(exportSelectionLabel(0), "Selection");
    EXPECT_EQ(exportSelectionLabel(1), "1 selected layer");
    EXPECT_EQ(exportSelectionLabel(3), "3 selected layers");
}

TEST(EditorExportDraftTests, SuccessTextCountsWarnings) {
    EXPECT_EQ(exportSuccessText("hero.png", 0), "Exported hero.png.");
    EXPECT_EQ(exportSuccessText("x.svg", 1), "Exported x.svg (1 warning).");
    EXPECT_EQ(exportSuccessText("x.svg", 2), "Exported x.svg (2 warnings).");
}

// The only page is also the first one, so the tests can tell a fallback to it from an id passed
// through. Each test gets its own fixture and document.
class ExportTargetTests : public testing::Test {
  protected:
    ExportTargetTests() {
        addRootPage(document, makePage("page-1"));
        attach(document, "page-1", makeNode("hero", NodeType::card, "Hero Card / Final"));
        attach(document, "page-1", makeNode("logo", NodeType::rect, "Logo"));
    }

    // Declared below the constructor, yet initialized before its body runs, so the body can
    // already add the page and nodes.
    DesignDocument document = DesignDocument::empty("0.1");
};

TEST_F(ExportTargetTests, OneSelectedLayerIsANodeScopeUnderItsName) {
    // The name is the node's own, not yet turned into a slug.
    EXPECT_EQ(exportTarget(EditorExportDraft::ScopeChoice::selection, document, {"hero"}, "page-1"),
              (EditorExportTarget{ZentikExportScope::node("hero"), "Hero Card / Final"}));
}

TEST_F(ExportTargetTests, ASelectedIdWithoutNodeIsNamedByTheId) {
    // A failed lookup changes only where the name comes from; the scope still carries the id.
    EXPECT_EQ(exportTarget(EditorExportDraft::ScopeChoice::selection, document, {"gone"}, "page-1"),
              (EditorExportTarget{ZentikExportScope::node("gone"), "gone"}));
}

TEST_F(ExportTargetTests, SeveralSelectedLayersKeepSelectionOrder) {
    // The ids are given against the order in which the fixture attached the nodes, so a result in
    // document order would fail.
    EXPECT_EQ(exportTarget(EditorExportDraft::ScopeChoice::selection, document, {"logo", "hero"}, "page-1"),
              (EditorExportTarget{ZentikExportScope::nodes({"logo", "hero"}), "selection"}));
}

TEST_F(ExportTargetTests, PageScopeOrAnEmptySelectionExportsTheActiveOrFirstPage) {
    const EditorExportTarget page{ZentikExportScope::page("page-1"), "page-1"};
    EXPECT_EQ(exportTarget(EditorExportDraft::ScopeChoice::page, document, {"hero"}, "page-1"), page);
    // An empty selection falls through to the page scope, and without an active page the
    // document's first page is taken.
    EXPECT_EQ(exportTarget(EditorExportDraft::ScopeChoice::selection, document, {}, std::nullopt), page);
    // An active page id is used as given, even when the document has no such page; the first page
    // stands in only for nullopt.
    EXPECT_EQ(exportTarget(EditorExportDraft::ScopeChoice::page, document, {}, NodeID("missing")),
              (EditorExportTarget{ZentikExportScope::page("missing"), "missing"}));
}

TEST_F(ExportTargetTests, NoPageLeavesNothingToExport) {
    EXPECT_EQ(
        exportTarget(EditorExportDraft::ScopeChoice::page, DesignDocument::empty("0.1"), {}, std::nullopt),
        std::nullopt);
}

} // namespace
} // namespace zentik
