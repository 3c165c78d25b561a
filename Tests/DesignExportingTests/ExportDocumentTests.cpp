/*
 * Exports a small hand-placed document through ZentikExporter and checks the sizes, text, pixels,
 * warnings and errors that come back. The fixture keeps a document and a layout side by side;
 * tests change one or both and then call exported, which errorOf and svgText wrap. Together the
 * tests pin the order in which a request fails: scale, then target, then the document's integrity,
 * then the requested size. A few go below the exporter, to resolvedExportTarget, exportSubtree and
 * selectExportScope, to see one step by itself.
 */
#include "DesignExporting/ExportScope.hpp"
#include "DesignExporting/ExportTargets.hpp"
#include "DesignExporting/ZentikExporter.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "ExportTesting.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "PNGTesting.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::exportErrorOf;

using test_support::infinity;

// Shared because several tests compare the whole warning list; path and svg nodes get the same
// sentence with their own type in it.
const std::string iconWarning =
    "node 'logo' has type icon, which has no persisted vector geometry to export yet.";

// A page at x 1200 holding a card (with an icon "logo" and a text) and a rect, each with a hand-made layout.
class ExportDocument : public testing::Test {
  protected:
    // Frames share one coordinate space and are not relative to the parent: the card at x 1210
    // lies 10 inside the page at x 1200. The page starts at 1200 rather than 0 so that an export
    // that forgets to shift its area to the origin shows up.
    void SetUp() override {
        document_ = DesignDocument::empty("0.1");
        DesignNode page = test_support::makePage("page", 400, 300);
        page.authored.style.fill = Paint("#EEEEEE");
        test_support::addRootPage(document_, page);
        place("page", {1200, 0, 400, 300});
        DesignNode card = test_support::makeNode("card", NodeType::frame, "Card Name");
        card.authored.style.fill = Paint("#FF0000");
        add("page", card, {1210, 10, 100, 50});
        add("card", test_support::makeNode("logo", NodeType::icon), {1220, 20, 10, 10});
        DesignNode label = test_support::makeNode("label", NodeType::text);
        label.authored.text = "Hi";
        add("card", label, {1220, 40, 50, 10});
        add("page", test_support::makeNode("other", NodeType::rect), {1300, 100, 30, 30});
    }

    // Replaces an existing entry as well, so a test can call it again to resize a node. The layout
    // is written directly, without touching the document.
    void place(const std::string& id, Rect frame) {
        layout_.nodesById[NodeID(id)] = ResolvedNodeLayout{NodeID(id), frame, frame, Transform2D::identity};
    }
    // The frame is stored first because the id is read from the node, which the next line moves
    // away.
    void add(const std::string& parent, DesignNode node, Rect frame) {
        place(node.id.rawValue(), frame);
        test_support::attach(document_, NodeID(parent), std::move(node));
    }
    void edit(const std::string& id, const std::function<void(DesignNode&)>& change) {
        document_.nodesById.update(NodeID(id), change);
    }

    // Leaves width and height alone, so the scale decides the pixel size until a test sets one of
    // them on the returned value.
    static ZentikExportOptions
    options(ZentikExportFormat format = ZentikExportFormat::svg, double scale = 1,
            ZentikExportBackground background = ZentikExportBackground::document()) {
        ZentikExportOptions result;
        result.format = format;
        result.scale = scale;
        result.background = background;
        return result;
    }

    ZentikExportResult exported(const ZentikExportScope& scope, const ZentikExportOptions& options) const {
        return ZentikExporter().exportDocument(document_, layout_, scope, options, std::nullopt);
    }
    // Gives no value when the export succeeds, which lets a test assert success by comparing with
    // std::nullopt. The result of the export itself is dropped.
    std::optional<ZentikExportError> errorOf(const ZentikExportScope& scope,
                                             const ZentikExportOptions& options) const {
        return exportErrorOf([&] { exported(scope, options); });
    }
    std::string svgText(const ZentikExportScope& scope,
                        ZentikExportBackground background = ZentikExportBackground::document()) const {
        const ZentikExportResult result = exported(scope, options(ZentikExportFormat::svg, 1, background));
        return std::string(result.data.begin(), result.data.end());
    }

    // The two are kept in step by id only: add writes to both, while place and edit each change
    // one, which is how tests bring about a mismatch.
    DesignDocument document_;
    ResolvedLayout layout_;
};

TEST_F(ExportDocument, ChecksRunInTheirFixedOrder) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Width and height are both given here, so the scale would not be needed for the size; the bad
    // scale must be reported even so.
    ZentikExportOptions sized = options(ZentikExportFormat::png, nan);
    sized.width = 100;
    sized.height = 100;
    // Both the scale and the target are wrong, and the scale wins.
    EXPECT_EQ(errorOf(ZentikExportScope::node("nope"), options(ZentikExportFormat::png, 0)),
              ZentikExportError::invalidScale(0));
    EXPECT_EQ(errorOf(ZentikExportScope::node("card"), options(ZentikExportFormat::svg, -1.5))->what(),
              std::string("Export scale must be greater than 0; got -1.5."));
    EXPECT_EQ(errorOf(ZentikExportScope::node("card"), sized)->errorCase(),
              ZentikExportError::Case::invalidScale);

    const std::optional<ZentikExportError> missing = errorOf(ZentikExportScope::page("Nope 'x'"), options());
    ASSERT_TRUE(missing);
    EXPECT_STREQ(missing->what(), "No node found for export target 'Nope 'x''.");
    // With two unknown ids in the list, the error names the first one in list order.
    EXPECT_EQ(errorOf(ZentikExportScope::nodes({"card", "ghost", "gone"}), options()),
              ZentikExportError::missingNode("ghost"));

    // The node stays in the document and only its layout goes. The target is still found by its
    // name, and the error then carries the resolved id "card" instead of the requested text.
    layout_.nodesById.erase(NodeID("card"));
    EXPECT_EQ(errorOf(ZentikExportScope::node("Card Name"), options()),
              ZentikExportError::missingLayout("card"));
    EXPECT_EQ(errorOf(ZentikExportScope::node("ghost"), options()), ZentikExportError::missingNode("ghost"));
}

// An area needs a width and a height above zero. A list of nodes counts only visible frames, so
// the hidden card adds nothing and the zero-width "other" cannot make up for it. A single hidden
// target is treated differently, see AHiddenTargetExportsItsAreaOnly.
TEST_F(ExportDocument, ScopesWithoutVisibleAreaAreEmpty) {
    place("other", {1300, 100, 0, 30});
    EXPECT_EQ(errorOf(ZentikExportScope::node("other"), options()), ZentikExportError::emptyScope());
    EXPECT_EQ(errorOf(ZentikExportScope::nodes({}), options()), ZentikExportError::emptyScope());
    EXPECT_EQ(errorOf(ZentikExportScope::nodes({"other"}), options()), ZentikExportError::emptyScope());
    edit("card", [](DesignNode& node) { node.authored.isHidden = true; });
    edit("logo", [](DesignNode& node) { node.authored.isHidden = true; });
    edit("label", [](DesignNode& node) { node.authored.isHidden = true; });
    EXPECT_EQ(errorOf(ZentikExportScope::nodes({"card", "other"}), options()),
              ZentikExportError::emptyScope());
}

TEST_F(ExportDocument, DocumentErrorsComeAfterTheRequestsOwn) {
    // A child id with no node behind it breaks the document's integrity without affecting how
    // "card" is looked up.
    edit("card", [](DesignNode& node) { node.children.push_back(NodeID("ghost")); });
    EXPECT_EQ(errorOf(ZentikExportScope::node("card"), options(ZentikExportFormat::svg, 0)),
              ZentikExportError::invalidScale(0));
    EXPECT_EQ(errorOf(ZentikExportScope::node("nope"), options()), ZentikExportError::missingNode("nope"));
    // Here the size is wrong too, yet the document's error is the one thrown: sizes are checked
    // after integrity.
    ZentikExportOptions badSize = options();
    badSize.width = -10;
    EXPECT_THROW(exported(ZentikExportScope::node("card"), badSize), DesignDocumentError);
    EXPECT_THROW(exported(ZentikExportScope::node("card"), options()), DesignDocumentError);
}

// The sign of a requested width is checked before the formats part ways, so an SVG request is
// refused just like a PNG one.
TEST_F(ExportDocument, NegativeWidthFailsForBothFormats) {
    for (ZentikExportFormat format : {ZentikExportFormat::png, ZentikExportFormat::svg}) {
        ZentikExportOptions request = options(format);
        request.width = -10;
        EXPECT_EQ(errorOf(ZentikExportScope::node("card"), request), ZentikExportError::invalidSize());
    }
}

// The sizes tell which node was chosen: "card" must give the 100 by 50 node with that id, not the
// 5 by 5 node with that name. A name counts only when no id matches.
TEST_F(ExportDocument, TargetsAreIdsFirstThenNames) {
    // A node whose name is another node's id.
    add("page", test_support::makeNode("impostor", NodeType::rect, "card"), {1200, 200, 5, 5});
    EXPECT_EQ(exported(ZentikExportScope::node("card"), options()).size, (Size{100, 50}));
    EXPECT_EQ(exported(ZentikExportScope::node("Card Name"), options()).size, (Size{100, 50}));
    EXPECT_EQ(exported(ZentikExportScope::node("impostor"), options()).size, (Size{5, 5}));
}

TEST(ExportTargets, ANameSelectsTheFirstNodeInDocumentOrder) {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("p1"));
    test_support::addRootPage(document, test_support::makePage("p2"));
    // Ids chosen against the table's order: document order must decide.
    for (const char* id : {"zz", "m", "a"}) {
        test_support::attach(document, NodeID(id[0] == 'a' ? "p2" : "p1"),
                             test_support::makeNode(id, NodeType::rect, "Twin"));
    }
    test_support::attach(document, NodeID("zz"), test_support::makeNode("inner", NodeType::rect, "Inner"));
    test_support::attach(document, NodeID("m"), test_support::makeNode("inner2", NodeType::rect, "Inner"));
    // This node and the next go into the table without a parent, so walking down from the pages
    // never meets them. A name lookup has to find them all the same.
    document.nodesById.insertOrAssign(NodeID("loose"),
                                      test_support::makeNode("loose", NodeType::rect, "Loose"));
    document.nodesById.insertOrAssign(NodeID("caf"),
                                      test_support::makeNode("caf", NodeType::rect, "Caf\xC3\xA9"));

    EXPECT_EQ(resolvedExportTarget(document, NodeID("Twin")), NodeID("zz"));
    EXPECT_EQ(resolvedExportTarget(document, NodeID("Inner")), NodeID("inner"));
    EXPECT_EQ(resolvedExportTarget(document, NodeID("Loose")), NodeID("loose"));
    // The stored name uses the single code point for e acute, the request uses e plus a combining
    // accent. They compare equal as canonically equivalent text, whereas a difference in case, as
    // in "twin" below, is a miss.
    EXPECT_EQ(resolvedExportTarget(document, NodeID("Cafe\xCC\x81")), NodeID("caf")); // canonical twin
    EXPECT_EQ(exportErrorOf([&] { resolvedExportTarget(document, NodeID("twin")); }),
              ZentikExportError::missingNode("twin"));
}

// The kind of scope only matters for a page target: for a card, a page scope and a node scope must
// give identical text, even with the transparent background that makes a page scope drop the
// page's rectangle.
TEST_F(ExportDocument, APageScopeAcceptsAnyNode) {
    const ZentikExportBackground transparent = ZentikExportBackground::transparent();
    EXPECT_EQ(svgText(ZentikExportScope::page("card"), transparent),
              svgText(ZentikExportScope::node("card"), transparent));
}

// Positions are the laid-out ones minus the corner of the exported area. In the page export the
// rect at 1300, 100 lands on 100, 100; in the card export the card itself, at 1210, 10, lands on
// 0, 0.
TEST_F(ExportDocument, AreasStartAtTheOrigin) {
    const std::string page = svgText(ZentikExportScope::page("page"));
    EXPECT_NE(page.find("<rect id=\"page\" x=\"0\" y=\"0\" width=\"400\" height=\"300\""), std::string::npos);
    EXPECT_NE(page.find("<rect id=\"card\" x=\"10\" y=\"10\" width=\"100\" height=\"50\""),
              std::string::npos);
    EXPECT_NE(page.find("<text id=\"label\" x=\"20\" y=\"56\""), std::string::npos);
    EXPECT_NE(page.find("<rect id=\"other\" x=\"100\" y=\"100\""), std::string::npos);

    // Commands outside the target's subtree are dropped even where they overlap its area.
    add("page", test_support::makeNode("overlap", NodeType::rect), {1215, 15, 5, 5});
    const std::string card = svgText(ZentikExportScope::node("card"));
    EXPECT_NE(card.find("<rect id=\"card\" x=\"0\" y=\"0\""), std::string::npos);
    EXPECT_EQ(card.find("overlap"), std::string::npos);
    EXPECT_EQ(card.find("id=\"page\""), std::string::npos);
}

// A spans x 1200 to 1210 and y 0 to 10, B spans 1220 to 1230 and 5 to 15, so the union is 30 by 15
// and B lands on 20, 5. Counting the hidden node would stretch the area to x 900 and y 1400.
TEST_F(ExportDocument, NodesExportTheUnionOfTheirVisibleFrames) {
    add("page", test_support::makeNode("A", NodeType::rect), {1200, 0, 10, 10});
    add("page", test_support::makeNode("B", NodeType::rect), {1220, 5, 10, 10});
    DesignNode hidden = test_support::makeNode("hidden", NodeType::rect);
    hidden.authored.isHidden = true;
    add("page", hidden, {900, 900, 500, 500});
    const ZentikExportResult result =
        exported(ZentikExportScope::nodes({"A", "hidden", "B"}), options(ZentikExportFormat::svg, 1));
    EXPECT_EQ(result.size, (Size{30, 15}));
    const std::string text(result.data.begin(), result.data.end());
    EXPECT_NE(text.find("<rect id=\"A\" x=\"0\" y=\"0\""), std::string::npos);
    EXPECT_NE(text.find("<rect id=\"B\" x=\"20\" y=\"5\""), std::string::npos);
}

// A single hidden target still supplies its frame as the area, so the export succeeds with just
// the background in it. Its label is not marked hidden itself but disappears along with its
// parent. The whole text is compared so that a stray element cannot slip through.
TEST_F(ExportDocument, AHiddenTargetExportsItsAreaOnly) {
    edit("card", [](DesignNode& node) { node.authored.isHidden = true; });
    const std::string text =
        svgText(ZentikExportScope::node("card"), ZentikExportBackground::color("#00FF00"));
    EXPECT_EQ(text, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" viewBox=\"0 0 100 "
                    "50\">\n  <rect x=\"0\" y=\"0\" width=\"100\" height=\"50\" fill=\"#00FF00\"/>\n</svg>");
}

// The page's rectangle goes only when both conditions hold: a page scope and a transparent
// background. The last two checks change one condition at a time, and the rectangle comes back.
TEST_F(ExportDocument, TransparentPageExportsLeaveOutOnlyThePageRectangle) {
    const ZentikExportBackground transparent = ZentikExportBackground::transparent();
    const std::string page = svgText(ZentikExportScope::page("page"), transparent);
    EXPECT_EQ(page.find("id=\"page\""), std::string::npos);
    EXPECT_NE(page.find("id=\"card\""), std::string::npos);
    EXPECT_NE(svgText(ZentikExportScope::node("page"), transparent).find("id=\"page\""), std::string::npos);
    EXPECT_NE(svgText(ZentikExportScope::page("page")).find("id=\"page\""), std::string::npos);
}

TEST_F(ExportDocument, VectorNodesAreWarnedAboutOncePerTarget) {
    EXPECT_EQ(exported(ZentikExportScope::page("page"), options()).warnings, std::vector{iconWarning});
    // The icon is reached twice, once under "card" and once as a target of its own, and the two
    // warnings are not merged.
    EXPECT_EQ(exported(ZentikExportScope::nodes({"card", "logo"}), options()).warnings,
              (std::vector{iconWarning, iconWarning}));
    EXPECT_TRUE(exported(ZentikExportScope::node("other"), options()).warnings.empty());

    // Hidden ones too, and each kind by its own text, in walk order.
    edit("logo", [](DesignNode& node) { node.authored.isHidden = true; });
    add("card", test_support::makeNode("curve", NodeType::path), {1220, 20, 1, 1});
    add("card", test_support::makeNode("mark", NodeType::svg), {1220, 20, 1, 1});
    // The vector's element type is spelled out because the list mixes a std::string with string
    // literals, which rules out deduction.
    EXPECT_EQ(exported(ZentikExportScope::node("card"), options()).warnings,
              (std::vector<std::string>{
                  iconWarning,
                  "node 'curve' has type path, which has no persisted vector geometry to export yet.",
                  "node 'mark' has type svg, which has no persisted vector geometry to export yet.",
              }));
}

// Visited nodes are remembered within the walk of one target. A child listed twice therefore warns
// once, but the memory starts afresh for the next target, so naming the card twice warns twice.
TEST_F(ExportDocument, RepeatedChildrenAreWalkedOnce) {
    edit("card", [](DesignNode& node) { node.children = {NodeID("logo"), NodeID("label"), NodeID("logo")}; });
    EXPECT_EQ(exported(ZentikExportScope::node("card"), options()).warnings, std::vector{iconWarning});
    EXPECT_EQ(exported(ZentikExportScope::nodes({"card", "card"}), options()).warnings,
              (std::vector{iconWarning, iconWarning}));
}

TEST_F(ExportDocument, CyclicChildrenEndTheWalk) {
    // logo lists card, which lists logo: the integrity check refuses the document, but only after the walk.
    edit("logo", [](DesignNode& node) { node.children = {NodeID("card"), NodeID("logo")}; });
    // The walk takes a node before its children and skips those already seen: card, then logo,
    // whose children card and logo are both known by then, then label.
    EXPECT_EQ(exportSubtree(document_, NodeID("card")),
              (std::vector<NodeID>{NodeID("card"), NodeID("logo"), NodeID("label")}));
    const ExportSelection selection =
        selectExportScope(document_, layout_, ZentikExportScope::nodes({"logo", "card"}));
    // Each target has its own walk and each walk meets the icon once, hence two warnings. The area
    // is just the card's frame, since the logo's lies inside it.
    EXPECT_EQ(selection.warnings, (std::vector{iconWarning, iconWarning}));
    EXPECT_EQ(selection.area, (Rect{1210, 10, 100, 50}));
    EXPECT_THROW(exported(ZentikExportScope::nodes({"logo"}), options()), DesignDocumentError);
}

// Scale multiplies PNG pixels only: 390 by 844 at scale 3 becomes 1170 by 2532, while the SVG
// keeps the size of the area. The decoded bitmap is measured as well, so the reported size and the
// real pixels have to agree.
TEST_F(ExportDocument, SizesFollowTheFormat) {
    place("page", {1200, 0, 390, 844});
    const ZentikExportResult svg =
        exported(ZentikExportScope::page("page"), options(ZentikExportFormat::svg, 3));
    EXPECT_EQ(svg.size, (Size{390, 844}));
    const ZentikExportResult png =
        exported(ZentikExportScope::page("page"), options(ZentikExportFormat::png, 3));
    EXPECT_EQ(png.size, (Size{1170, 2532}));
    const test_support::Bitmap bitmap = test_support::decodedPNG(png.data);
    EXPECT_EQ(bitmap.width(), 1170);
    EXPECT_EQ(bitmap.height(), 2532);

    // The SVG bytes are the writer's text.
    const std::string text(svg.data.begin(), svg.data.end());
    EXPECT_TRUE(text.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"390\" height=\"844\""));
    EXPECT_TRUE(text.ends_with("\n</svg>"));
}

TEST_F(ExportDocument, AWidthRoundedToZeroStillGivesAOnePixelBitmap) {
    place("page", {1200, 0, 390, 844});
    ZentikExportOptions request = options(ZentikExportFormat::png);
    // The height follows the area's proportions: 0.4 * 844 / 390 is about 0.87, which rounds to 1,
    // while the width rounds to 0. The reported size keeps that 0, yet the bitmap is given one
    // pixel.
    request.width = 0.4;
    const ZentikExportResult result = exported(ZentikExportScope::page("page"), request);
    EXPECT_EQ(result.size, (Size{0, 1}));
    EXPECT_EQ(test_support::decodedPNG(result.data).width(), 1);
}

TEST_F(ExportDocument, OutputsTooLargeForABitmapFailOnlyForPNG) {
    ZentikExportOptions huge = options(ZentikExportFormat::png);
    huge.width = 1e308;
    ZentikExportOptions tall = options(ZentikExportFormat::png);
    tall.height = 1;
    place("other", {1300, 100, 10, 0.00005});
    // A scale of 1e308 times a width of 100 is beyond the largest double. A width of 1e308 is
    // finite but far too many pixels. A height of 1 for an area of 10 by 0.00005 asks for a width
    // of 200000 to keep the proportions.
    for (const auto& [target, request] : {std::pair{"card", options(ZentikExportFormat::png, 1e308)},
                                          std::pair{"card", huge}, std::pair{"other", tall}}) {
        EXPECT_EQ(errorOf(ZentikExportScope::node(target), request), ZentikExportError::pngEncodingFailed())
            << target;
        // The same request as SVG must pass, since no bitmap is needed for it.
        ZentikExportOptions asSVG = request;
        asSVG.format = ZentikExportFormat::svg;
        EXPECT_EQ(errorOf(ZentikExportScope::node(target), asSVG), std::nullopt) << target;
    }
    EXPECT_EQ(exported(ZentikExportScope::node("card"), options(ZentikExportFormat::svg, 1e308)).size,
              (Size{100, 50}));
}

// Infinity is greater than 0 and a NaN compares false with everything, so a plain "not above zero
// is an error" test written as value <= 0 would let both through. The rows cover scale, width and
// height, and the exact message for each.
TEST_F(ExportDocument, NumbersThatAreNotFiniteFailForBothFormats) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    ZentikExportOptions wide = options();
    wide.width = infinity;
    ZentikExportOptions low = options();
    low.height = -infinity;
    ZentikExportOptions unknown = options();
    unknown.height = nan;
    struct Row {
        ZentikExportOptions request;
        std::string message;
    };
    const std::vector<Row> rows = {
        {options(ZentikExportFormat::svg, infinity), "Export scale must be greater than 0; got inf."},
        {options(ZentikExportFormat::svg, -infinity), "Export scale must be greater than 0; got -inf."},
        {options(ZentikExportFormat::svg, nan), "Export scale must be greater than 0; got nan."},
        {wide, "Export width and height must be greater than 0."},
        {low, "Export width and height must be greater than 0."},
        {unknown, "Export width and height must be greater than 0."},
    };
    for (const ZentikExportFormat format : {ZentikExportFormat::svg, ZentikExportFormat::png}) {
        for (const Row& row : rows) {
            // Rows hold one request for both formats, so the format is set on a copy.
            ZentikExportOptions request = row.request;
            request.format = format;
            const std::optional<ZentikExportError> error = errorOf(ZentikExportScope::node("card"), request);
            // Stops here when nothing was thrown, because the next line reads through the
            // optional.
            ASSERT_TRUE(error) << row.message;
            EXPECT_EQ(error->what(), row.message);
        }
    }
}

TEST_F(ExportDocument, APNGOfAnAreaTooSmallForItsPixelsFails) {
    // The width is above zero, so the area does not count as empty and the failure has to come
    // later. Dividing 100 pixels by 1e-310 exceeds the largest double, which leaves no finite
    // factor from area to pixels.
    place("other", {1300, 100, 1e-310, 30});
    // The lambda is called on the spot to put a second request, with both sizes set, next to the
    // one that relies on the scale.
    for (const ZentikExportOptions& request : {options(ZentikExportFormat::png), [] {
                                                   ZentikExportOptions sized =
                                                       options(ZentikExportFormat::png);
                                                   sized.width = 100;
                                                   sized.height = 100;
                                                   return sized;
                                               }()}) {
        EXPECT_EQ(errorOf(ZentikExportScope::node("other"), request), ZentikExportError::invalidSize());
    }
}

TEST_F(ExportDocument, PNGExportsDrawTheScopedCommands) {
    const ZentikExportResult result =
        exported(ZentikExportScope::node("card"), options(ZentikExportFormat::png, 2));
    EXPECT_EQ(result.size, (Size{200, 100}));
    const test_support::Bitmap bitmap = test_support::decodedPNG(result.data);
    // The card starts at the origin of its own export, so the corner shows its fill #FF0000. Zero
    // green rules out the page's #EEEEEE there.
    const test_support::Pixel corner = bitmap.at(0, 0);
    EXPECT_EQ(corner.alpha, 255);
    EXPECT_EQ(corner.red, 255);
    EXPECT_EQ(corner.green, 0);
}

TEST_F(ExportDocument, RenderCommandsBuiltBeforeAreUsedAsGiven) {
    const ZentikExporter exporter;
    const ZentikExportScope scope = ZentikExportScope::node("card");
    // The commands cover the whole document, not just the card; the exporter narrows them to the
    // scope, which is why the results match those of the overload that takes no commands.
    const std::vector<RenderCommand> built = RenderCommandBuilder().buildCommands(document_, layout_);
    for (const ZentikExportFormat format : {ZentikExportFormat::svg, ZentikExportFormat::png}) {
        EXPECT_EQ(exporter.exportDocument(document_, layout_, built, scope, options(format), std::nullopt),
                  exported(scope, options(format)));
    }
    // Nothing is built again: without commands the card's area is empty.
    const ZentikExportResult none =
        exporter.exportDocument(document_, layout_, {}, scope, options(), std::nullopt);
    EXPECT_EQ(
        std::string(none.data.begin(), none.data.end()),
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" viewBox=\"0 0 100 50\">\n\n"
        "</svg>");
    // The request's own checks still come first.
    EXPECT_EQ(exportErrorOf([&] {
                  exporter.exportDocument(document_, layout_, built, scope,
                                          options(ZentikExportFormat::png, 0), std::nullopt);
              }),
              ZentikExportError::invalidScale(0));
    EXPECT_EQ(exportErrorOf([&] {
                  exporter.exportDocument(document_, layout_, built, ZentikExportScope::node("gone"),
                                          options(), std::nullopt);
              }),
              ZentikExportError::missingNode("gone"));
}

} // namespace
} // namespace zentik
