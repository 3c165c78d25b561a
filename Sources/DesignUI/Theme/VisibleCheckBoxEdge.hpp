#pragma once

class QCheckBox;

namespace zentik {

// Draws the check box's square with an edge in its text colour, faded: the style derives the edge from the
// window colour, which vanishes against the dark scheme's fields. Follows every palette the box takes.
void drawVisibleCheckBoxEdge(QCheckBox& box);

} // namespace zentik
