#pragma once

#include "DuzaziDurOred/Session/EditorPanelLayout.hpp"
#include "DuzaziDurOred/Session/EditorWorkspaceChrome.hpp"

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

// The widths shown while a drag goes on: the proposal recorded on a copy of `layout`, which clamps again and
// keeps the centre's minimum, then resolved for the window and the collapsed panels. `layout` is not changed.
EditorResolvedPanelWidths liveResizeWidths(EditorPanelLayout layout, EditorChromePanel panel,
                                           double totalWidth, const EditorResolvedPanelWidths& start,
                                           double delta, double scale, bool isLeftCollapsed,
                                           bool isRightCollapsed);

} // namespace zentik
