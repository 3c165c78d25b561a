/*
 * Carries a drag from press to drop as plain values: beginDrag records the laid-out frames and the
 * press point, update returns a copy with a new pointer, and preview and dropCommand both work
 * from the distance between those two points. That distance is measured from the press, not from
 * the previous move, so skipped or repeated pointer updates add no drift. The preview shifts
 * global frames, while the drop shifts the position authored in the document. Failures are thrown
 * as DragError values.
 */
#include "DesignInteraction/DragSession.hpp"

#include "DesignCommands/PositioningCommands.hpp"
#include "DesignInteraction/FreePlacement.hpp"

#include <string>
#include <utility>

namespace zentik {

namespace {

std::string caseName(DragError::Case errorCase) {
    switch (errorCase) {
    case DragError::Case::layoutMissing:
        return "layoutMissing";
    case DragError::Case::nodeIsNotFreeformMovable:
        return "nodeIsNotFreeformMovable";
    case DragError::Case::emptySelection:
        return "emptySelection";
    case DragError::Case::unsupportedMultiDrag:
        return "unsupportedMultiDrag";
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return "unknown";
}

std::string textualForm(DragError::Case errorCase, const std::optional<NodeID>& id) {
    return id ? caseName(errorCase) + "(" + id->rawValue() + ")" : caseName(errorCase);
}

} // namespace

DragError::DragError(Case errorCase, std::optional<NodeID> id)
    : CaseError(errorCase, std::move(id), textualForm) {}

DragError DragError::layoutMissing(NodeID id) {
    return DragError(Case::layoutMissing, std::move(id));
}
DragError DragError::nodeIsNotFreeformMovable(NodeID id) {
    return DragError(Case::nodeIsNotFreeformMovable, std::move(id));
}
DragError DragError::emptySelection() {
    return DragError(Case::emptySelection, std::nullopt);
}
DragError DragError::unsupportedMultiDrag() {
    return DragError(Case::unsupportedMultiDrag, std::nullopt);
}

std::optional<Rect> DragPreview::operator[](const NodeID& id) const {
    const auto entry = framesByNodeId.find(id);
    if (entry == framesByNodeId.end()) {
        return std::nullopt;
    }
    return entry->second;
}

DragSession DragController::beginDrag(const std::vector<NodeID>& nodeIds, Point pointer,
                                      const DesignDocument& document, const ResolvedLayout& layout) const {
    if (nodeIds.empty()) {
        throw DragError::emptySelection();
    }
    // The first node supplies the session's source parent, so it has to exist before its parentId
    // is read below.
    const DesignNode* first = document.find(nodeIds.front());
    if (first == nullptr) {
        throw DragError::emptySelection();
    }
    std::map<NodeID, Rect> originalFrames;
    for (const NodeID& id : nodeIds) {
        const ResolvedNodeLayout* entry = layout[id];
        if (entry == nullptr) {
            throw DragError::layoutMissing(id);
        }
        // A repeated id overwrites its entry with the same frame, so the preview shifts it once.
        originalFrames.insert_or_assign(id, entry->globalFrame);
    }
    // Both pointers start at the press, so the translation is zero until the first update.
    return DragSession{nodeIds, first->parentId, std::move(originalFrames), pointer, pointer};
}

DragSession DragController::update(const DragSession& session, Point pointer) const {
    DragSession moved = session;
    moved.currentPointer = pointer;
    return moved;
}

// With a press at (10, 10) and the pointer at (25, 4), a frame at (100, 50) is previewed at (115,
// 44).
DragPreview DragController::preview(const DragSession& session) const {
    const Point translation = session.translation();
    DragPreview preview;
    // The keys arrive sorted, so each insertion lands at the end without a search.
    for (const auto& [id, frame] : session.originalFrames) {
        preview.framesByNodeId.emplace_hint(
            preview.framesByNodeId.end(), id,
            Rect{frame.x + translation.x, frame.y + translation.y, frame.width, frame.height});
    }
    return preview;
}

AnyEditorCommand DragController::dropCommand(const DragSession& session,
                                             const DesignDocument& document) const {
    // The size test runs first, so front() is never read on an empty list. One id listed twice
    // counts as two and is refused.
    const DesignNode* node =
        session.draggedNodeIds.size() == 1 ? document.find(session.draggedNodeIds.front()) : nullptr;
    if (node == nullptr) {
        throw DragError::unsupportedMultiDrag();
    }
    if (!takesOwnPosition(*node, document)) {
        throw DragError::nodeIsNotFreeformMovable(session.draggedNodeIds.front());
    }
    // The authored position moves, not the resolved frame: a floating node keeps its parent-relative
    // coordinates.
    const LayoutProperties& layout = node->authored.layout;
    const Point translation = session.translation();
    // An unset coordinate counts as 0: with no authored x and a translation of 15, the command
    // receives 15.
    return UpdateAbsolutePositionCommand(session.draggedNodeIds.front(), layout.x.value_or(0) + translation.x,
                                         layout.y.value_or(0) + translation.y);
}

} // namespace zentik
