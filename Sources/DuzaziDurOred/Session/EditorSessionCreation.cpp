#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DesignInteraction/CommentAnchorResolver.hpp"
#include "DuzaziDurOred/Session/CreationDefaults.hpp"
#include "DuzaziDurOred/Session/NewNodeEdits.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zentik {

namespace {

constexpr std::string_view creationCommentBody = "New comment";
// How far from a node a comment gesture may start and still pin to it.
constexpr double creationCommentNearbyThreshold = 32;

} // namespace

std::optional<NodeID> EditorSession::performActiveTool(Point point) {
    return performActiveTool(point, point, CanvasModifierKeys());
}

std::optional<NodeID> EditorSession::performActiveTool(Point from, Point to, CanvasModifierKeys modifiers) {
    if (!from.isFinite() || !to.isFinite()) {
        return std::nullopt;
    }
    const EditorTool tool = state_->chrome.activeTool;
    const CanvasGesture gesture{from, to, modifiers};
    std::optional<EditorEdit> edit;
    if (createsShapeOrText(tool)) {
        edit = createdNodeEdit(state_->view.document, *state_->view.resolvedLayout, state_->focus.selection,
                               tool, creationOptions(state_->chrome, tool), gesture);
    } else if (tool == EditorTool::image) {
        edit = imagePlaceholderEdit(state_->view.document, *state_->view.resolvedLayout,
                                    state_->focus.selection, creationOptions(state_->chrome, tool), gesture);
    } else if (tool == EditorTool::comment) {
        // A persistent tool: it stays, and a comment is no node. The comment reads "New comment" and is
        // pinned where the gesture points (a point, or the dragged region) and on the node there when there
        // is one; far-apart points can span a region too wide to write.
        if (Point{to.x - from.x, to.y - from.y}.isFinite()) {
            createComment(CommentAnchorResolver{creationCommentNearbyThreshold}.anchor(
                              from, to, state_->view.document, *state_->view.resolvedLayout),
                          creationCommentBody);
        }
        return std::nullopt;
    }
    // Select, move and hand create nothing; neither does a gesture without a finite rectangle.
    if (!edit) {
        return std::nullopt;
    }
    const NodeID created = edit->selection->front();
    dispatch(edit->change);
    state_.applyFocus(
        edited(state_->focus, [&created](EditorFocus& focus) { focus.selection.select(created); }));
    if (!state_->chrome.stickyCreationTools.contains(tool)) {
        if (const std::optional<EditorTool> next = toolAfterOneShotCreation(state_->chrome, tool)) {
            switchTool(*next);
        }
    }
    return created;
}

} // namespace zentik
