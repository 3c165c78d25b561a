/*
 * Checks that wrapped text breaks after the same words at scales 1, 1.5, 2 and 3. A page of
 * fixed-width text boxes is laid out once and turned into render commands, and those same commands
 * go through the text painter on a bitmap context set up for each scale. The lines it reports are
 * gathered by node id. Those at scale 1 are first checked on their own and then serve as the
 * reference for the other scales.
 */
#include "DesignExporting/AreaContext.hpp"
#include "DesignExporting/ExportOutputSize.hpp"
#include "DesignExporting/PNGTextDrawing.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace zentik {
namespace {

const char* const sentence = "The agent watches every change you make and answers in the same file";

// A page of columns, one per font size and weight, each holding the sentence in boxes of several fixed
// widths: enough boxes that some line ends near its box's right edge at every size.
struct BoxPage {
    DesignDocument document = DesignDocument::empty("0.1");
    std::vector<RenderCommand> commands;
    Size bounds;
};

BoxPage makeBoxPage() {
    BoxPage result;
    // The six columns fill the width exactly: 6 * 190, five gaps of 10 and 20 of padding make
    // 1210. Four boxes of 170, three gaps and the padding take 730 of the 740 in height.
    DesignNode page = test_support::makePage("page", 1210, 740);
    page.authored.layout.direction = LayoutDirection::row;
    page.authored.layout.padding = Insets(10, 10, 10, 10);
    page.authored.layout.gap = 10;
    test_support::addRootPage(result.document, page);
    int index = 0;
    for (const double size : {13.0, 15.0, 18.0}) {
        for (const std::int64_t weight : {400, 700}) {
            const std::string column = "column-" + std::to_string(index++);
            DesignNode frame = test_support::makeNode(column, NodeType::frame);
            frame.authored.layout.direction = LayoutDirection::column;
            frame.authored.layout.width = Dimension::fixed(190);
            frame.authored.layout.gap = 10;
            test_support::attach(result.document, NodeID("page"), frame);
            for (const double width : {96.0, 121.5, 144.0, 169.0}) {
                // The width is cut to an integer for the id, so 121.5 gives "column-0-121". Ids
                // must stay distinct, because the drawn lines are keyed by them and a duplicate
                // would replace an entry.
                DesignNode text =
                    test_support::makeNode(column + "-" + std::to_string(int(width)), NodeType::text);
                text.authored.text = sentence;
                text.authored.style.fontSize = size;
                text.authored.style.fontWeight = weight;
                text.authored.layout.width = Dimension::fixed(width);
                text.authored.layout.height = Dimension::fixed(170);
                test_support::attach(result.document, NodeID(column), text);
            }
        }
    }
    const ResolvedLayout layout = LayoutEngine().layout(result.document, {1440, 900});
    result.commands = RenderCommandBuilder().buildCommands(result.document, layout);
    // Repeats the size given to makePage above; the two have to change together.
    result.bounds = {1210, 740};
    return result;
}

using LinesByText = std::map<NodeID, std::vector<std::string>>;

// The lines of every text as the PNG export draws them at `scale`: in the drawing context the export sets up
// for a bitmap of that scale, through the export's text painter.
LinesByText drawnLinesAt(const BoxPage& page, double scale) {
    ZentikExportOptions options;
    options.scale = scale;
    const std::optional<BitmapSize> pixels = bitmapSize(exportOutputSize(page.bounds, options));
    // The empty map returned here fails the count check at scale 1, and at other scales makes the
    // lookup by id throw.
    if (!pixels) {
        ADD_FAILURE() << "no bitmap at scale " << scale;
        return {};
    }
    const CairoSurface surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels->width, pixels->height));
    // The drawing scale is derived from the bitmap's pixel size rather than taken from `scale`.
    const CairoContext context = areaContext(surface.get(), page.bounds, pixelScale(page.bounds, *pixels));
    TextPainter painter(page.document);
    LinesByText lines;
    for (const RenderCommand& command : page.commands) {
        if (const auto* text = std::get_if<RenderText>(&command)) {
            lines[text->nodeId] = painter.drawnLines(context.get(), *text);
        }
    }
    return lines;
}

TEST(PNGTextLineBreaks, EachBoxBreaksAfterTheSameWordsAtEveryScale) {
    const BoxPage page = makeBoxPage();
    const LinesByText atOne = drawnLinesAt(page, 1);
    // Three sizes, two weights and four widths make 24 boxes. The count also keeps the loops below
    // from passing on an empty map.
    ASSERT_EQ(atOne.size(), 24U);
    for (const auto& [id, lines] : atOne) {
        SCOPED_TRACE(id.rawValue());
        // Every box wraps, between words only.
        ASSERT_GE(lines.size(), 3U);
        std::string joined;
        // Stops before the last line, which has no space after it. Writing line + 1 avoids
        // subtracting from an unsigned size.
        for (std::size_t line = 0; line + 1 < lines.size(); ++line) {
            // The space at a break stays with the line it ends, so plain joining must give the
            // sentence back; an added hyphen or a lost letter would show.
            EXPECT_EQ(lines[line].back(), ' ') << lines[line];
            joined += lines[line];
        }
        EXPECT_EQ(joined + lines.back(), sentence);
    }
    // At 1.5 the 121.5 wide box spans 182.25 pixels, so a box edge can fall inside a pixel.
    for (const double scale : {2.0, 3.0, 1.5}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const LinesByText scaled = drawnLinesAt(page, scale);
        for (const auto& [id, lines] : atOne) {
            EXPECT_EQ(scaled.at(id), lines) << id.rawValue();
        }
    }
}

} // namespace
} // namespace zentik
