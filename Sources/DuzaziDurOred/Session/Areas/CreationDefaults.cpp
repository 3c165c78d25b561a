#include "DuzaziDurOred/Session/Areas/CreationDefaults.hpp"

#include <utility>

namespace zentik {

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

void setCreationOptions(ObservedEditorState& state, EditorCreationOptions options, EditorTool tool) {
    EditorChrome chrome = state->chrome;
    chrome.creationOptionsByTool.insert_or_assign(
        tool, withFiniteValues(std::move(options), creationOptions(state->chrome, tool)));
    state.applyChrome(std::move(chrome));
}

void setStickyCreation(ObservedEditorState& state, bool isSticky, EditorTool tool) {
    if (definition(tool).behavior != EditorToolBehavior::oneShotCreation) {
        return;
    }
    EditorChrome chrome = state->chrome;
    if (isSticky) {
        chrome.stickyCreationTools.insert(tool);
    } else {
        chrome.stickyCreationTools.erase(tool);
    }
    state.applyChrome(std::move(chrome));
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

} // namespace zentik
