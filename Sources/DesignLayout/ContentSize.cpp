/*
 * Adds up the size a container needs around children that are already measured; nothing is
 * measured here. containerContentSize picks the formula by direction. Row and column use the same
 * two helpers, with the member pointers for width and height exchanged, while freeform looks for
 * the farthest right and bottom edges. Each formula answers an empty list with the padding alone
 * before it touches the first child.
 */
#include "DesignLayout/ContentSize.hpp"

#include "DesignLayout/LayoutMath.hpp"

#include <cstddef>

namespace zentik {

namespace {

// gap * (n - 1) + the lengths summed in order: the main-axis extent of a row or column's children.
double mainAxisExtent(double gap, std::span<const Size> childSizes, double Size::*length) {
    double total = 0;
    for (const Size& size : childSizes) {
        total += size.*length;
    }
    // Gap 8 and lengths 30, 50 and 20 give 8 * 2 + 100 = 116. The list must not be empty: size()
    // is unsigned, so subtracting 1 from 0 would wrap to a huge count.
    return gap * static_cast<double>(childSizes.size() - 1) + total;
}

// Needs at least one size. The search starts from the first length, not from 0, so it sets no
// lower bound of its own.
double largestLength(std::span<const Size> childSizes, double Size::*length) {
    double largest = childSizes.front().*length;
    for (std::size_t index = 1; index < childSizes.size(); ++index) {
        largest = keepLarger(largest, childSizes[index].*length);
    }
    return largest;
}

// A child's authored position (0 when absent) with its measured size.
Rect authoredBox(const DesignNode& child, Size size) {
    const LayoutProperties& layout = child.authored.layout;
    return {layout.x.value_or(0), layout.y.value_or(0), size.width, size.height};
}

} // namespace

Size paddingOnlySize(const Insets& padding) {
    return {padding.leading + padding.trailing, padding.top + padding.bottom};
}

Size rowContentSize(const Insets& padding, double gap, std::span<const Size> childSizes) {
    if (childSizes.empty()) {
        return paddingOnlySize(padding);
    }
    // With padding 10 on both sides, gap 8 and widths 30 and 50, the width is 10 + (10 + 88) =
    // 108.
    return {padding.trailing + (padding.leading + mainAxisExtent(gap, childSizes, &Size::width)),
            padding.bottom + (padding.top + largestLength(childSizes, &Size::height))};
}

Size columnContentSize(const Insets& padding, double gap, std::span<const Size> childSizes) {
    if (childSizes.empty()) {
        return paddingOnlySize(padding);
    }
    return {padding.trailing + (padding.leading + largestLength(childSizes, &Size::width)),
            padding.bottom + (padding.top + mainAxisExtent(gap, childSizes, &Size::height))};
}

Size freeformContentSize(const Insets& padding, std::span<const DesignNode* const> children,
                         std::span<const Size> childSizes) {
    if (children.empty()) {
        return paddingOnlySize(padding);
    }
    const Rect first = authoredBox(*children.front(), childSizes.front());
    double right = first.maxX();
    double bottom = first.maxY();
    for (std::size_t index = 1; index < children.size(); ++index) {
        const Rect box = authoredBox(*children[index], childSizes[index]);
        right = keepLarger(right, box.maxX());
        bottom = keepLarger(bottom, box.maxY());
    }
    // A child at x = -50 with width 20 ends at -30. If no other child reaches further, that counts
    // as 0 and takes nothing from the padding. How far a child sticks out to the left or top adds
    // nothing either.
    return {padding.trailing + (padding.leading + clampedAtZero(right)),
            padding.bottom + (padding.top + clampedAtZero(bottom))};
}

Size containerContentSize(const LayoutProperties& container, std::span<const DesignNode* const> children,
                          std::span<const Size> childSizes) {
    switch (container.direction) {
    case LayoutDirection::row:
        return rowContentSize(container.padding, container.gap, childSizes);
    case LayoutDirection::column:
        return columnContentSize(container.padding, container.gap, childSizes);
    case LayoutDirection::freeform:
        // Leaves the switch for the freeform formula, which also serves a direction that matches
        // no case.
        break;
    }
    return freeformContentSize(container.padding, children, childSizes);
}

} // namespace zentik
