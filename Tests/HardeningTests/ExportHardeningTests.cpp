/*
 * Exports documents whose shape is hard on a tree walk: the deep chain, frames that list a child
 * twice, and a parent cycle. Each is laid out first, and the layout goes with its document into
 * the command builder or the exporter, through exported() for the latter. The tests then look at
 * the size, at how often something was drawn and at the PNG signature, or at the exact error where
 * export has to fail.
 */
#include "DesignDocument/DesignDocument.hpp"
#include "DesignDocument/DocumentErrors.hpp"
#include "DesignExporting/ZentikExportError.hpp"
#include "DesignExporting/ZentikExporter.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "ErrorCapture.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "HostileDocuments.hpp"
#include "Support/GitSandbox.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zentik::test_support {
namespace {

constexpr Size viewport{1440, 900};

ZentikExportOptions exportAs(ZentikExportFormat format) {
    ZentikExportOptions options;
    options.format = format;
    return options;
}

ZentikExportResult exported(const DesignDocument& document, const ResolvedLayout& layout,
                            const ZentikExportScope& scope, ZentikExportFormat format) {
    return ZentikExporter().exportDocument(document, layout, scope, exportAs(format), std::nullopt);
}

const std::vector<std::uint8_t> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The size is compared first so that std::equal never reads past the end of short data. It must be
// greater than eight, so a signature with nothing after it does not pass.
bool startsWithPNGSignature(const std::vector<std::uint8_t>& data) {
    return data.size() > pngSignature.size() &&
           std::equal(pngSignature.begin(), pngSignature.end(), data.begin());
}

// Counts matches that do not overlap, since each search resumes after the whole match: "aa" occurs
// twice in "aaaa". The part must not be empty, or the search would stay at the same place.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

TEST(DeepChainExport, RenderCommandsEndAtTheBottomText) {
    const std::vector<RenderCommand> commands =
        RenderCommandBuilder().buildCommands(deepChain(), deepChainLayout());
    ASSERT_FALSE(commands.empty());
    // get_if gives null when the last command is of another kind, so the assertion has to come
    // before the node is read.
    const auto* bottom = std::get_if<RenderText>(&commands.back());
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->nodeId, deepestNodeId);
}

TEST(DeepChainExport, SVGOfThePageAndOfTheDeepestNode) {
    const ZentikExportResult page = exported(
        deepChain(), deepChainLayout(), ZentikExportScope::page(NodeID("page-1")), ZentikExportFormat::svg);
    // The exported size is that of the page, not the 1440 x 900 viewport the chain was laid out
    // in.
    EXPECT_EQ(page.size, (Size{1080, 1350}));
    // The angle brackets tie the match to the full content of an element, so a count of one means
    // the text was neither lost nor drawn twice.
    EXPECT_EQ(occurrences(textOf(page.data), ">Bottom<"), 1U);

    const ZentikExportResult deepest = exported(
        deepChain(), deepChainLayout(), ZentikExportScope::node(deepestNodeId), ZentikExportFormat::svg);
    // Exporting a single node takes the size of that node's own frame in the layout.
    EXPECT_EQ(deepest.size, deepChainLayout()[deepestNodeId]->frame.size());
    EXPECT_EQ(occurrences(textOf(deepest.data), ">Bottom<"), 1U);
}

TEST(DeepChainExport, PNGOfThePageAndOfTheDeepestNode) {
    const ZentikExportResult page = exported(
        deepChain(), deepChainLayout(), ZentikExportScope::page(NodeID("page-1")), ZentikExportFormat::png);
    EXPECT_EQ(page.size, (Size{1080, 1350}));
    EXPECT_TRUE(startsWithPNGSignature(page.data));

    const ZentikExportResult deepest = exported(
        deepChain(), deepChainLayout(), ZentikExportScope::node(deepestNodeId), ZentikExportFormat::png);
    EXPECT_GT(deepest.size.width, 0);
    EXPECT_TRUE(startsWithPNGSignature(deepest.data));
}

// Forty levels that each list their child twice: a walk that followed every entry would take 2^40 steps.
constexpr std::size_t duplicatedLevels = 40;
// Levels count from zero, so with forty of them this is frame-39.
const NodeID innermostFrame("frame-" + std::to_string(duplicatedLevels - 1));

// Every frame filled, so that each draws one command, and the innermost one sized, so that every hug frame
// above it has a visible area.
DesignDocument drawnDuplicatedChildren() {
    DesignDocument document = test_support::duplicatedChildren(duplicatedLevels);
    for (std::size_t level = 0; level < duplicatedLevels; ++level) {
        document.nodesById.update(NodeID("frame-" + std::to_string(level)),
                                  [](DesignNode& node) { node.authored.style.fill = Paint("#336699"); });
    }
    // This changes only the width and height, so the innermost frame keeps the fill it was given
    // in the loop.
    document.nodesById.update(innermostFrame, [](DesignNode& node) {
        node.authored.layout.width = Dimension::fixed(30);
        node.authored.layout.height = Dimension::fixed(20);
    });
    return document;
}

TEST(RepeatedChildEntriesExport, RenderGivesEachNodeOneCommand) {
    const DesignDocument document = drawnDuplicatedChildren();
    const ResolvedLayout layout = LayoutEngine().layout(document, viewport);
    // Forty filled frames give forty commands, and the total leaves room for exactly one more, 41.
    // A frame drawn again through its second entry would raise it.
    EXPECT_EQ(RenderCommandBuilder().buildCommands(document, layout).size(), duplicatedLevels + 1);
}

TEST(RepeatedChildEntriesExport, NodesScopeExportsInBothFormats) {
    const DesignDocument document = drawnDuplicatedChildren();
    const ResolvedLayout layout = LayoutEngine().layout(document, viewport);
    // The second node is a descendant of the first, so the scope itself repeats a frame on top of
    // the doubled child entries.
    const ZentikExportScope scope = ZentikExportScope::nodes({NodeID("frame-0"), innermostFrame});
    const ZentikExportResult svg = exported(document, layout, scope, ZentikExportFormat::svg);
    // Only the innermost frame has a fixed size; the frames around it hug it, which makes the
    // whole export 30 x 20.
    EXPECT_EQ(svg.size, (Size{30, 20}));
    // The innermost frame lies inside frame-0's subtree: each frame is drawn once.
    EXPECT_EQ(occurrences(textOf(svg.data), "<rect "), duplicatedLevels);
    const ZentikExportResult png = exported(document, layout, scope, ZentikExportFormat::png);
    EXPECT_EQ(png.size, (Size{30, 20}));
    EXPECT_TRUE(startsWithPNGSignature(png.data));
}

// x and y name each other as parent outside any page. Layout refuses the document; an export given the
// page's layout ends with the integrity error, or with missingLayout for a cycle node, before drawing.
TEST(ParentCycleExport, EndsWithAClearError) {
    const DesignDocument document = parentCycle();
    const auto layoutError =
        thrownBy<DesignDocumentError>([&] { LayoutEngine().layout(document, viewport); });
    ASSERT_TRUE(layoutError);
    // Both x and y are unreachable, and x is the one reported.
    EXPECT_EQ(*layoutError, DesignDocumentError::unreachableNode(NodeID("x")));

    // Layout refuses the cyclic document, so the layout comes from a copy without x and y. It
    // covers the page but has no entry for either of them, which is what the two exports below
    // depend on.
    DesignDocument withoutCycle = document;
    withoutCycle.nodesById.erase(NodeID("x"));
    withoutCycle.nodesById.erase(NodeID("y"));
    const ResolvedLayout layout = LayoutEngine().layout(withoutCycle, viewport);
    for (const ZentikExportFormat format : {ZentikExportFormat::svg, ZentikExportFormat::png}) {
        SCOPED_TRACE(static_cast<int>(format));
        // The page does have a layout here, so the failure comes from the document's integrity and
        // not from a missing frame.
        const auto pageError = thrownBy<DesignDocumentError>(
            [&] { exported(document, layout, ZentikExportScope::page(NodeID("page-1")), format); });
        ASSERT_TRUE(pageError);
        EXPECT_EQ(*pageError, DesignDocumentError::unreachableNode(NodeID("x")));

        // Asking for x itself ends in a different error type, because the layout given has no
        // frame for x.
        const auto nodeError = thrownBy<ZentikExportError>(
            [&] { exported(document, layout, ZentikExportScope::node(NodeID("x")), format); });
        ASSERT_TRUE(nodeError);
        EXPECT_EQ(*nodeError, ZentikExportError::missingLayout(NodeID("x")));
    }
}

} // namespace
} // namespace zentik::test_support
