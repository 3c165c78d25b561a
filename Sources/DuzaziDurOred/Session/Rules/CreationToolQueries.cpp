#include "DuzaziDurOred/Session/Rules/CreationToolQueries.hpp"

#include "DesignInteraction/CommentAnchorResolver.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

namespace zentik {

namespace {

// How far from a node a comment gesture may start and still pin to it.
constexpr double creationCommentNearbyThreshold = 32;

} // namespace

const std::map<EditorTool, EditorCreationOptions>& defaultCreationOptionsByTool() {
    static const std::map<EditorTool, EditorCreationOptions> options{
        {EditorTool::frame, EditorCreationOptions::defaultFrame()},
        {EditorTool::rect, EditorCreationOptions::defaultRectangle()},
        {EditorTool::ellipse, EditorCreationOptions::defaultEllipse()},
        {EditorTool::text, EditorCreationOptions::defaultText()},
        {EditorTool::image, EditorCreationOptions::defaultImage()},
    };
    return options;
}

const EditorCreationOptions& creationOptions(const EditorChrome& chrome, EditorTool tool) {
    if (const auto stored = chrome.creationOptionsByTool.find(tool);
        stored != chrome.creationOptionsByTool.end()) {
        return stored->second;
    }
    const std::map<EditorTool, EditorCreationOptions>& defaults = defaultCreationOptionsByTool();
    if (const auto preset = defaults.find(tool); preset != defaults.end()) {
        return preset->second;
    }
    return EditorCreationOptions::defaultRectangle();
}

std::optional<EditorTool> toolAfterOneShotCreation(const EditorChrome& chrome, EditorTool tool) {
    if (definition(tool).behavior != EditorToolBehavior::oneShotCreation) {
        return std::nullopt;
    }
    EditorTool target = supports(chrome.workspaceMode, chrome.lastPersistentTool) ? chrome.lastPersistentTool
                                                                                  : EditorTool::select;
    if (definition(target).behavior == EditorToolBehavior::oneShotCreation) {
        target = EditorTool::select;
    }
    return target;
}

std::optional<CommentAnchor> commentToolAnchor(const EditorState& state, Point from, Point to) {
    if (!from.isFinite() || !to.isFinite() || state.chrome.activeTool != EditorTool::comment) {
        return std::nullopt;
    }
    // A persistent tool: it stays, and a comment is no node. The comment reads "New comment" and is
    // pinned where the gesture points (a point, or the dragged region) and on the node there when there
    // is one; far-apart points can span a region too wide to write.
    if (!Point{to.x - from.x, to.y - from.y}.isFinite()) {
        return std::nullopt;
    }
    return CommentAnchorResolver{creationCommentNearbyThreshold}.anchor(from, to, state.view.document,
                                                                        *state.view.resolvedLayout);
}

} // namespace zentik
