#pragma once

namespace zentik {

// Lets assistive technology see the layer rows, which are painted rather than made of widgets: each row is
// a list item named after its layer, with its lock and eye buttons as children that carry their labels as
// names and press like a click. Qt keeps its accessibility factories for the whole program; calling this
// again adds nothing.
void installLayerRowsAccessibility();

} // namespace zentik
