/*
 * Computes a layout by direct recursion, as the yardstick for the engine. The run places the pages
 * from left to right and hands each to arrange, which records a node's frame and then places its
 * children, in-flow ones before floating ones. Sizes come from measure, which calls intrinsic for
 * containers, and intrinsic measures the children in turn, so a subtree is measured again at each
 * level above it. Results are compared bit by bit, so the grouping of additions and the form of
 * each comparison matter: an algebraically equal rewrite can change the last bit or the treatment
 * of nan.
 */
#include "ReferenceLayout.hpp"

#include "Platform/Text.hpp"

#include <vector>

namespace zentik::test_support {
namespace {

// A nan fails the comparison and becomes 0, and so does -0.0. Swapping the test for value < 0
// would let both through.
double clamp0(double value) {
    return value > 0 ? value : 0.0;
}

// Only fill is clamped. A fixed length of -20 stays -20, and hug passes on the content length as
// it is, which may be negative or nan.
double length(const Dimension& dimension, double available, double content) {
    if (dimension.isFixed()) {
        return *dimension.fixedValue();
    }
    if (dimension.isFill()) {
        return clamp0(available);
    }
    return content;
}

bool inFlow(const DesignNode& node) {
    return node.authored.layout.positioning == PositioningMode::inFlow;
}

// Serves one run: result_ is filled as the walk goes and is not cleared. The document is held by
// reference and must outlive the object.
class Reference {
  public:
    Reference(const DesignDocument& document, Size viewport) : document_(document), viewport_(viewport) {}

    ResolvedLayout run() {
        double cursor = 0;
        for (const NodeID& id : document_.pages) {
            const DesignNode page = *document_.node(id);
            const LayoutProperties& layout = page.authored.layout;
            // Fill and hug both take the viewport's length, but only fill clamps it: a viewport
            // width of -50 gives a fill page 0 and a hug page -50.
            const double width = layout.width.isFill()  ? clamp0(viewport_.width)
                                 : layout.width.isHug() ? viewport_.width
                                                        : *layout.width.fixedValue();
            const double height = layout.height.isFill()  ? clamp0(viewport_.height)
                                  : layout.height.isHug() ? viewport_.height
                                                          : *layout.height.fixedValue();
            // An explicit x places the page there without looking at the cursor, so pages may
            // overlap.
            const double x = layout.x ? *layout.x : cursor;
            const double y = layout.y ? *layout.y : 0;
            // The cursor moves only forward, to 120 past the page's right edge: a page at 0 with
            // width 1080 puts the next one at 1200. A page set far to the left leaves it alone,
            // and so does a nan edge, because the comparison is then false.
            if (cursor <= x + width + 120.0) {
                cursor = x + width + 120.0;
            }
            arrange(page, Rect{x, y, width, height}, Point{0, 0});
        }
        return result_;
    }

  private:
    // The available size matters for fill lengths and for what children are offered. The content
    // size is worked out even when both lengths are fixed and it goes unused.
    Size measure(const DesignNode& node, Size available) {
        Size content;
        if (node.type == NodeType::page) {
            // A page nested in another node has no intrinsic size; with hug it takes the available
            // length.
            content = available;
        } else if (node.type == NodeType::text) {
            const double fontSize = node.authored.style.fontSize ? *node.authored.style.fontSize : 16.0;
            const double count = static_cast<double>(graphemeCount(node.authored.text.value_or("")));
            // Empty or absent text is measured as one character, so it keeps a width. Five
            // characters at the default size 16 give 16 * 5 * 0.55 = 44 by 16 * 1.2 = 19.2.
            content = Size{(fontSize * (count < 1 ? 1.0 : count)) * 0.55, fontSize * 1.2};
        } else {
            content = intrinsic(node, available);
        }
        return Size{length(node.authored.layout.width, available.width, content.width),
                    length(node.authored.layout.height, available.height, content.height)};
    }

    Size intrinsic(const DesignNode& node, Size available) {
        std::vector<DesignNode> children;
        try {
            children = document_.children(node.id);
        } catch (const DesignDocumentError&) {
            // When the children cannot be read, the content is zero and even the padding is left
            // out.
            return Size{0, 0};
        }
        const LayoutProperties& layout = node.authored.layout;
        const Insets& p = layout.padding;
        std::vector<DesignNode> flow;
        for (const DesignNode& child : children) {
            if (inFlow(child)) {
                flow.push_back(child);
            }
        }
        // Without in-flow children the content is the padding alone; floating children add nothing
        // to their parent's size.
        if (flow.empty()) {
            return Size{p.leading + p.trailing, p.top + p.bottom};
        }
        const Size inner{clamp0(available.width - p.leading - p.trailing),
                         clamp0(available.height - p.top - p.bottom)};
        const double n = static_cast<double>(flow.size());
        double sumWidth = 0;
        double sumHeight = 0;
        double maxWidth = 0;
        double maxHeight = 0;
        double right = 0;
        double bottom = 0;
        for (std::size_t index = 0; index < flow.size(); ++index) {
            const Size size = measure(flow[index], inner);
            const double childRight = flow[index].authored.layout.x.value_or(0) + size.width;
            const double childBottom = flow[index].authored.layout.y.value_or(0) + size.height;
            sumWidth += size.width;
            sumHeight += size.height;
            // The first child sets the starting value, so a lone child of width -20 gives a
            // maximum of -20 and not 0. A nan in first place stays, because later comparisons with
            // it are false, while a nan further on is passed over.
            if (index == 0 || size.width > maxWidth) {
                maxWidth = size.width;
            }
            if (index == 0 || size.height > maxHeight) {
                maxHeight = size.height;
            }
            if (index == 0 || childRight > right) {
                right = childRight;
            }
            if (index == 0 || childBottom > bottom) {
                bottom = childBottom;
            }
        }
        switch (layout.direction) {
        case LayoutDirection::row:
            // The gap counts between children only. Widths 10 and 20 with gap 10 and padding 5 on
            // both sides give 5 + (5 + (10 * 1 + 30)) = 50.
            return Size{p.trailing + (p.leading + (layout.gap * (n - 1) + sumWidth)),
                        p.bottom + (p.top + maxHeight)};
        case LayoutDirection::column:
            return Size{p.trailing + (p.leading + maxWidth),
                        p.bottom + (p.top + (layout.gap * (n - 1) + sumHeight))};
        case LayoutDirection::freeform:
            break;
        }
        // Freeform content reaches from the padding edge to the furthest right and bottom edge.
        // Children wholly on the negative side count as 0, unlike in a row or column, where
        // negative sums are kept.
        return Size{p.trailing + (p.leading + clamp0(right)), p.bottom + (p.top + clamp0(bottom))};
    }

    // The frame is relative to the parent, whose global origin is passed in; adding the two gives
    // the global frame and a transform that only translates. Unlike in intrinsic, an error from
    // reading the children is not caught here and ends the layout.
    void arrange(const DesignNode& node, Rect frame, Point parentOrigin) {
        const Point origin{parentOrigin.x + frame.x, parentOrigin.y + frame.y};
        result_.nodesById.insert_or_assign(
            node.id, ResolvedNodeLayout{node.id, frame, Rect{origin.x, origin.y, frame.width, frame.height},
                                        Transform2D{1, 0, 0, 1, origin.x, origin.y}});
        std::vector<DesignNode> flow;
        std::vector<DesignNode> floating;
        for (DesignNode& child : document_.children(node.id)) {
            (inFlow(child) ? flow : floating).push_back(std::move(child));
        }
        const LayoutProperties& layout = node.authored.layout;
        switch (layout.direction) {
        case LayoutDirection::row:
            arrangeFlow(flow, layout, frame, origin, true);
            break;
        case LayoutDirection::column:
            arrangeFlow(flow, layout, frame, origin, false);
            break;
        case LayoutDirection::freeform: {
            const Insets& p = layout.padding;
            // In-flow children of a freeform node are placed inside the padding, while floating
            // children below get the whole frame and ignore it.
            const Rect container{p.leading, p.top, clamp0(frame.width - p.leading - p.trailing),
                                 clamp0(frame.height - p.top - p.bottom)};
            for (const DesignNode& child : flow) {
                arrange(child, placeWithConstraints(child, container), origin);
            }
            break;
        }
        }
        for (const DesignNode& child : floating) {
            arrange(child, placeWithConstraints(child, Rect{0, 0, frame.width, frame.height}), origin);
        }
    }

    void arrangeFlow(const std::vector<DesignNode>& children, const LayoutProperties& layout, Rect frame,
                     Point origin, bool isRow) {
        if (children.empty()) {
            return;
        }
        const Insets& p = layout.padding;
        const double innerWidth = clamp0(frame.width - p.leading - p.trailing);
        const double innerHeight = clamp0(frame.height - p.top - p.bottom);
        std::vector<Size> sizes;
        for (const DesignNode& child : children) {
            // Each child is measured against the full inner size, not a share of it. Two fill
            // children in a row 200 wide are both 200 wide, and the second runs past the end.
            sizes.push_back(measure(child, Size{innerWidth, innerHeight}));
        }
        const double available = isRow ? innerWidth : innerHeight;
        const double start = isRow ? p.leading : p.top;
        double total = 0;
        for (const Size& size : sizes) {
            total += isRow ? size.width : size.height;
        }
        const double n = static_cast<double>(sizes.size());
        // With 100 available, gap 10 and children of 20 and 30, 40 is free: center starts 20 in,
        // end 40 in. When the children overflow, free is 0 and both start at the padding edge.
        const double free = clamp0(available - (layout.gap * (n - 1) + total));
        double cursor = start;
        double gap = layout.gap;
        if (layout.justifyContent == LayoutDistribution::center) {
            cursor = start + free * 0.5;
        } else if (layout.justifyContent == LayoutDistribution::end) {
            cursor = start + free;
        } else if (layout.justifyContent == LayoutDistribution::spaceBetween) {
            // The spread gap replaces the layout's own: the same children would be (100 - 50) / 1
            // = 50 apart. A single child is handled apart, as n - 1 would be a zero divisor.
            gap = sizes.size() == 1 ? 0 : clamp0(available - total) / (n - 1);
        }
        for (std::size_t index = 0; index < children.size(); ++index) {
            const Size size = sizes[index];
            const double main = cursor;
            cursor = cursor + (gap + (isRow ? size.width : size.height));
            // A child larger than the cross axis has no free space, so it stays at the start edge
            // and overflows only at the far side.
            const double crossFree = clamp0(isRow ? innerHeight - size.height : innerWidth - size.width);
            const double crossStart = isRow ? p.top : p.leading;
            double cross = crossStart;
            if (layout.alignItems == LayoutAlignment::center) {
                cross = crossStart + crossFree * 0.5;
            } else if (layout.alignItems == LayoutAlignment::end) {
                cross = crossStart + crossFree;
            }
            const Rect childFrame = isRow ? Rect{main, cross, size.width, size.height}
                                          : Rect{cross, main, size.width, size.height};
            arrange(children[index], childFrame, origin);
        }
    }

    // Moves a child from the reference size it was set out in to the actual container; without a
    // reference size the container stands in for it. For reference width 300, container 400, x 10
    // and width 50: right keeps the margin of 240 and gives x 110, center keeps the offset of -115
    // between the centers and gives x 60, scale multiplies x and width by 4/3. The vertical axis
    // works the same way.
    Rect placeWithConstraints(const DesignNode& child, Rect container) {
        const LayoutProperties& layout = child.authored.layout;
        const Size size = measure(child, Size{container.width, container.height});
        const double cw = container.width;
        const double ch = container.height;
        const double rw = layout.constraints.referenceSize ? layout.constraints.referenceSize->width : cw;
        const double rh = layout.constraints.referenceSize ? layout.constraints.referenceSize->height : ch;
        // A reference length that is zero, negative or nan fails the test and leaves position and
        // size unscaled.
        const double sx = rw > 0 ? cw / rw : 1;
        const double sy = rh > 0 ? ch / rh : 1;
        const double x0 = layout.x ? *layout.x : 0;
        const double y0 = layout.y ? *layout.y : 0;
        double x = x0;
        double width = size.width;
        switch (layout.constraints.horizontal) {
        case HorizontalConstraint::left:
            break;
        case HorizontalConstraint::right:
            x = cw - ((rw - x0) - size.width) - size.width;
            break;
        case HorizontalConstraint::center:
            x = (cw * 0.5 + ((x0 + size.width * 0.5) - rw * 0.5)) - size.width * 0.5;
            break;
        case HorizontalConstraint::scale:
            x = x0 * sx;
            width = size.width * sx;
            break;
        }
        double y = y0;
        double height = size.height;
        switch (layout.constraints.vertical) {
        case VerticalConstraint::top:
            break;
        case VerticalConstraint::bottom:
            y = ch - ((rh - y0) - size.height) - size.height;
            break;
        case VerticalConstraint::center:
            y = (ch * 0.5 + ((y0 + size.height * 0.5) - rh * 0.5)) - size.height * 0.5;
            break;
        case VerticalConstraint::scale:
            y = y0 * sy;
            height = size.height * sy;
            break;
        }
        return Rect{container.x + x, container.y + y, width, height};
    }

    const DesignDocument& document_;
    Size viewport_;
    ResolvedLayout result_;
};

} // namespace

ResolvedLayout layout(const DesignDocument& document, Size viewportSize) {
    // The integrity check comes first, because the recursion has no guard of its own against a
    // malformed tree.
    document.validateTreeIntegrity();
    return Reference(document, viewportSize).run();
}

} // namespace zentik::test_support
