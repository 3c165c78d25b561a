/*
 * Turns a drag on a grip into a layout edit. A session keeps the frame, authored layout and
 * pointer from the press; each pointer move yields a new session differing only in its current
 * pointer, and the preview is worked out afresh from the original frame and the total translation.
 * The final command takes either that previewed frame or one passed in by the caller, and checks
 * it against the session's minimum. Failures are thrown as errors that carry the node's id.
 */
#include "DesignInteraction/ResizeSession.hpp"

#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignInteraction/FreePlacement.hpp"

#include <string>
#include <utility>

namespace zentik {

namespace {

std::string caseName(ResizeError::Case errorCase) {
    switch (errorCase) {
    case ResizeError::Case::layoutMissing:
        return "layoutMissing";
    case ResizeError::Case::nodeIsLocked:
        return "nodeIsLocked";
    case ResizeError::Case::nodeIsNotResizable:
        return "nodeIsNotResizable";
    case ResizeError::Case::sizeBelowMinimum:
        return "sizeBelowMinimum";
    }
    // Reached only by a value that is none of the enumerators, since each of them returns above.
    return "unknown";
}

std::string textualForm(ResizeError::Case errorCase, const NodeID& id) {
    return caseName(errorCase) + "(" + id.rawValue() + ")";
}

// The node a resize may change: present and not a page.
const DesignNode& resizableNode(const DesignDocument& document, const NodeID& nodeId) {
    const DesignNode* node = document.find(nodeId);
    // The null test comes first, so a missing node is never dereferenced.
    if (node == nullptr || node->type == NodeType::page) {
        throw ResizeError::nodeIsNotResizable(nodeId);
    }
    return *node;
}

} // namespace

// A corner grip moves one vertical and one horizontal edge, so it answers true to two of these
// four tests; a side grip answers true to one.
bool movesLeftEdge(ResizeHandle handle) noexcept {
    return handle == ResizeHandle::topLeading || handle == ResizeHandle::leading ||
           handle == ResizeHandle::bottomLeading;
}
bool movesRightEdge(ResizeHandle handle) noexcept {
    return handle == ResizeHandle::topTrailing || handle == ResizeHandle::trailing ||
           handle == ResizeHandle::bottomTrailing;
}
bool movesTopEdge(ResizeHandle handle) noexcept {
    return handle == ResizeHandle::topLeading || handle == ResizeHandle::top ||
           handle == ResizeHandle::topTrailing;
}
bool movesBottomEdge(ResizeHandle handle) noexcept {
    return handle == ResizeHandle::bottomLeading || handle == ResizeHandle::bottom ||
           handle == ResizeHandle::bottomTrailing;
}

// A side that is not a number compares false and passes through unchanged; resizeCommand rejects
// it later.
Rect keepingMinimumSize(Rect frame, ResizeHandle handle, Size minimumSize) noexcept {
    // Against the minimum the moving edge stops and the opposite edge stays where it was.
    if (frame.width < minimumSize.width) {
        if (movesLeftEdge(handle)) {
            // Needs the old width, so it must run before the width is replaced. With x 350, width
            // -50 and a minimum of 40, x drops by 90 to 260 and the right edge stays at 300.
            frame.x -= minimumSize.width - frame.width;
        }
        frame.width = minimumSize.width;
    }
    if (frame.height < minimumSize.height) {
        if (movesTopEdge(handle)) {
            frame.y -= minimumSize.height - frame.height;
        }
        frame.height = minimumSize.height;
    }
    return frame;
}

ResizeError::ResizeError(Case errorCase, NodeID id) : CaseError(errorCase, std::move(id), textualForm) {}

ResizeError ResizeError::layoutMissing(NodeID id) {
    return ResizeError(Case::layoutMissing, std::move(id));
}
ResizeError ResizeError::nodeIsLocked(NodeID id) {
    return ResizeError(Case::nodeIsLocked, std::move(id));
}
ResizeError ResizeError::nodeIsNotResizable(NodeID id) {
    return ResizeError(Case::nodeIsNotResizable, std::move(id));
}
ResizeError ResizeError::sizeBelowMinimum(NodeID id) {
    return ResizeError(Case::sizeBelowMinimum, std::move(id));
}

ResizeSession ResizeController::beginResize(const NodeID& nodeId, ResizeHandle handle, Point pointer,
                                            const DesignDocument& document, const ResolvedLayout& layout,
                                            Size minimumSize) const {
    const DesignNode& node = resizableNode(document, nodeId);
    if (node.authored.isLocked) {
        throw ResizeError::nodeIsLocked(nodeId);
    }
    const ResolvedNodeLayout* entry = layout[nodeId];
    if (entry == nullptr) {
        throw ResizeError::layoutMissing(nodeId);
    }
    // Both pointers start at the press, so the translation is zero until the first update.
    return ResizeSession{nodeId,  handle,  entry->globalFrame, node.authored.layout,
                         pointer, pointer, minimumSize};
}

ResizeSession ResizeController::update(const ResizeSession& session, Point pointer) const {
    ResizeSession moved = session;
    moved.currentPointer = pointer;
    return moved;
}

ResizePreview ResizeController::preview(const ResizeSession& session) const {
    const Rect& original = session.originalFrame;
    const Point translation = session.translation();
    const ResizeHandle handle = session.handle;
    // Starting from the original frame keeps repeated moves from adding up.
    Rect frame = original;
    if (movesLeftEdge(handle)) {
        frame.x += translation.x;
        // The width loses what x gains, which holds the right edge still. It may go negative here
        // when the grip passes that edge; keepingMinimumSize mends it at the end.
        frame.width -= translation.x;
    } else if (movesRightEdge(handle)) {
        frame.width += translation.x;
    }
    if (movesTopEdge(handle)) {
        frame.y += translation.y;
        frame.height -= translation.y;
    } else if (movesBottomEdge(handle)) {
        frame.height += translation.y;
    }
    return ResizePreview{keepingMinimumSize(frame, handle, session.minimumSize)};
}

AnyEditorCommand ResizeController::resizeCommand(const ResizeSession& session, const Rect& frame,
                                                 const DesignDocument& document) const {
    // Looked up again because the document passed here need not be in the state it had at the
    // press.
    const DesignNode& node = resizableNode(document, session.nodeId);
    // Written so that a side that is not a number fails too.
    if (!(frame.width >= session.minimumSize.width) || !(frame.height >= session.minimumSize.height)) {
        throw ResizeError::sizeBelowMinimum(session.nodeId);
    }
    LayoutProperties layout = session.originalLayout;
    // Both sides become fixed, even when the grip drags only one: pulling the trailing grip also
    // fixes the height.
    layout.width = Dimension::fixed(frame.width);
    layout.height = Dimension::fixed(frame.height);
    // A node its container places keeps its position: a left or top grip changes only its size.
    if (takesOwnPosition(node, document)) {
        // Frames are global while the authored x is not, so only the difference is carried over:
        // authored 20 with a frame going from 120 to 110 gives 10. An unset position counts as 0.
        layout.x = session.originalLayout.x.value_or(0) + (frame.x - session.originalFrame.x);
        layout.y = session.originalLayout.y.value_or(0) + (frame.y - session.originalFrame.y);
    }
    return UpdateLayoutCommand(session.nodeId, std::move(layout));
}

AnyEditorCommand ResizeController::resizeCommand(const ResizeSession& session, const DesignDocument& document,
                                                 const ResolvedLayout&) const {
    // The preview has already raised short sides to the minimum, so with ordinary numbers the size
    // check passes.
    return resizeCommand(session, preview(session).frame, document);
}

} // namespace zentik
