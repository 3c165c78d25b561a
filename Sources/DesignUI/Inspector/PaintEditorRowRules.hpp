#pragma once

#include "DesignDocument/StyleProperties.hpp"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace zentik {

// The rules of the paint row, over the paint its binding holds (none: no paint) and the row's local state.
// Colour texts pass unchecked: whatever the person typed is what the paint stores.

// The row's own state, kept while it stays on screen: the selected stop (a position in the normalised
// stops) and whether the colour panel shows.
struct PaintRowState {
    std::size_t selectedStopIndex = 0;
    bool isColorPanelOpen = false;

    friend bool operator==(const PaintRowState&, const PaintRowState&) = default;
};

// The colour the panel edits while there is no paint, and the paint the swatch button then sets.
inline constexpr std::string_view noPaintActiveColor = "#344054";
// The colour of a new solid paint when the old paint had none.
inline constexpr std::string_view newSolidPaintColor = "#64748B";
// The end colour of a new radial gradient.
inline constexpr std::string_view newRadialEndColor = "#0F172A";
inline constexpr double newRadialRadius = 0.75;

// The entries of the paint-kind menu, in its order.
enum class PaintKindEntry { solid, linear, radial, removePaint };

enum class GradientShape { linear, radial };

// What one action of the row leaves: its local state, and the paint it writes through the binding when it
// writes one.
struct PaintRowOutcome {
    PaintRowState state;
    bool writesPaint = false;
    std::optional<Paint> paint;

    friend bool operator==(const PaintRowOutcome&, const PaintRowOutcome&) = default;
};

// A solid paint's colour, or a gradient's first stored stop's (unsorted); none without paint or stops.
std::optional<ColorValue> primaryColor(const std::optional<Paint>& paint);

// The colour the colour panel edits: a solid paint's, noPaintActiveColor without paint, or the selected
// stop's among the normalised stops of a gradient.
ColorValue activeColor(const std::optional<Paint>& paint, std::size_t selectedStopIndex);

// The paint after the colour panel picks `color`: solid for a solid paint or none; for a gradient, its
// normalised stops with the selected one recoloured, its geometry kept.
Paint paintWithActiveColor(const std::optional<Paint>& paint, std::size_t selectedStopIndex,
                           const ColorValue& color);

// The hex field's write: the trimmed text as a solid colour; blank removes the paint.
std::optional<Paint> paintFromPrimaryHex(std::string_view text);

// A menu entry always builds its paint anew from the primary colour; the three kinds open the colour
// panel (the gradients select their first stop), "Remove paint" closes it.
PaintRowOutcome choosingPaintKind(const std::optional<Paint>& paint, PaintRowState state,
                                  PaintKindEntry entry);

// The swatch button: a row without paint first gets solid noPaintActiveColor; the panel toggles.
PaintRowOutcome clickingPaintSwatch(const std::optional<Paint>& paint, PaintRowState state);

// New stops from the gradient editor, stored normalised while the paint is a gradient of `shape` (else
// nothing is written); the selection drops to the last stop when the list got shorter.
PaintRowOutcome updatingGradientStops(const std::optional<Paint>& paint, PaintRowState state,
                                      GradientShape shape, const std::vector<GradientStop>& stops);

// A linear gradient with new end points, its stored stops unchanged; none for any other paint.
std::optional<Paint> paintWithDirection(const std::optional<Paint>& paint, Point startPoint, Point endPoint);

// A radial gradient with a new centre and a radius limited as the editor's size field limits it, its
// stored stops unchanged; none for any other paint.
std::optional<Paint> paintWithRadial(const std::optional<Paint>& paint, Point center, double radius);

// The gradient the editor shows: the stored one with its stops normalised.
Paint gradientAsEdited(const Paint& gradient);

} // namespace zentik
