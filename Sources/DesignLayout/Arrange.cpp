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

// Pushed last-first so the stack hands them back in child order; the children before `first` are not.
void pushInReverse(std::vector<ArrangeStep>& stack, const std::vector<const DesignNode*>& children,
                   const std::vector<Rect>& frames, Point globalOrigin, bool listedUnderOwnIds,
                   std::size_t first = 0) {
    for (std::size_t index = children.size(); index-- > first;) {
        stack.push_back(ArrangeStep{children[index], frames[index], globalOrigin, listedUnderOwnIds});
    }
}

// Records the leaves that lead the in-flow children, where they would come off the stack next and in the
// same order, without the trip through it: a row of many leaves then costs no stack of its size. Returns
// how many it recorded.
std::size_t recordLeadingLeaves(const ChildLists& children, const std::vector<Rect>& frames,
                                Point globalOrigin, ResolvedLayout& resolved) {
    if (!children.listedUnderOwnIds) {
        return 0; // a child found under another id still has its own list to read
    }
    const std::vector<const DesignNode*>& inFlow = children.inFlow;
    std::size_t index = 0;
    for (; index < inFlow.size() && inFlow[index]->children.empty(); ++index) {
        prefetchAhead(inFlow, index);
        // Half as far ahead as the nodes, whose ids the slots are found by.
        if (index + prefetchDistance / 2 < inFlow.size()) {
            resolved.nodesById.prefetch(inFlow[index + prefetchDistance / 2]->id);
        }
        resolved.nodesById.try_emplace(inFlow[index]->id,
                                       resolvedEntry(inFlow[index]->id, frames[index], globalOrigin));
    }
    return index;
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
        const std::size_t leaves =
            recordLeadingLeaves(children, buffers.inFlowFrames, globalOrigin, resolved);
        // Floating children go in first so that every in-flow subtree comes off the stack before them.
        pushInReverse(stack, children.floating, buffers.floatingFrames, globalOrigin,
                      children.listedUnderOwnIds);
        pushInReverse(stack, children.inFlow, buffers.inFlowFrames, globalOrigin, children.listedUnderOwnIds,
                      leaves);
    }
}

} // namespace zentik
