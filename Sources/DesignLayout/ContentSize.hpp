#pragma once

#include "DesignDocument/DesignNode.hpp"
#include "DesignFoundation/Geometry.hpp"

#include <span>

namespace zentik {

// The content ("hug") size of a container from the measured sizes of its in-flow children, in child order.
// Floating children never count. Sums run in child order, `gap` is used as authored (also when negative), and
// nothing is clamped beyond what each formula says.

// A container without in-flow children hugs its padding: (leading + trailing, top + bottom).
Size paddingOnlySize(const Insets& padding);

// width = trailing + (leading + (gap * (n - 1) + sum of widths)); height = bottom + (top + largest height).
Size rowContentSize(const Insets& padding, double gap, std::span<const Size> childSizes);

// width = trailing + (leading + largest width); height = bottom + (top + (gap * (n - 1) + sum of heights)).
Size columnContentSize(const Insets& padding, double gap, std::span<const Size> childSizes);

// width = trailing + (leading + R), R the largest x + width clamped at 0; the height likewise with y. Each
// child counts with its authored x and y (0 when absent) and its measured size; `children` and `childSizes`
// run in parallel.
Size freeformContentSize(const Insets& padding, std::span<const DesignNode* const> children,
                         std::span<const Size> childSizes);

// The rule for the container's direction; `children` and `childSizes` run in parallel.
Size containerContentSize(const LayoutProperties& container, std::span<const DesignNode* const> children,
                          std::span<const Size> childSizes);

} // namespace zentik
