#pragma once

#include "DesignDocument/DesignNode.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/NodeMeasurer.hpp"

#include <vector>

namespace zentik {

// Children placed by their own authored position rather than by a flow: the in-flow children of a freeform
// parent and the floating (absolute, overlay) children of any parent. Each is measured against its container
// and then pinned by its constraints relative to the container size it was authored against (`referenceSize`,
// the present container when absent). Children may overlap and extend past the container; nothing is clipped.

// The area inside the parent's padding: (leading, top, inner width, inner height).
Rect freeformContainer(const LayoutProperties& parent, const Rect& parentFrame);

// The parent's whole box, padding ignored: (0, 0, width, height).
Rect floatingContainer(const Rect& parentFrame);

// The child's frame relative to the parent. Missing x and y count as 0; only the scale factors are guarded
// against a reference length of 0 or less, so `right` and `center` use the reference length as it is.
Rect constrainedFrame(const DesignNode& child, const Rect& container, NodeMeasurer& measurer);

// The frames of a freeform parent's in-flow children, in child order, written over `frames` (its memory is
// reused).
void arrangeFreeformChildren(const std::vector<const DesignNode*>& children, const DesignNode& parent,
                             const Rect& parentFrame, NodeMeasurer& measurer, std::vector<Rect>& frames);

// The frames of a parent's floating children, in child order, written over `frames`.
void arrangeFloatingChildren(const std::vector<const DesignNode*>& children, const Rect& parentFrame,
                             NodeMeasurer& measurer, std::vector<Rect>& frames);

} // namespace zentik
