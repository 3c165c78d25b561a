#include "DesignExporting/ZentikExporter.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "PNGTesting.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zentik {
namespace {

using test_support::Bitmap;

// Anti-aliased fringes fainter than this are not counted as ink.
constexpr int inkAlpha = 96;
constexpr double pageWidth = 1000;

// Columns [left, right) and rows [top, bottom) of a bitmap.
struct Region {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

bool isInk(const Bitmap& bitmap, int x, int y) {
    return bitmap.at(x, y).alpha >= inkAlpha;
}

// The runs of consecutive rows of the region that hold ink, top to bottom: one per drawn line.
std::vector<Region> inkedLines(const Bitmap& bitmap, Region region) {
    std::vector<Region> lines;
    bool inLine = false;
    for (int y = region.top; y < region.bottom; ++y) {
        bool inked = false;
        for (int x = region.left; x < region.right && !inked; ++x) {
            inked = isInk(bitmap, x, y);
        }
        if (inked && !inLine) {
            lines.push_back({region.left, y, region.right, y + 1});
        } else if (inked) {
            lines.back().bottom = y + 1;
        }
        inLine = inked;
    }
    return lines;
}

bool columnHasInk(const Bitmap& bitmap, int x, Region region) {
    for (int y = region.top; y < region.bottom; ++y) {
        if (isInk(bitmap, x, y)) {
            return true;
        }
    }
    return false;
}

// The last column of the region that holds ink; -1 when none does.
int lastInkedColumn(const Bitmap& bitmap, Region region) {
    for (int x = region.right - 1; x >= region.left; --x) {
        if (columnHasInk(bitmap, x, region)) {
            return x;
        }
    }
    return -1;
}

// The height of the ink of the glyph that ends a line: the run of inked columns that ends at the line's last
// inked column. A hyphen is a short dash; every letter is at least as tall as the x-height.
int lastGlyphHeight(const Bitmap& bitmap, Region line) {
    int x = lastInkedColumn(bitmap, line);
    int top = line.bottom;
    int bottom = line.top;
    for (; x >= line.left && columnHasInk(bitmap, x, line); --x) {
        for (int y = line.top; y < line.bottom; ++y) {
            if (isInk(bitmap, x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    return bottom - top;
}

ZentikExportOptions transparentPNG() {
    ZentikExportOptions options;
    options.format = ZentikExportFormat::png;
    options.background = ZentikExportBackground::transparent();
    return options;
}

DesignNode textNode(const std::string& id, const std::string& label, double fontSize, std::int64_t weight,
                    Dimension width, Dimension height = Dimension::hug()) {
    DesignNode node = test_support::makeNode(id, NodeType::text);
    node.authored.text = label;
    node.authored.style.fontSize = fontSize;
    node.authored.style.fontWeight = weight;
    node.authored.layout.width = width;
    node.authored.layout.height = height;
    return node;
}

// A page of button and link labels laid out by the engine in a column, exported on a transparent bitmap at
// scale 1: hugging texts at every weight and size, texts of fixed width, and a text filling a narrow column.
struct LabelPage {
    std::vector<NodeID> hugTexts;
    std::vector<RenderCommand> commands;
    Bitmap bitmap;

    const RenderText& text(const NodeID& id) const {
        for (const RenderCommand& command : commands) {
            if (const auto* text = std::get_if<RenderText>(&command); text && text->nodeId == id) {
                return *text;
            }
        }
        throw std::logic_error("no text command for " + id.rawValue());
    }
};

LabelPage makeLabelPage() {
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode page = test_support::makePage("page", pageWidth, 1500);
    page.authored.layout.direction = LayoutDirection::column;
    page.authored.layout.padding = Insets(20, 20, 20, 20);
    page.authored.layout.gap = 12;
    test_support::addRootPage(document, page);

    LabelPage result;
    const std::string labels[] = {"Continue",    "Download",     "Submit",       "Book a demo",
                                  "Get started", "Sign in",      "Learn more",   "Subscribe",
                                  "Add to cart", "Save changes", "View details", "Contact sales"};
    int index = 0;
    for (const std::int64_t weight : {400, 600, 700, 800}) {
        for (const double size : {12, 16, 20, 28, 40, 56}) {
            const std::string id = "hug-" + std::to_string(index);
            test_support::attach(document, NodeID("page"),
                                 textNode(id, labels[index % 12], size, weight, Dimension::hug()));
            result.hugTexts.push_back(NodeID(id));
            ++index;
        }
    }
    test_support::attach(document, NodeID("page"),
                         textNode("fixed-wrapped", "Save changes to this page", 18, 700,
                                  Dimension::fixed(120), Dimension::fixed(90)));
    test_support::attach(
        document, NodeID("page"),
        textNode("fixed-overflow", "Subscribe", 32, 800, Dimension::fixed(50), Dimension::fixed(40)));
    DesignNode narrow = test_support::makeNode("narrow", NodeType::frame);
    narrow.authored.layout.width = Dimension::fixed(140);
    narrow.authored.layout.direction = LayoutDirection::column;
    test_support::attach(document, NodeID("page"), narrow);
    test_support::attach(document, NodeID("narrow"),
                         textNode("fill-wrapped", "Download the full report", 20, 600, Dimension::fill(),
                                  Dimension::fixed(100)));

    const ResolvedLayout layout = LayoutEngine().layout(document, {1440, 900});
    const ZentikExportResult exported = ZentikExporter().exportDocument(
        document, layout, ZentikExportScope::page(NodeID("page")), transparentPNG(), std::nullopt);
    result.bitmap = test_support::decodedPNG(exported.data);
    result.commands = RenderCommandBuilder().buildCommands(document, layout);
    return result;
}

const LabelPage& labelPage() {
    static const LabelPage page = makeLabelPage();
    return page;
}

// The frame's rows, from its left edge to the page's right edge: where the text's ink may be.
Region band(const RenderText& text) {
    return {int(std::floor(text.frame.x)), int(std::floor(text.frame.y)), int(pageWidth),
            int(std::ceil(text.frame.maxY()))};
}

// The last inked column of the text drawn alone on one line, at the same horizontal position.
int oneLineRightEdge(RenderText text) {
    const double top = text.frame.y - std::floor(text.frame.y);
    text.nodeId = NodeID("alone"); // no node in the document below: wrapped to the wide frame
    text.frame = Rect{text.frame.x, top, 4000, text.frame.height};
    const Size bounds{pageWidth, std::ceil(top + text.frame.height)};
    const Bitmap alone = test_support::decodedPNG(ZentikExporter().png(
        {text}, bounds, bounds, transparentPNG(), DesignDocument::empty("0.1"), std::nullopt));
    return lastInkedColumn(alone, {0, 0, alone.width(), alone.height()});
}

TEST(PNGTextPage, EachHuggingTextIsOneWholeLine) {
    const LabelPage& page = labelPage();
    ASSERT_EQ(page.bitmap.width(), int(pageWidth));
    for (const NodeID& id : page.hugTexts) {
        const RenderText& text = page.text(id);
        SCOPED_TRACE(text.text + " at " + std::to_string(text.fontSize) + ", weight " +
                     std::to_string(*text.fontWeight));
        const std::vector<Region> lines = inkedLines(page.bitmap, band(text));
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lastInkedColumn(page.bitmap, lines.front()), oneLineRightEdge(text));
        EXPECT_GT(lastGlyphHeight(page.bitmap, lines.front()), 0.3 * text.fontSize);
    }
}

TEST(PNGTextPage, FixedAndFillWidthsWrapBetweenWordsWithoutHyphens) {
    const LabelPage& page = labelPage();
    for (const char* id : {"fixed-wrapped", "fill-wrapped"}) {
        const RenderText& text = page.text(NodeID(id));
        SCOPED_TRACE(id);
        const std::vector<Region> lines = inkedLines(page.bitmap, band(text));
        ASSERT_GE(lines.size(), 2U);
        for (const Region& line : lines) {
            EXPECT_LE(lastInkedColumn(page.bitmap, line), text.frame.maxX() + 1);
            EXPECT_GT(lastGlyphHeight(page.bitmap, line), 0.3 * text.fontSize);
        }
    }
}

TEST(PNGTextPage, AWordWiderThanItsFrameOverflowsWhole) {
    const LabelPage& page = labelPage();
    const RenderText& text = page.text(NodeID("fixed-overflow"));
    const std::vector<Region> lines = inkedLines(page.bitmap, band(text));
    ASSERT_EQ(lines.size(), 1U);
    const int rightEdge = lastInkedColumn(page.bitmap, lines.front());
    EXPECT_GT(rightEdge, text.frame.maxX() + 40);
    EXPECT_EQ(rightEdge, oneLineRightEdge(text));
}

} // namespace
} // namespace zentik
