/*
 * Works out where gesture chrome sits, from frames, guides, a drop proposal, the document and its
 * layout; it draws nothing and keeps no state. Layout frames come in unscaled and are multiplied
 * here by the applied render scale, while the insertion bar's thickness is added after scaling, so
 * zoom does not change it. For a flow drop, the order of children comes from the document and
 * their positions from the layout, so the two must describe the same nodes.
 */
#include "DesignUI/Canvas/GestureOverlayGeometry.hpp"

#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "Platform/Error.hpp"

#include <algorithm>

namespace zentik {

namespace {

struct Edges {
    double leading;
    double trailing;
};

// The target's in-flow children other than the dragged node, in order.
std::optional<std::vector<DesignNode>> flowChildren(const DropProposal& proposal,
                                                    const DesignDocument& document) {
    // Dereferences the target id without a test, so the caller must first make sure there is one;
    // insertionFrame does so through its container check.
    std::vector<DesignNode> children;
    try {
        children = document.children(*proposal.targetParentId);
    } catch (const Error&) {
        return std::nullopt;
    }
    // The proposal's index counts the siblings that stay: with children A, B, C and B dragged,
    // index 1 means before C. Children outside the flow take no slot and would shift the count.
    std::erase_if(children, [&proposal](const DesignNode& child) {
        return child.id == proposal.nodeId || child.authored.layout.positioning != PositioningMode::inFlow;
    });
    return children;
}

} // namespace

Rect enclosingRect(const Rect& first, const Rect& second) noexcept {
    const double minX = std::min(first.minX(), second.minX());
    const double minY = std::min(first.minY(), second.minY());
    const double maxX = std::max(first.maxX(), second.maxX());
    const double maxY = std::max(first.maxY(), second.maxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

std::vector<SnapGuide> scaled(std::vector<SnapGuide> guides, double renderScale) {
    const double factor = appliedScale(renderScale);
    if (factor != 1) {
        for (SnapGuide& guide : guides) {
            guide.position *= factor;
        }
    }
    return guides;
}

Point resizeHandleAnchor(const Rect& frame, ResizeHandle handle) noexcept {
    // A handle that moves neither vertical edge stands midway: for a frame at x 10 and 100 wide,
    // the top handle lands at x 60. The y below follows the same rule.
    const double x = movesLeftEdge(handle)    ? frame.minX()
                     : movesRightEdge(handle) ? frame.maxX()
                                              : frame.x + frame.width / 2;
    const double y = movesTopEdge(handle)      ? frame.minY()
                     : movesBottomEdge(handle) ? frame.maxY()
                                               : frame.y + frame.height / 2;
    return {x, y};
}

std::optional<Rect> dropTargetFrame(const DropProposal& proposal, const ResolvedLayout& layout,
                                    double renderScale) {
    if (!proposal.targetParentId) {
        return std::nullopt;
    }
    const ResolvedNodeLayout* target = layout[*proposal.targetParentId];
    if (target == nullptr) {
        return std::nullopt;
    }
    return scaledFrame(target->globalFrame, appliedScale(renderScale));
}

std::optional<Rect> insertionFrame(const DropProposal& proposal, const DesignDocument& document,
                                   const ResolvedLayout& layout, double renderScale) {
    const std::optional<Rect> target = dropTargetFrame(proposal, layout, renderScale);
    const DesignNode* container = proposal.targetParentId ? document.find(*proposal.targetParentId) : nullptr;
    if (!target || container == nullptr || !proposal.insertionIndex) {
        return std::nullopt;
    }
    const std::optional<std::vector<DesignNode>> children = flowChildren(proposal, document);
    const LayoutDirection direction = container->authored.layout.direction;
    if (!children || direction == LayoutDirection::freeform) {
        return std::nullopt;
    }
    const bool isRow = direction == LayoutDirection::row;
    // Only the flow axis matters for the bar, so a row yields left and right edges and a column
    // top and bottom.
    const auto edgesOf = [&](const DesignNode& child) -> std::optional<Edges> {
        const ResolvedNodeLayout* entry = layout[child.id];
        if (entry == nullptr) {
            return std::nullopt;
        }
        const Rect frame = scaledFrame(entry->globalFrame, appliedScale(renderScale));
        return isRow ? Edges{frame.minX(), frame.maxX()} : Edges{frame.minY(), frame.maxY()};
    };
    const double centre = isRow ? target->x + target->width / 2 : target->y + target->height / 2;
    const auto count = std::int64_t(children->size());
    // An index out of range is pulled in rather than refused: with 3 children, 7 becomes 3, the
    // slot after the last child, and -1 becomes 0.
    const std::int64_t index = std::clamp(*proposal.insertionIndex, std::int64_t(0), count);
    const std::optional<Edges> atIndex =
        index < count ? edgesOf((*children)[std::size_t(index)]) : std::optional<Edges>();
    const std::optional<Edges> last = count > 0 ? edgesOf(children->back()) : std::optional<Edges>();
    // A child without a layout entry has no edges, so the line then falls back to the last child's
    // far edge, and to the container's centre if that is missing too.
    const double line = atIndex ? atIndex->leading : last ? last->trailing : centre;
    // The bar straddles its line: at thickness 2, a line at 50 covers 49 to 51.
    const double half = insertionBarThickness / 2;
    if (isRow) {
        return Rect{line - half, target->y, insertionBarThickness, target->height};
    }
    return Rect{target->x, line - half, target->width, insertionBarThickness};
}

} // namespace zentik
