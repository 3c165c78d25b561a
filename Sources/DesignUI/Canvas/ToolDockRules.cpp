/*
 * Picks the tools a dock shows and supplies their texts and symbol sizes. Definitions are filtered
 * by primary flag and behavior, then arranged by the caller's list. Help text and accessible name
 * take the behavior's wording from one helper, so they agree.
 */
#include "DesignUI/Canvas/ToolDockRules.hpp"

#include <algorithm>
#include <cctype>

namespace zentik {

namespace {

std::string_view dockRuleBehaviorText(EditorToolBehavior behavior) {
    return behavior == EditorToolBehavior::oneShotCreation ? "Create once" : "Mode";
}

std::string dockRuleUpperCased(std::string text) {
    // std::toupper is undefined for negative values other than EOF, hence the unsigned char
    // parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char character) { return static_cast<char>(std::toupper(character)); });
    return text;
}

} // namespace

std::vector<EditorToolDefinition> dockToolDefinitions(EditorWorkspaceMode mode,
                                                      const std::vector<EditorTool>& order,
                                                      EditorToolBehavior behavior) {
    std::vector<EditorToolDefinition> kept;
    for (EditorToolDefinition& row : toolDefinitions(mode)) {
        if (row.isPrimary && row.behavior == behavior) {
            kept.push_back(std::move(row));
        }
    }
    std::vector<EditorToolDefinition> ordered;
    // The list decides membership as well as sequence: a kept tool absent from it is dropped, and
    // a listed tool without a kept row is skipped.
    for (const EditorTool tool : order) {
        const auto row =
            std::find_if(kept.begin(), kept.end(),
                         [tool](const EditorToolDefinition& candidate) { return candidate.id == tool; });
        if (row != kept.end()) {
            // Copied rather than moved, so a tool listed twice gives two full rows.
            ordered.push_back(*row);
        }
    }
    return ordered;
}

std::string toolHelpText(const EditorToolDefinition& definition) {
    std::string text = definition.title;
    // A shortcut key "r" gives " (R) - " after the title; without a shortcut only the dash
    // follows.
    text += definition.shortcut ? " (" + dockRuleUpperCased(definition.shortcut->key) + ") - " : " - ";
    text += dockRuleBehaviorText(definition.behavior);
    text += " - " + definition.designReference;
    return text;
}

std::string toolAccessibleName(const EditorToolDefinition& definition) {
    return definition.title + ", " + std::string(dockRuleBehaviorText(definition.behavior));
}

double toolSymbolPointSize(EditorTool tool) noexcept {
    switch (tool) {
    case EditorTool::select:
        return 16;
    case EditorTool::rect:
    case EditorTool::ellipse:
        return 14;
    case EditorTool::text:
        return 15.5;
    case EditorTool::move:
    case EditorTool::frame:
    case EditorTool::image:
    case EditorTool::comment:
    case EditorTool::pan:
        break;
    }
    return 15;
}

} // namespace zentik
