/*
 * Lines children up one after another along a main axis and aligns each on the cross axis. One
 * routine serves rows and columns, reading and writing its fields through a set of member
 * pointers. It needs two passes, because the starting point and gap depend on the total length of
 * all children. mainAxisLayout makes the same walk over plain lengths, and both take their start
 * and gap from mainAxisStart.
 */
#include "DesignLayout/FlowLayout.hpp"

#include "DesignLayout/LayoutMath.hpp"

#include <cstddef>

namespace zentik {

namespace {

// Which fields play the main and the cross axis: a column is a row with the axes swapped.
struct FlowAxes {
    double Size::*mainLength;
    double Size::*crossLength;
    double Insets::*mainStart;
    double Insets::*crossStart;
    double Rect::*mainPosition;
    double Rect::*crossPosition;
};

constexpr FlowAxes rowAxes{&Size::width, &Size::height, &Insets::leading, &Insets::top, &Rect::x, &Rect::y};
// Holds the members of rowAxes with main and cross exchanged in each pair. The two members of a
// pair have the same type, so a mixed-up order would still compile.
constexpr FlowAxes columnAxes{&Size::height,    &Size::width, &Insets::top,
                              &Insets::leading, &Rect::y,     &Rect::x};

void arrangeFlowChildren(const std::vector<const DesignNode*>& children, const DesignNode& parent,
                         const Rect& parentFrame, NodeMeasurer& measurer, const FlowAxes& axes,
                         std::vector<Rect>& frames) {
    frames.clear();
    // Comes after the clear, so a parent without children leaves no old frames behind, and
    // mainAxisStart is not asked about zero items.
    if (children.empty()) {
        return;
    }
    const LayoutProperties& layout = parent.authored.layout;
    const Size inner = innerSize(parentFrame.size(), layout.padding);

    // Sized first, placed once every child has its size.
    double totalLength = 0;
    for (const Size& size : measurer.inFlowSizes(parent, children, inner)) {
        // The frame carries the child's size until the second loop fills in its position, so no
        // separate list of sizes is kept.
        frames.push_back(Rect{0, 0, size.width, size.height});
        totalLength += size.*axes.mainLength;
    }
    const MainAxisStart start =
        mainAxisStart(totalLength, frames.size(), inner.*axes.mainLength, layout.padding.*axes.mainStart,
                      layout.gap, layout.justifyContent);

    double cursor = start.position;
    for (Rect& frame : frames) {
        // A child larger than the inner cross length has no free space, so it starts at the
        // padding edge under every alignment and extends past the far side.
        const double freeCross = clampedAtZero(inner.*axes.crossLength - frame.size().*axes.crossLength);
        frame.*axes.mainPosition = cursor;
        frame.*axes.crossPosition =
            crossAxisOffset(layout.padding.*axes.crossStart, freeCross, layout.alignItems);
        cursor = cursor + (start.gap + frame.size().*axes.mainLength);
    }
}

} // namespace

// Expects at least one item. With available 100, origin 5, gap 10 and two items totalling 50, the
// free space is 40: center starts at 25, end at 45, and spaceBetween starts at 5 with a gap of 50.
MainAxisStart mainAxisStart(double totalSize, std::size_t count, double available, double origin,
                            double defaultGap, LayoutDistribution distribution) {
    const auto items = static_cast<double>(count);
    // Items that overflow leave a free space of 0, so center and end then start at the origin just
    // as start does.
    const double freeSpace = clampedAtZero(available - (defaultGap * (items - 1) + totalSize));
    switch (distribution) {
    case LayoutDistribution::start:
        break;
    case LayoutDistribution::center:
        return {origin + freeSpace * 0.5, defaultGap};
    case LayoutDistribution::end:
        return {origin + freeSpace, defaultGap};
    case LayoutDistribution::spaceBetween:
        // The authored gap is replaced here, not added to. A single item gets gap 0, which avoids
        // dividing by zero, and overflowing items end up touching.
        return {origin, count == 1 ? 0.0 : clampedAtZero(available - totalSize) / (items - 1)};
    }
    return {origin, defaultGap};
}

// Sizes 20 and 30 with available 100, origin 5, gap 10 and end distribution give the positions 45
// and 75, so the last item ends at 105, the far edge. An empty list returns no positions and the
// default gap.
MainAxisPlacement mainAxisLayout(const std::vector<double>& itemSizes, double available, double origin,
                                 double defaultGap, LayoutDistribution distribution) {
    if (itemSizes.empty()) {
        return {{}, defaultGap};
    }
    double total = 0;
    for (double size : itemSizes) {
        total += size;
    }
    const MainAxisStart start =
        mainAxisStart(total, itemSizes.size(), available, origin, defaultGap, distribution);
    MainAxisPlacement placement{{}, start.gap};
    placement.positions.reserve(itemSizes.size());
    double cursor = start.position;
    for (double size : itemSizes) {
        placement.positions.push_back(cursor);
        cursor = cursor + (start.gap + size);
    }
    return placement;
}

// The near edge already includes the padding. A near edge of 4 and free space of 30 give 4, 19 and
// 34 for start, center and end. The free space is used as passed in, so the caller does the
// clamping.
double crossAxisOffset(double nearEdge, double freeSpace, LayoutAlignment alignment) {
    switch (alignment) {
    case LayoutAlignment::start:
        return nearEdge;
    case LayoutAlignment::center:
        return nearEdge + freeSpace * 0.5;
    case LayoutAlignment::end:
        return nearEdge + freeSpace;
    }
    return nearEdge;
}

void arrangeRowChildren(const std::vector<const DesignNode*>& children, const DesignNode& parent,
                        const Rect& parentFrame, NodeMeasurer& measurer, std::vector<Rect>& frames) {
    arrangeFlowChildren(children, parent, parentFrame, measurer, rowAxes, frames);
}

void arrangeColumnChildren(const std::vector<const DesignNode*>& children, const DesignNode& parent,
                           const Rect& parentFrame, NodeMeasurer& measurer, std::vector<Rect>& frames) {
    arrangeFlowChildren(children, parent, parentFrame, measurer, columnAxes, frames);
}

} // namespace zentik
