#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignDocument/StyleProperties.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignInteraction/CanvasModifierKeys.hpp"
#include "DesignInteraction/ResizeSession.hpp"
#include "DuzaziDurOred/Session/State/EditorActions.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

// Every change the canvas asks for leaves it through one of these, called synchronously; points are page
// points. One that is not set is skipped.
struct CanvasCallbacks {
    std::function<void(const std::optional<NodeID>&)> onSelect;
    std::function<void(const std::vector<NodeID>&)> onSelectMany;
    std::function<void(const std::vector<NodeID>&, Point start, Point end)> onMoveNodes;
    std::function<void(const std::vector<NodeID>&, Point start, Point end)> onDuplicateMoveNodes;
    // The rectangle is the last previewed frame.
    std::function<void(const NodeID&, ResizeHandle, Point start, Point end, const std::optional<Rect>&)>
        onResizeNode;
    // Returns the node the active tool created, if any.
    std::function<std::optional<NodeID>(Point start, Point end, CanvasModifierKeys)> onUseActiveTool;
    std::function<void(const CommentAnchor&, const std::string&)> onCreateComment;
    std::function<void(const CommentID&)> onSelectComment;
    std::function<void(const CommentID&, const std::string&)> onUpdateComment;
    std::function<void(const CommentID&, const std::string&)> onAddCommentReply;
    std::function<void(const CommentID&, CommentStatus)> onSetCommentStatus;
    std::function<void(const CommentID&)> onDeleteComment;
    std::function<void(const NodeID&, const std::string&)> onUpdateTextNode;
    // Asks which text node is editable at a page point.
    std::function<std::optional<NodeID>(Point)> onBeginTextEdit;
    std::function<void()> onDeleteSelection;
    std::function<void(const NodeID&)> onDeleteNode;
    std::function<void(LayerOrderAction)> onReorderSelection;
    std::function<void(const NodeID&, LayerOrderAction)> onReorderNode;
    std::function<void(const NodeID&, const ImageTransform&)> onUpdateImageTransform;
};

// Calls the callback when it is set; an unset one is skipped.
template <class Callback, class... Arguments>
void callIfSet(const Callback& callback, Arguments&&... arguments) {
    if (callback) {
        callback(std::forward<Arguments>(arguments)...);
    }
}

} // namespace zentik
