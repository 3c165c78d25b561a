#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignInteraction/CommentAnchorResolver.hpp"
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

void EditorSession::setCreationOptions(EditorCreationOptions options, EditorTool tool) {
    assignEdited(creationOptionsByTool_, EditorSessionField::creationOptionsByTool,
                 [&](std::map<EditorTool, EditorCreationOptions>& byTool) {
                     byTool.insert_or_assign(tool, std::move(options));
                 });
}

void EditorSession::setStickyCreation(bool isSticky, EditorTool tool) {
    if (definition(tool).behavior != EditorToolBehavior::oneShotCreation) {
        return;
    }
    assignEdited(stickyCreationTools_, EditorSessionField::stickyCreationTools,
                 [isSticky, tool](std::set<EditorTool>& tools) {
                     if (isSticky) {
                         tools.insert(tool);
                     } else {
                         tools.erase(tool);
                     }
                 });
}

std::optional<NodeID> EditorSession::performActiveTool(Point point) {
    return performActiveTool(point, point, CanvasModifierKeys());
}

std::optional<NodeID> EditorSession::performActiveTool(Point from, Point to, CanvasModifierKeys modifiers) {
    if (!from.isFinite() || !to.isFinite()) {
        return std::nullopt;
    }
    const EditorTool tool = activeTool_;
    const CanvasGesture gesture{from, to, modifiers};
    std::optional<EditorEdit> edit;
    if (createsShapeOrText(tool)) {
        edit = createdNodeEdit(document_, resolvedLayout_, selection_, tool, creationOptions(tool), gesture);
    } else if (tool == EditorTool::image) {
        edit = imagePlaceholderEdit(document_, resolvedLayout_, selection_, creationOptions(tool), gesture);
    } else if (tool == EditorTool::comment) {
        // A persistent tool: it stays, and a comment is no node.
        createComment(from, to);
        return std::nullopt;
    }
    // Select, move and hand create nothing; neither does a gesture without a finite rectangle.
    if (!edit) {
        return std::nullopt;
    }
    const NodeID created = edit->selection->front();
    dispatch(edit->change);
    assignEdited(selection_, EditorSessionField::selection,
                 [&created](SelectionState& selection) { selection.select(created); });
    if (!stickyCreationTools_.contains(tool)) {
        returnToPersistentToolIfNeeded(tool);
    }
    return created;
}

const EditorCreationOptions& EditorSession::creationOptions(EditorTool tool) const {
    if (const auto stored = creationOptionsByTool_.find(tool); stored != creationOptionsByTool_.end()) {
        return stored->second;
    }
    const std::map<EditorTool, EditorCreationOptions>& defaults = defaultCreationOptionsByTool();
    if (const auto preset = defaults.find(tool); preset != defaults.end()) {
        return preset->second;
    }
    return EditorCreationOptions::defaultRectangle();
}

void EditorSession::createComment(Point from, Point to) {
    // Far-apart points can span a region too wide to write.
    if (!Point{to.x - from.x, to.y - from.y}.isFinite()) {
        return;
    }
    const CommentAnchor anchor =
        CommentAnchorResolver{creationCommentNearbyThreshold}.anchor(from, to, document_, resolvedLayout_);
    createComment(anchor, creationCommentBody);
}

void EditorSession::returnToPersistentToolIfNeeded(EditorTool tool) {
    if (definition(tool).behavior != EditorToolBehavior::oneShotCreation) {
        return;
    }
    EditorTool target =
        supports(workspaceMode_, lastPersistentTool_) ? lastPersistentTool_ : EditorTool::select;
    if (definition(target).behavior == EditorToolBehavior::oneShotCreation) {
        target = EditorTool::select;
    }
    switchTool(target);
}

} // namespace zentik
