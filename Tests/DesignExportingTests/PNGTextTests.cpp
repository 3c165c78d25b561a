/*
 * Checks how text commands become PNG pixels: the face chosen for a weight, wrapping and clipping,
 * opacity, font size, and input that draws nothing. The pixel tests export a single hand-made
 * command, decode the PNG and measure alpha, either its sum, its maximum in a rectangle or the
 * rows it reaches. Most use an empty document, so the command alone describes the text. Where the
 * node's own width and height matter, a small document holding that node is built, because the
 * form of a text is looked up there by node id.
 */
#include "DesignExporting/PNGTextDrawing.hpp"
#include "DesignExporting/ZentikExporter.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "PNGTesting.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::Bitmap;

// The command is filled by position, and its weight comes before its opacity, the reverse of the
// parameters here. A text without a weight stays without one, which selects the regular face.
RenderText text(std::string characters, Rect frame, double fontSize = 40, ColorValue color = "#000000",
                double opacity = 1, std::optional<std::int64_t> weight = std::nullopt) {
    return RenderText{NodeID("t"), frame, std::move(characters), std::move(color), fontSize, weight, opacity};
}

// The frame is in canvas units within `bounds`, and `scale` changes the output size alone: bounds
// of 150 x 150 at scale 2 ask for 300 x 300. Tests that expect alpha 0 rely on the default options
// leaving the background transparent.
Bitmap rendered(const RenderText& command, Size bounds, double scale = 1) {
    const DesignDocument document = DesignDocument::empty("0.1");
    return test_support::decodedPNG(ZentikExporter().png({command}, bounds,
                                                         {bounds.width * scale, bounds.height * scale},
                                                         ZentikExportOptions{}, document, std::nullopt));
}

// Sums alpha instead of counting pixels, so anti-aliased edges count in part and small differences
// in stroke width show. A 300 x 60 bitmap adds up to at most 4,590,000, which fits a 32-bit long.
long inkOf(const Bitmap& bitmap) {
    long ink = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            ink += bitmap.at(x, y).alpha;
        }
    }
    return ink;
}

// The rows sit on both sides of each boundary, 349 and 350, 499 and 500, 699 and 700. Negative and
// extreme weights fall into the outermost faces, and a missing weight counts as regular.
TEST(PNGText, WeightsFallIntoFourFaces) {
    const struct {
        std::optional<std::int64_t> weight;
        ExportFontWeight face;
    } rows[] = {
        {100, ExportFontWeight::light},       {349, ExportFontWeight::light},
        {-5, ExportFontWeight::light},        {350, ExportFontWeight::regular},
        {400, ExportFontWeight::regular},     {std::nullopt, ExportFontWeight::regular},
        {499, ExportFontWeight::regular},     {500, ExportFontWeight::semibold},
        {650, ExportFontWeight::semibold},    {699, ExportFontWeight::semibold},
        {700, ExportFontWeight::bold},        {900, ExportFontWeight::bold},
        {INT64_MIN, ExportFontWeight::light}, {INT64_MAX, ExportFontWeight::bold},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(exportFontWeight(row.weight), row.face) << row.weight.value_or(-1);
    }
}

// Width and height act independently: a hugging width gives a single line and other widths wrap,
// while a hugging height shows everything and other heights clip.
TEST(PNGText, ATextFormsLinesAndClipsAsItsNodeHugs) {
    const struct {
        Dimension width;
        Dimension height;
        TextLines lines;
        bool clipsToFrame;
    } rows[] = {
        {Dimension::hug(), Dimension::hug(), TextLines::single, false},
        {Dimension::fixed(100), Dimension::hug(), TextLines::wrapped, false},
        {Dimension::hug(), Dimension::fixed(40), TextLines::single, true},
        {Dimension::fill(), Dimension::fixed(40), TextLines::wrapped, true},
    };
    for (const auto& row : rows) {
        DesignDocument document = DesignDocument::empty("0.1");
        test_support::addRootPage(document, test_support::makePage("page"));
        DesignNode node = test_support::makeNode("t", NodeType::text);
        node.authored.layout.width = row.width;
        node.authored.layout.height = row.height;
        test_support::attach(document, NodeID("page"), node);
        const TextForm form = textFormOf(document, NodeID("t"));
        EXPECT_EQ(form.lines, row.lines);
        EXPECT_EQ(form.clipsToFrame, row.clipsToFrame);
        // The two single-answer functions must agree with the combined form, so they are held to
        // the same row.
        EXPECT_EQ(textLinesOf(document, NodeID("t")), row.lines);
        EXPECT_EQ(textClipsToFrame(document, NodeID("t")), row.clipsToFrame);
    }
    // A node the document lacks wraps and clips.
    const TextForm missing = textFormOf(DesignDocument::empty("0.1"), NodeID("t"));
    EXPECT_EQ(missing.lines, TextLines::wrapped);
    EXPECT_TRUE(missing.clipsToFrame);
}

// The four weights select the four faces. The strict comparisons also fail if two weights end up
// drawn with the same face, since their ink would then be equal.
TEST(PNGText, HeavierFacesDrawMoreInk) {
    const Rect frame{0, 0, 300, 60};
    const long light = inkOf(rendered(text("Heavy", frame, 40, "#000000", 1, 300), {300, 60}));
    const long regular = inkOf(rendered(text("Heavy", frame, 40, "#000000", 1, 400), {300, 60}));
    const long semibold = inkOf(rendered(text("Heavy", frame, 40, "#000000", 1, 600), {300, 60}));
    const long bold = inkOf(rendered(text("Heavy", frame, 40, "#000000", 1, 700), {300, 60}));
    EXPECT_LT(light, regular);
    EXPECT_LT(regular, semibold);
    EXPECT_LT(semibold, bold);
}

TEST(PNGText, OpacityReplacesTheColoursAlpha) {
    const Rect frame{0, 0, 100, 60};
    // The colour's own alpha is 0x80, or 128. Opacity 0.5 alone gives about 127.5, whereas
    // multiplying the two would give about 64. The tolerance allows for rounding.
    EXPECT_NEAR(rendered(text("H", frame, 40, "#FF000080", 0.5), {100, 60}).maximumAlpha(), 128, 2);
    EXPECT_EQ(rendered(text("H", frame, 40, "#FF000080", 1), {100, 60}).maximumAlpha(), 255);
    // Even a colour with alpha 00 is drawn fully opaque at opacity 1.
    EXPECT_EQ(rendered(text("H", frame, 40, "#FF000000", 1), {100, 60}).maximumAlpha(), 255);
}

// Covers malformed colours, sizes that are zero, negative, not a number or too large, a byte that
// can't occur in UTF-8, an embedded null and a frame without width. The export must still yield a
// readable PNG: an undecodable one would also measure 0, but decodedPNG reports that failure
// itself. The string with the null is built with an explicit length, as it would otherwise end
// after the first H.
TEST(PNGText, TextsThatCannotBeDrawnLeaveNoInk) {
    const Rect frame{0, 0, 100, 60};
    for (const RenderText& command :
         {text("H", frame, 40, "#12"), text("H", frame, 40, "black"), text("H", frame, 0),
          text("H", frame, -16), text("H", frame, std::numeric_limits<double>::quiet_NaN()),
          text("H", frame, 1e12), text("H", frame, 70'000), text("H\xFF", frame),
          text(std::string("H\0H", 3), frame), text("H", {0, 0, 0, 60})}) {
        EXPECT_EQ(rendered(command, {100, 60}).maximumAlpha(), 0) << command.text << " " << command.fontSize;
    }
}

TEST(PNGText, FontSizesAreCanvasUnits) {
    // The cap height of Inter and DejaVu Sans is about 0.73 of the font size: 16 at scale 2 is 32 pixels.
    const struct {
        double fontSize;
        double scale;
        double capHeight;
    } rows[] = {{16, 2, 23.3}, {16, 1, 11.7}, {100, 1, 72.8}};
    for (const auto& row : rows) {
        // An H has a flat top and foot, so its inked rows span the cap height: 0.728 * 16 * 2 is
        // about 23.3.
        const Bitmap bitmap = rendered(text("H", {0, 0, 150, 150}, row.fontSize), {150, 150}, row.scale);
        const auto [first, last] = bitmap.inkedRows();
        // Both rows are inclusive, hence the + 1. A blank bitmap gives -1 and -1, a height of 1,
        // which misses each expected value by more than the tolerance.
        EXPECT_NEAR(last - first + 1, row.capHeight, 2.5) << row.fontSize << " at " << row.scale;
    }
}

// These commands name no node of the document, so they are wrapped as texts of fixed width are.
TEST(PNGText, WrapsBetweenWordsAndClipsOnlyAtTheFramesTopAndBottom) {
    // The three bitmaps are 400 wide whatever the frame, so ink that passes the right edge of a 45
    // wide frame stays visible.
    const Bitmap oneLine = rendered(text("HH HH", {0, 0, 400, 200}, 20), {400, 200});
    const Bitmap twoLines = rendered(text("HH HH", {0, 0, 45, 200}, 20), {400, 200});
    const Bitmap oneWord = rendered(text("HHHHHHHHHH", {0, 0, 45, 200}, 20), {400, 200});
    EXPECT_GT(twoLines.inkedRows().second, oneLine.inkedRows().second + 15);
    // A word wider than the frame is neither broken nor cut at the frame's right edge.
    EXPECT_EQ(oneWord.inkedRows(), oneLine.inkedRows());
    // The frame ends at x = 45, so ink from 100 onwards proves that the word runs on.
    EXPECT_GT(oneWord.maximumAlpha(100, 0, 400, 200), 0);

    // The frame covers rows 10 to 21, while a capital at size 40 is about 29 high and can't fit.
    // Some of it must show, with nothing from row 22 down or above row 10.
    const Bitmap clipped = rendered(text("H", {10, 10, 100, 12}, 40), {150, 100});
    EXPECT_GT(clipped.maximumAlpha(), 0);
    EXPECT_EQ(clipped.maximumAlpha(0, 22, 150, 100), 0);
    EXPECT_EQ(clipped.maximumAlpha(0, 0, 150, 10), 0);
}

// A text 160 wide whose two words take two lines: the layout measures a text whose height hugs one line
// high (38.4 at 32), and its second line runs below that box.
TEST(PNGText, ATextWhoseHeightHugsShowsEveryLineBelowItsBox) {
    const struct {
        const char* what;
        Dimension height;
        bool inkBelowTheBox;
    } rows[] = {{"height hugs", Dimension::hug(), true}, {"height fixed", Dimension::fixed(38.4), false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        DesignDocument document = DesignDocument::empty("0.1");
        test_support::addRootPage(document, test_support::makePage("page", 200, 120));
        DesignNode sale = test_support::makeNode("sale", NodeType::text);
        sale.authored.text = "Spring sale";
        sale.authored.layout.width = Dimension::fixed(160);
        sale.authored.layout.height = row.height;
        test_support::attach(document, NodeID("page"), sale);
        // The command is the same for both rows of the table; the height that differs is set on
        // the node, so a change in clipping must come from the document.
        const RenderText command{
            NodeID("sale"), {0, 0, 160, 38.4}, "Spring sale", "#000000", 32, std::nullopt, 1};

        const Bitmap bitmap = test_support::decodedPNG(ZentikExporter().png(
            {command}, {200, 120}, {200, 120}, ZentikExportOptions{}, document, std::nullopt));
        EXPECT_GT(bitmap.maximumAlpha(0, 0, 200, 38), 0);
        // The box ends at 38.4, inside row 38. Starting at row 40 keeps the partly covered edge
        // out of the check.
        EXPECT_EQ(bitmap.maximumAlpha(0, 40, 200, 120) > 0, row.inkBelowTheBox);
        if (row.inkBelowTheBox) {
            const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 120));
            const CairoContext context(cairo_create(surface.get()));
            // Ink below the box could also come from the descenders of "Spring", so the line break
            // itself is checked too.
            EXPECT_EQ(TextPainter(document).drawnLines(context.get(), command),
                      (std::vector<std::string>{"Spring ", "sale"}));
        }
    }
}

} // namespace
} // namespace zentik
