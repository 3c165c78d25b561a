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
constexpr FlowAxes columnAxes{&Size::height,    &Size::width, &Insets::top,
                              &Insets::leading, &Rect::y,     &Rect::x};

std::vector<Rect> arrangeFlowChildren(const std::vector<const DesignNode*>& children,
                                      const DesignNode& parent, const Rect& parentFrame,
                                      NodeMeasurer& measurer, const FlowAxes& axes) {
    if (children.empty()) {
        return {};
    }
    const LayoutProperties& layout = parent.authored.layout;
    const Size inner = innerSize(parentFrame.size(), layout.padding);

    // Sized first, placed once every child has its size.
    std::vector<Rect> frames;
    frames.reserve(children.size());
    std::vector<double> mainLengths;
    mainLengths.reserve(children.size());
    for (const DesignNode* child : children) {
        const Size size = measurer.measuredSize(*child, inner);
        frames.push_back(Rect{0, 0, size.width, size.height});
        mainLengths.push_back(size.*axes.mainLength);
    }
    const MainAxisPlacement placement =
        mainAxisLayout(mainLengths, inner.*axes.mainLength, layout.padding.*axes.mainStart, layout.gap,
                       layout.justifyContent);

    for (std::size_t index = 0; index < frames.size(); ++index) {
        Rect& frame = frames[index];
        const double freeCross = clampedAtZero(inner.*axes.crossLength - frame.size().*axes.crossLength);
        frame.*axes.mainPosition = placement.positions[index];
        frame.*axes.crossPosition =
            crossAxisOffset(layout.padding.*axes.crossStart, freeCross, layout.alignItems);
    }
    return frames;
}

} // namespace

MainAxisPlacement mainAxisLayout(const std::vector<double>& itemSizes, double available, double origin,
                                 double defaultGap, LayoutDistribution distribution) {
    if (itemSizes.empty()) {
        return {{}, defaultGap};
    }
    double total = 0;
    for (double size : itemSizes) {
        total += size;
    }
    const auto count = static_cast<double>(itemSizes.size());
    const double freeSpace = clampedAtZero(available - (defaultGap * (count - 1) + total));

    double cursor = origin;
    double gap = defaultGap;
    switch (distribution) {
    case LayoutDistribution::start:
        break;
    case LayoutDistribution::center:
        cursor = origin + freeSpace * 0.5;
        break;
    case LayoutDistribution::end:
        cursor = origin + freeSpace;
        break;
    case LayoutDistribution::spaceBetween:
        gap = itemSizes.size() == 1 ? 0.0 : clampedAtZero(available - total) / (count - 1);
        break;
    }

    MainAxisPlacement placement{{}, gap};
    placement.positions.reserve(itemSizes.size());
    for (double size : itemSizes) {
        placement.positions.push_back(cursor);
        cursor = cursor + (gap + size);
    }
    return placement;
}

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

std::vector<Rect> arrangeRowChildren(const std::vector<const DesignNode*>& children, const DesignNode& parent,
                                     const Rect& parentFrame, NodeMeasurer& measurer) {
    return arrangeFlowChildren(children, parent, parentFrame, measurer, rowAxes);
}

std::vector<Rect> arrangeColumnChildren(const std::vector<const DesignNode*>& children,
                                        const DesignNode& parent, const Rect& parentFrame,
                                        NodeMeasurer& measurer) {
    return arrangeFlowChildren(children, parent, parentFrame, measurer, columnAxes);
}

} // namespace zentik
