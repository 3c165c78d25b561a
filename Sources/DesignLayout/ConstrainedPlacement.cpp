/*
 * Turns measured child sizes into frames relative to the parent, for children that no flow places.
 * Both arrange functions build the container rectangle first, get sizes from the measurer against
 * that container, and then pin each child one axis at a time. The two axes share their arithmetic
 * and differ only in which constraint picks the formula. Freeform children are measured in one
 * call for the whole list, floating children one by one.
 */
#include "DesignLayout/ConstrainedPlacement.hpp"

#include "DesignLayout/LayoutMath.hpp"

#include <cstddef>
#include <span>

namespace zentik {

namespace {

// The offset and length along one axis.
struct AxisPlacement {
    double offset;
    double length;
};

// Shared by both axes: the container length, the reference length, the authored offset and the measured
// length.
struct AxisInputs {
    double containerLength;
    double referenceLength;
    double authoredOffset;
    double measuredLength;
};

// A reference length of 0 or less gives the factor 1, so a scaled child keeps its authored offset
// and measured length and nothing is divided by zero.
double scaleFactor(double containerLength, double referenceLength) {
    return referenceLength > 0 ? containerLength / referenceLength : 1.0;
}

// Keeps the distance to the far edge that the child had in the reference length.
double farEdgeOffset(const AxisInputs& in) {
    // With container 300, reference 200, offset 150 and length 40, the child ended 10 short of the
    // edge, so its offset becomes 300 - 10 - 40 = 250.
    return in.containerLength - ((in.referenceLength - in.authoredOffset) - in.measuredLength) -
           in.measuredLength;
}

// Keeps the offset of the child's centre from the container's centre that it had in the reference length.
double centeredOffset(const AxisInputs& in) {
    // With container 300, reference 200, offset 50 and length 40, the child's centre lay at 70, 30
    // before the middle of the reference. It now belongs at 150 - 30 = 120, which gives the offset
    // 100.
    return (in.containerLength * 0.5 +
            ((in.authoredOffset + in.measuredLength * 0.5) - in.referenceLength * 0.5)) -
           in.measuredLength * 0.5;
}

// The one placement that changes the measured length. Container 300 over reference 200 is a factor
// of 1.5, so offset 20 and length 40 become 30 and 60.
AxisPlacement scaledPlacement(const AxisInputs& in) {
    const double factor = scaleFactor(in.containerLength, in.referenceLength);
    return {in.authoredOffset * factor, in.measuredLength * factor};
}

AxisPlacement horizontalPlacement(HorizontalConstraint constraint, const AxisInputs& in) {
    switch (constraint) {
    case HorizontalConstraint::left:
        return {in.authoredOffset, in.measuredLength};
    case HorizontalConstraint::right:
        return {farEdgeOffset(in), in.measuredLength};
    case HorizontalConstraint::center:
        return {centeredOffset(in), in.measuredLength};
    case HorizontalConstraint::scale:
        return scaledPlacement(in);
    }
    // A value that matches no case is pinned like left.
    return {in.authoredOffset, in.measuredLength};
}

AxisPlacement verticalPlacement(VerticalConstraint constraint, const AxisInputs& in) {
    switch (constraint) {
    case VerticalConstraint::top:
        return {in.authoredOffset, in.measuredLength};
    case VerticalConstraint::bottom:
        return {farEdgeOffset(in), in.measuredLength};
    case VerticalConstraint::center:
        return {centeredOffset(in), in.measuredLength};
    case VerticalConstraint::scale:
        return scaledPlacement(in);
    }
    // A value that matches no case is pinned like top.
    return {in.authoredOffset, in.measuredLength};
}

// The frame of `child`, measured at `measured`, pinned in `container`.
Rect placedFrame(const DesignNode& child, const Rect& container, Size measured) {
    const LayoutProperties& layout = child.authored.layout;
    // Without a reference size the container stands in for it, and every constraint then comes out
    // at the authored offset, apart from rounding, with the length unchanged.
    const Size reference = layout.constraints.referenceSize.value_or(container.size());
    const AxisPlacement horizontal =
        horizontalPlacement(layout.constraints.horizontal,
                            {container.width, reference.width, layout.x.value_or(0), measured.width});
    const AxisPlacement vertical =
        verticalPlacement(layout.constraints.vertical,
                          {container.height, reference.height, layout.y.value_or(0), measured.height});
    // The offsets count from the container's origin. Adding that origin makes the frame relative
    // to the parent: an offset of 5 inside a leading padding of 10 gives x = 15.
    return {container.x + horizontal.offset, container.y + vertical.offset, horizontal.length,
            vertical.length};
}

} // namespace

// The origin is the padding corner in the parent's own coordinates, so the position of parentFrame
// plays no part.
Rect freeformContainer(const LayoutProperties& parent, const Rect& parentFrame) {
    const Size inner = innerSize(parentFrame.size(), parent.padding);
    return {parent.padding.leading, parent.padding.top, inner.width, inner.height};
}

Rect floatingContainer(const Rect& parentFrame) {
    return {0, 0, parentFrame.width, parentFrame.height};
}

Rect constrainedFrame(const DesignNode& child, const Rect& container, NodeMeasurer& measurer) {
    // The child is measured against the present container; the reference size enters only
    // afterwards, when the child is pinned.
    return placedFrame(child, container, measurer.measuredSize(child, container.size()));
}

void arrangeFreeformChildren(const std::vector<const DesignNode*>& children, const DesignNode& parent,
                             const Rect& parentFrame, NodeMeasurer& measurer, std::vector<Rect>& frames) {
    const Rect container = freeformContainer(parent.authored.layout, parentFrame);
    // The sizes are read by the same index as the children, so the two must run in parallel. The
    // span does not own them, and the loop below makes no further call on the measurer while
    // reading it.
    const std::span<const Size> sizes = measurer.inFlowSizes(parent, children, container.size());
    frames.clear();
    for (std::size_t index = 0; index < children.size(); ++index) {
        frames.push_back(placedFrame(*children[index], container, sizes[index]));
    }
}

void arrangeFloatingChildren(const std::vector<const DesignNode*>& children, const Rect& parentFrame,
                             NodeMeasurer& measurer, std::vector<Rect>& frames) {
    const Rect container = floatingContainer(parentFrame);
    frames.clear();
    for (const DesignNode* child : children) {
        frames.push_back(constrainedFrame(*child, container, measurer));
    }
}

} // namespace zentik
