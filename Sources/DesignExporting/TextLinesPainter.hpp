#pragma once

#include "DesignExporting/CairoHandles.hpp"
#include "DesignExporting/ColorParsing.hpp"
#include "DesignExporting/TextWeight.hpp"
#include "DesignExporting/VisibleText.hpp"
#include "DesignFoundation/Geometry.hpp"

#include <cairo.h>
#include <pango/pango.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zentik {

// The font families every drawn text asks for, in order; fontconfig tries them for every character, so
// DejaVu Sans draws what Inter lacks or stands in when Inter is not installed.
inline constexpr const char* textFontFamilies = "Inter,DejaVu Sans";

// One text to draw, in the units of the drawing context.
struct TextRun {
    Rect frame;
    std::string_view text;
    double fontSize = 16;
    TextWeight weight = TextWeight::regular;
    ParsedColor color; // its alpha included
    TextLines lines = TextLines::wrapped;
    // False for a text whose height hugs: the layout measures it one line high, so every line it forms is
    // drawn, running below the frame.
    bool clipsToFrame = true;
};

// Draws texts the way every picture of a page shows them, knowing nothing of documents: from the frame's
// top-left corner, left-aligned, formed into lines as `lines` says, never hyphenated. Text is drawn whole
// across the width (a single line or a long word passes the frame's right edge) and clipped only at the
// frame's top and bottom, where its ink would leave the frame, unless the run asks not to be clipped. Only
// what can show in the context's clip is laid out. A font size that is not a positive number or is beyond
// 65,535 pixels per em, a frame without area, or text that is not valid UTF-8 or holds a NUL where it is read
// draws nothing. One text layout and one font setup per size and weight serve every text the painter draws.
//
// Lines are measured in the run's own units with unhinted metrics, whatever the context's scale, so a text
// breaks after the same words at every scale and a larger picture is the smaller one at a finer resolution.
class TextLinesPainter {
  public:
    // Where the painter takes its fonts from: the font map Pango keeps for the thread that first lays out, or
    // one of the painter's own, for a painter that lays out on more than one thread in turn (a font map
    // serves one thread at a time).
    enum class Fonts { threadDefault, own };

    explicit TextLinesPainter(Fonts fonts = Fonts::threadDefault);
    // A painter that takes its fonts from `fontMap`, which it keeps; the map must serve no other thread while
    // this painter lays out.
    explicit TextLinesPainter(PangoFontMap* fontMap);

    // Draws the run; returns the area it may have drawn on (the frame's height, down to the text's bottom
    // when it is not clipped, and across from the frame's left edge to the further of its right edge and the
    // text's), none when it drew nothing.
    std::optional<Rect> draw(cairo_t* context, const TextRun& run);
    // The area `draw` would report, without drawing.
    std::optional<Rect> extent(cairo_t* context, const TextRun& run);
    // The text of each line `draw` would draw, top to bottom; none when it would draw nothing.
    std::vector<std::string> drawnLines(cairo_t* context, const TextRun& run);

  private:
    struct Layout {
        PangoLayout* layout;
        Rect visible;
        Rect extent;
    };

    // What a layout's lines follow from: none of it depends on the drawing's scale.
    struct LayoutKey {
        std::string text;
        int width = -1; // Pango units; -1 for no wrapping
        double fontSize = 0;
        TextWeight weight = TextWeight::regular;

        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    struct LayoutKeyHash {
        std::size_t operator()(const LayoutKey& key) const noexcept;
    };

    std::optional<Layout> laidOut(cairo_t* context, const TextRun& run);
    PangoLayout* layout(const LayoutKey& key);
    const PangoFontDescription* font(double fontSize, TextWeight weight);

    GObjectHandle<PangoFontMap> fontMap_; // null for the thread's default
    GObjectHandle<PangoContext> pango_;
    // The texts laid out lately, so that a text drawn again, at another zoom or into another tile, is not
    // shaped and broken into lines again; dropped all at once when full.
    std::unordered_map<LayoutKey, GObjectHandle<PangoLayout>, LayoutKeyHash> layouts_;
    std::map<std::pair<double, TextWeight>, FontDescription> fonts_;
};

} // namespace zentik
