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
    EditorChrome chrome = state_.chrome;
    chrome.creationOptionsByTool.insert_or_assign(
        tool, withFiniteValues(std::move(options), creationOptions(tool)));
    applyChrome(std::move(chrome));
}

void EditorSession::setStickyCreation(bool isSticky, EditorTool tool) {
    if (definition(tool).behavior != EditorToolBehavior::oneShotCreation) {
        return;
    }
    EditorChrome chrome = state_.chrome;
    if (isSticky) {
        chrome.stickyCreationTools.insert(tool);
    } else {
        chrome.stickyCreationTools.erase(tool);
    }
    applyChrome(std::move(chrome));
}

std::optional<NodeID> EditorSession::performActiveTool(Point point) {
    return performActiveTool(point, point, CanvasModifierKeys());
}

std::optional<NodeID> EditorSession::performActiveTool(Point from, Point to, CanvasModifierKeys modifiers) {
    if (!from.isFinite() || !to.isFinite()) {
        return std::nullopt;
    }
    const EditorTool tool = state_.chrome.activeTool;
    const CanvasGesture gesture{from, to, modifiers};
    std::optional<EditorEdit> edit;
    if (createsShapeOrText(tool)) {
        edit = createdNodeEdit(state_.view.document, state_.view.resolvedLayout, state_.focus.selection, tool,
                               creationOptions(tool), gesture);
    } else if (tool == EditorTool::image) {
        edit = imagePlaceholderEdit(state_.view.document, state_.view.resolvedLayout, state_.focus.selection,
                                    creationOptions(tool), gesture);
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
    assignEdited(state_.focus.selection, EditorSessionField::selection,
                 [&created](SelectionState& selection) { selection.select(created); });
    if (!state_.chrome.stickyCreationTools.contains(tool)) {
        returnToPersistentToolIfNeeded(tool);
    }
    return created;
}

const EditorCreationOptions& EditorSession::creationOptions(EditorTool tool) const {
    if (const auto stored = state_.chrome.creationOptionsByTool.find(tool);
        stored != state_.chrome.creationOptionsByTool.end()) {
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
    const CommentAnchor anchor = CommentAnchorResolver{creationCommentNearbyThreshold}.anchor(
        from, to, state_.view.document, state_.view.resolvedLayout);
    createComment(anchor, creationCommentBody);
}

void EditorSession::returnToPersistentToolIfNeeded(EditorTool tool) {
    if (definition(tool).behavior != EditorToolBehavior::oneShotCreation) {
        return;
    }
    EditorTool target = supports(state_.chrome.workspaceMode, state_.chrome.lastPersistentTool)
                            ? state_.chrome.lastPersistentTool
                            : EditorTool::select;
    if (definition(target).behavior == EditorToolBehavior::oneShotCreation) {
        target = EditorTool::select;
    }
    switchTool(target);
}

} // namespace zentik
