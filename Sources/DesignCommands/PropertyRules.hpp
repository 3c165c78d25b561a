#pragma once

#include "DesignDocument/LayoutProperties.hpp"
#include "DesignDocument/StyleProperties.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace zentik {

// The rules a value must meet before any road (an agent's patch, an editor edit) writes it into a node: one
// rule book, so every road refuses the same values with the same reason. The rules judge changes only;
// a file that already holds a value outside them still opens and validates.

// The largest length, font size or image scale a node may be given: far beyond any design, and still well
// inside what the canvas, the PNG and the SVG can draw.
inline constexpr double largestDrawableMagnitude = 1'000'000;

// The longest delay or duration, in seconds, an animation may be given: its preview steps through every
// frame, and hours of them would stall it. Fields refuse longer ones; drags and sliders stop at it.
inline constexpr double longestAnimationTime = 3600;

// The style values a change writes; an absent member is not being written.
struct StyleValues {
    std::optional<double> opacity;
    std::optional<double> cornerRadius;
    std::optional<double> strokeWidth;
    std::optional<double> fontSize;
    std::optional<std::int64_t> fontWeight;
};

// The layout values a change writes; an absent member is not being written.
struct LayoutValues {
    std::optional<double> gap;
    std::optional<Insets> padding;
    std::optional<Dimension> width;
    std::optional<Dimension> height;
};

// The reason for the first rule the values break, in the order of the members; none when all pass. A NaN
// breaks every rule.
std::optional<std::string> styleValuesProblem(const StyleValues& values);
std::optional<std::string> layoutValuesProblem(const LayoutValues& values);
// An image crop's scale: above 0 and at most the largest drawable magnitude.
std::optional<std::string> imageScaleProblem(double scale);

// Every value `style` holds, for a node that a change creates: all of them are new to the document.
StyleValues storedStyleValues(const StyleProperties& style);
// Every value `layout` holds, for a node that a change creates.
LayoutValues storedLayoutValues(const LayoutProperties& layout);

// The members of `style` that differ from `current`, the node's style before the change.
StyleValues changedStyleValues(const StyleProperties& style, const StyleProperties& current);
// The members of `layout` that differ from `current`, the node's layout before the change.
LayoutValues changedLayoutValues(const LayoutProperties& layout, const LayoutProperties& current);

// The spacing part of the layout values: the gap and the padding alone.
LayoutValues spacingValues(const LayoutValues& values);

// A page is drawn at its fixed size, so a fixed length of 0 or less leaves it nothing to draw. Fill and hug
// resolve to the viewport.
bool isPositivePageLength(const Dimension& length);

} // namespace zentik
