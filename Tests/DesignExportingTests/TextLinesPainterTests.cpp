/*
 * Draws text runs on small in-memory surfaces and judges the result from the pixels and the
 * reported extent. TextSurface ties a Cairo surface, its context and a painter together, and its
 * pixel helpers reduce the bitmap to figures such as the highest alpha or the sum of all alpha.
 * Exact glyph shapes depend on the installed fonts, so the tests compare runs with each other or
 * with generous bounds. The last test asks Pango directly whether the font families have the
 * glyphs needed.
 */
#include "DesignExporting/CairoHandles.hpp"
#include "DesignExporting/TextLinesPainter.hpp"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>

namespace zentik {
namespace {

// A transparent surface and a context that draws on it, with the painter that draws there.
class TextSurface {
  public:
    TextSurface(int width, int height, TextLinesPainter::Fonts fonts = TextLinesPainter::Fonts::threadDefault)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          context_(cairo_create(surface_.get())), painter_(fonts) {}

    // The flush comes before any pixel is read, because Cairo may still hold back drawing that has
    // not reached the surface's memory.
    std::optional<Rect> draw(const TextRun& run) {
        const std::optional<Rect> drawn = painter_.draw(context_.get(), run);
        cairo_surface_flush(surface_.get());
        return drawn;
    }
    std::optional<Rect> extent(const TextRun& run) { return painter_.extent(context_.get(), run); }

    // Returns one ARGB32 pixel as a native 32-bit number, so alpha is the top byte whatever the
    // machine's byte order. Rows are found by the stride in bytes, which may be larger than width
    // * 4. The coordinates are not checked and must lie on the surface.
    std::uint32_t pixel(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        std::uint32_t value = 0;
        std::memcpy(&value, data + std::ptrdiff_t{y} * cairo_image_surface_get_stride(surface_.get()) + x * 4,
                    sizeof value);
        return value;
    }
    int highestAlpha() const {
        int highest = 0;
        for (int y = 0; y < cairo_image_surface_get_height(surface_.get()); ++y) {
            for (int x = 0; x < cairo_image_surface_get_width(surface_.get()); ++x) {
                highest = std::max(highest, int(pixel(x, y) >> 24));
            }
        }
        return highest;
    }
    // Adds up alpha over the whole surface, so partly covered edge pixels count in proportion and
    // heavier strokes give a larger sum.
    long ink() const {
        long sum = 0;
        for (int y = 0; y < cairo_image_surface_get_height(surface_.get()); ++y) {
            for (int x = 0; x < cairo_image_surface_get_width(surface_.get()); ++x) {
                sum += pixel(x, y) >> 24;
            }
        }
        return sum;
    }
    // The rightmost column holding ink, -1 when none does.
    int rightmostInk() const {
        // Searches from the right edge, so the first column with any ink is the answer.
        for (int x = cairo_image_surface_get_width(surface_.get()) - 1; x >= 0; --x) {
            for (int y = 0; y < cairo_image_surface_get_height(surface_.get()); ++y) {
                if (pixel(x, y) >> 24 != 0) {
                    return x;
                }
            }
        }
        return -1;
    }

  private:
    // Members are initialised in the order they are declared, and context_ is created from
    // surface_, so surface_ has to stay first.
    CairoSurface surface_;
    CairoContext context_;
    TextLinesPainter painter_;
};

TextRun run(std::string_view text, Rect frame, TextLines lines = TextLines::wrapped,
            TextWeight weight = TextWeight::regular, ParsedColor color = {0, 0, 0, 1}) {
    return TextRun{frame, text, 20, weight, color, lines};
}

// The heaviest weight is used so that some pixel lies wholly inside a stroke. Its alpha is then
// the colour's own: 255 when opaque and 0.5 * 255, about 128, at one half.
TEST(TextLinesPainterTests, TheColoursAlphaIsKept) {
    TextSurface opaque(200, 40);
    TextSurface half(200, 40);
    opaque.draw(run("Hello", {0, 0, 200, 40}, TextLines::wrapped, TextWeight::black));
    half.draw(run("Hello", {0, 0, 200, 40}, TextLines::wrapped, TextWeight::black, {1, 0, 0, 0.5}));
    EXPECT_EQ(opaque.highestAlpha(), 255);
    EXPECT_NEAR(half.highestAlpha(), 128, 1);
}

TEST(TextLinesPainterTests, EachWeightDrawsHeavierThanTheOneBefore) {
    // Starting from 0 also requires the lightest weight to leave some ink.
    long previous = 0;
    for (const TextWeight weight : {TextWeight::light, TextWeight::regular, TextWeight::semibold,
                                    TextWeight::bold, TextWeight::black}) {
        TextSurface surface(300, 40);
        surface.draw(run("Weighty", {0, 0, 300, 40}, TextLines::wrapped, weight));
        EXPECT_GT(surface.ink(), previous) << int(weight);
        previous = surface.ink();
    }
}

// The frame ends at x = 50, yet the line runs on past 100. The extent widens to match, while its
// top and height stay those of the frame, and measuring before drawing gives the same rectangle.
TEST(TextLinesPainterTests, ASingleLinePassesTheFrameAndTheExtentSaysHowFar) {
    TextSurface surface(400, 40);
    const TextRun label = run("Continue label", {10, 5, 40, 30}, TextLines::single);
    const std::optional<Rect> measured = surface.extent(label);
    const std::optional<Rect> drawn = surface.draw(label);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(measured, drawn);
    EXPECT_EQ(drawn->y, 5);
    EXPECT_EQ(drawn->height, 30);
    EXPECT_GT(drawn->maxX(), 100);
    EXPECT_GT(surface.rightmostInk(), 100);
    EXPECT_LE(surface.rightmostInk(), drawn->maxX());
}

// Three short words stay within the width of 40 by taking more lines. A single word has no place
// to break, so it is neither split nor cut and runs past 80, twice the frame's width.
TEST(TextLinesPainterTests, WrappedTextBreaksBetweenWordsAndALongWordOverflowsWhole) {
    TextSurface words(400, 100);
    const std::optional<Rect> wrapped = words.draw(run("ab cd ef", {0, 0, 40, 100}));
    ASSERT_TRUE(wrapped);
    EXPECT_LE(words.rightmostInk(), 40);
    TextSurface word(400, 100);
    const std::optional<Rect> overflowing = word.draw(run("Unbreakable", {0, 0, 40, 100}));
    ASSERT_TRUE(overflowing);
    EXPECT_GT(overflowing->maxX(), 80);
    EXPECT_GT(word.rightmostInk(), 80);
}

// A painter with fonts of its own draws on another thread, while the first draws here, what the first
// draws: the same lines and pixels.
TEST(TextLinesPainterTests, APainterWithItsOwnFontsDrawsTheSameOnAnotherThread) {
    const TextRun paragraph = run("Fonts of its own, laid out elsewhere", {0, 0, 120, 100});
    TextSurface here(200, 100);
    TextSurface elsewhere(200, 100, TextLinesPainter::Fonts::own);
    std::optional<Rect> drawnElsewhere;
    // The lambda refers to locals of this test, and drawnElsewhere is written by the other thread,
    // so it may be read only after join().
    std::thread other([&] { drawnElsewhere = elsewhere.draw(paragraph); });
    const std::optional<Rect> drawnHere = here.draw(paragraph);
    other.join();
    ASSERT_TRUE(drawnHere);
    EXPECT_EQ(drawnElsewhere, drawnHere);
    // Two empty surfaces would also match pixel by pixel, so this makes sure there is something to
    // compare.
    EXPECT_GT(here.ink(), 0);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            ASSERT_EQ(elsewhere.pixel(x, y), here.pixel(x, y)) << x << ", " << y;
        }
    }
}

// Covers an empty text, a frame without width, a frame that starts at y = 200 below the 40 pixel
// high surface, and a negative font size. Measuring and drawing must agree that there is nothing,
// and since the runs share one surface, the final check covers them all.
TEST(TextLinesPainterTests, NothingDrawnReportsNoExtent) {
    TextSurface surface(100, 40);
    for (const TextRun& nothing : {run("", {0, 0, 100, 40}), run("Hi", {0, 0, 0, 40}),
                                   run("Hi", {0, 200, 100, 40}), TextRun{{0, 0, 100, 40}, "Hi", -3}}) {
        EXPECT_FALSE(surface.extent(nothing));
        EXPECT_FALSE(surface.draw(nothing));
    }
    EXPECT_EQ(surface.highestAlpha(), 0);
}

// Chinese, Japanese and Korean text takes the glyphs of an installed font (the setup installs one), not
// the boxes of missing ones.
TEST(TextLinesPainterTests, ChineseJapaneseAndKoreanTextHasGlyphs) {
    // The new context belongs to the caller and goes into a handle that releases it. The default
    // font map remains Pango's own and is not released here.
    const GObjectHandle<PangoContext> context(
        pango_font_map_create_context(pango_cairo_font_map_get_default()));
    const FontDescription description(pango_font_description_new());
    pango_font_description_set_family(description.get(), textFontFamilies);
    for (const char* text : {"海报设计", "ポスターの見出し", "포스터 제목"}) {
        const GObjectHandle<PangoLayout> layout(pango_layout_new(context.get()));
        pango_layout_set_font_description(layout.get(), description.get());
        pango_layout_set_text(layout.get(), text, -1);
        // Pixels could not settle this, because the box drawn for a missing glyph leaves ink as
        // well; Pango's count tells the two apart.
        EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.get()), 0) << text;
    }
}

} // namespace
} // namespace zentik
