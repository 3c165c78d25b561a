#include "DesignLayout/ContentSize.hpp"

#include "DesignLayout/LayoutMath.hpp"

#include <cstddef>

namespace zentik {

namespace {

// gap * (n - 1) + the lengths summed in order: the main-axis extent of a row or column's children.
double mainAxisExtent(double gap, const std::vector<Size>& childSizes, double Size::*length) {
    double total = 0;
    for (const Size& size : childSizes) {
        total += size.*length;
    }
    return gap * static_cast<double>(childSizes.size() - 1) + total;
}

double largestLength(const std::vector<Size>& childSizes, double Size::*length) {
    double largest = childSizes.front().*length;
    for (std::size_t index = 1; index < childSizes.size(); ++index) {
        largest = keepLarger(largest, childSizes[index].*length);
    }
    return largest;
}

} // namespace

Size paddingOnlySize(const Insets& padding) {
    return {padding.leading + padding.trailing, padding.top + padding.bottom};
}

Size rowContentSize(const Insets& padding, double gap, const std::vector<Size>& childSizes) {
    if (childSizes.empty()) {
        return paddingOnlySize(padding);
    }
    return {padding.trailing + (padding.leading + mainAxisExtent(gap, childSizes, &Size::width)),
            padding.bottom + (padding.top + largestLength(childSizes, &Size::height))};
}

Size columnContentSize(const Insets& padding, double gap, const std::vector<Size>& childSizes) {
    if (childSizes.empty()) {
        return paddingOnlySize(padding);
    }
    return {padding.trailing + (padding.leading + largestLength(childSizes, &Size::width)),
            padding.bottom + (padding.top + mainAxisExtent(gap, childSizes, &Size::height))};
}

Size freeformContentSize(const Insets& padding, const std::vector<Rect>& childBoxes) {
    if (childBoxes.empty()) {
        return paddingOnlySize(padding);
    }
    double right = childBoxes.front().maxX();
    double bottom = childBoxes.front().maxY();
    for (std::size_t index = 1; index < childBoxes.size(); ++index) {
        right = keepLarger(right, childBoxes[index].maxX());
        bottom = keepLarger(bottom, childBoxes[index].maxY());
    }
    return {padding.trailing + (padding.leading + clampedAtZero(right)),
            padding.bottom + (padding.top + clampedAtZero(bottom))};
}

Size containerContentSize(const LayoutProperties& container, const std::vector<const DesignNode*>& children,
                          const std::vector<Size>& childSizes) {
    switch (container.direction) {
    case LayoutDirection::row:
        return rowContentSize(container.padding, container.gap, childSizes);
    case LayoutDirection::column:
        return columnContentSize(container.padding, container.gap, childSizes);
    case LayoutDirection::freeform:
        break;
    }
    std::vector<Rect> boxes;
    boxes.reserve(children.size());
    for (std::size_t index = 0; index < children.size(); ++index) {
        const LayoutProperties& child = children[index]->authored.layout;
        boxes.push_back(Rect{child.x.value_or(0), child.y.value_or(0), childSizes[index].width,
                             childSizes[index].height});
    }
    return freeformContentSize(container.padding, boxes);
}

} // namespace zentik
