#pragma once

#include "DuzaziDurOred/Session/State/EditorPanelLayout.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

namespace zentik {

// `width` on the device-pixel grid of a screen with `scale` device pixels per point: the nearest whole
// device pixel, halves away from zero. A scale that is not positive and finite counts as 1.
double pixelRoundedWidth(double width, double scale) noexcept;

// The side widths a divider drag proposes, before the layout's own fitting: `start` holds the widths at the
// drag's first movement and `delta` the drag's whole horizontal translation. The dragged panel's width is
// clamped to its bounds; the other side keeps its share, against the centre, of the room left over. Only
// leftWidth and rightWidth of the result are meaningful.
EditorResolvedPanelWidths proposedResizeWidths(EditorChromePanel panel, double totalWidth,
                                               const EditorResolvedPanelWidths& start, double delta,
                                               double scale) noexcept;

// A proposal with both sides open, fitted so that the layout keeps it as it is: the layout would shrink both
// sides by one factor for the centre's minimum, drawing a side below its own minimum that a release then
// clamps back. Here the other side gives way down to its minimum, then the dragged side stops. Where the
// window cannot hold both minimums beside the centre, both sides are at their minimums.
EditorResolvedPanelWidths fittedResizeWidths(EditorChromePanel panel, double totalWidth,
                                             const EditorResolvedPanelWidths& proposal);

// The widths shown while a drag goes on: the proposal, fitted while the other side is open, recorded on a
// copy of `layout`, which clamps again and keeps the centre's minimum, then resolved for the window and the
// collapsed panels. `layout` is not changed.
EditorResolvedPanelWidths liveResizeWidths(EditorPanelLayout layout, EditorChromePanel panel,
                                           double totalWidth, const EditorResolvedPanelWidths& start,
                                           double delta, double scale, bool isLeftCollapsed,
                                           bool isRightCollapsed);

} // namespace zentik
