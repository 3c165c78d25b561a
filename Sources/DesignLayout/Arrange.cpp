#include "DesignLayout/Arrange.hpp"

#include "DesignLayout/ChildLists.hpp"
#include "DesignLayout/ConstrainedPlacement.hpp"
#include "DesignLayout/FlowLayout.hpp"

#include <cstddef>
#include <utility>
#include <vector>

namespace zentik {

namespace {

void arrangeInFlow(const ChildLists& children, const DesignNode& parent, const Rect& frame,
                   NodeMeasurer& measurer, std::vector<Rect>& frames) {
    switch (parent.authored.layout.direction) {
    case LayoutDirection::row:
        arrangeRowChildren(children.inFlow, parent, frame, measurer, frames);
        return;
    case LayoutDirection::column:
        arrangeColumnChildren(children.inFlow, parent, frame, measurer, frames);
        return;
    case LayoutDirection::freeform:
        break;
    }
    arrangeFreeformChildren(children.inFlow, parent, frame, measurer, frames);
}

// Pushed last-first so the stack hands them back in child order.
void pushInReverse(std::vector<ArrangeStep>& stack, const std::vector<const DesignNode*>& children,
                   const std::vector<Rect>& frames, Point globalOrigin, bool listedUnderOwnIds) {
    for (std::size_t index = children.size(); index-- > 0;) {
        stack.push_back(ArrangeStep{children[index], frames[index], globalOrigin, listedUnderOwnIds});
    }
}

} // namespace

ResolvedNodeLayout resolvedEntry(const NodeID& id, const Rect& frame, Point parentGlobalOrigin) {
    const Point globalOrigin{parentGlobalOrigin.x + frame.x, parentGlobalOrigin.y + frame.y};
    return {id, frame, Rect{globalOrigin.x, globalOrigin.y, frame.width, frame.height},
            Transform2D::translation(globalOrigin.x, globalOrigin.y)};
}

void arrange(const DesignNode& node, const Rect& frame, Point parentGlobalOrigin, NodeMeasurer& measurer,
             ResolvedLayout& resolved, ArrangeBuffers& buffers) {
    std::vector<ArrangeStep>& stack = buffers.stack;
    stack.clear();
    stack.push_back(ArrangeStep{&node, frame, parentGlobalOrigin, false});
    while (!stack.empty()) {
        const ArrangeStep step = stack.back();
        stack.pop_back();
        if (stack.size() >= prefetchDistance) {
            prefetchNode(stack[stack.size() - prefetchDistance].node);
        }
        ResolvedNodeLayout placed = resolvedEntry(step.node->id, step.frame, step.parentGlobalOrigin);
        // Taken from the value, not the stored entry: the children's insertions below may move the entries.
        const Point globalOrigin = placed.globalFrame.origin();
        if (!resolved.nodesById.try_emplace(step.node->id, std::move(placed)).second) {
            continue;
        }
        if (step.listedUnderOwnId && step.node->children.empty()) {
            continue; // a leaf: nothing below it to arrange
        }
        const ChildLists& children = measurer.childLists(*step.node, step.listedUnderOwnId);
        if (!children.readable()) {
            throw children.failure();
        }
        arrangeInFlow(children, *step.node, step.frame, measurer, buffers.inFlowFrames);
        arrangeFloatingChildren(children.floating, step.frame, measurer, buffers.floatingFrames);
        // Floating children go in first so that every in-flow subtree comes off the stack before them.
        pushInReverse(stack, children.floating, buffers.floatingFrames, globalOrigin,
                      children.listedUnderOwnIds);
        pushInReverse(stack, children.inFlow, buffers.inFlowFrames, globalOrigin, children.listedUnderOwnIds);
    }
}

} // namespace zentik
