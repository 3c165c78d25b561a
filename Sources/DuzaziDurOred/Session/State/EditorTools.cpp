/*
 * Holds the fixed table of canvas tools and answers lookups by tool or by workspace mode. The
 * table is built once and shared by reference; the lookup by tool returns a reference into it,
 * while the lookup by mode returns copies of the rows it picks. The position of a row matters,
 * because the lookup by tool uses the enum value as an index.
 */
#include "DuzaziDurOred/Session/State/EditorTools.hpp"

#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <cstddef>
#include <string>
#include <utility>

namespace zentik {

namespace {

// Tool shortcuts are plain keys, without modifiers.
EditorToolDefinition toolRow(EditorTool id, std::string title, std::string systemImageName, std::string key,
                             EditorToolGroup group, EditorToolBehavior behavior, bool isPrimary,
                             std::string designReference) {
    // Each row gets a shortcut, although the field is optional. The empty modifier list is part of
    // the comparison, so "v" with shift is not equal to the select tool's shortcut.
    return EditorToolDefinition{.id = id,
                                .title = std::move(title),
                                .systemImageName = std::move(systemImageName),
                                .shortcut = EditorShortcut{std::move(key), {}},
                                .group = group,
                                .behavior = behavior,
                                .isPrimary = isPrimary,
                                .designReference = std::move(designReference)};
}

std::vector<EditorToolDefinition> makeToolDefinitions() {
    using Group = EditorToolGroup;
    using Behavior = EditorToolBehavior;
    // A new tool needs its row at the same position as its enum case; a row out of place would
    // give other tools the wrong definition.
    return {
        toolRow(EditorTool::select, "Select", "cursorarrow", "v", Group::selection, Behavior::persistentMode,
                true, "Selection tool of common design editors"),
        toolRow(EditorTool::move, "Move", "arrow.up.left.and.arrow.down.right", "m", Group::selection,
                Behavior::persistentMode, true, "Direct canvas transform"),
        toolRow(EditorTool::frame, "Container", "rectangle.inset.filled", "f", Group::structure,
                Behavior::oneShotCreation, false, "Frame tool of common design editors"),
        toolRow(EditorTool::rect, "Rectangle", "square", "r", Group::shape, Behavior::oneShotCreation, true,
                "Rectangle tool of common vector editors"),
        toolRow(EditorTool::ellipse, "Ellipse", "circle", "o", Group::shape, Behavior::oneShotCreation, true,
                "Ellipse tool of common vector editors"),
        toolRow(EditorTool::text, "Text", "text.cursor", "t", Group::content, Behavior::oneShotCreation, true,
                "Text tool of common design editors"),
        toolRow(EditorTool::image, "Image", "photo", "i", Group::content, Behavior::oneShotCreation, true,
                "Place image command of common design editors"),
        toolRow(EditorTool::comment, "Comment", "message", "c", Group::collaboration,
                Behavior::persistentMode, true, "Comment tool of common collaborative design editors"),
        toolRow(EditorTool::pan, "Hand", "hand.raised", "h", Group::navigation, Behavior::persistentMode,
                true, "Hand tool of common design editors"),
    };
}

} // namespace

// The local static is initialized on the first call, once even when threads race for it, and
// references to its rows stay valid because the vector is const.
const std::vector<EditorToolDefinition>& toolDefinitions() {
    static const std::vector<EditorToolDefinition> definitions = makeToolDefinitions();
    return definitions;
}

// For example, rect has the value 3 and gets the fourth row, "Rectangle". The index is not
// checked, so the argument must be one of the declared tools.
const EditorToolDefinition& definition(EditorTool tool) {
    // The rows are in tool order, one per tool.
    return toolDefinitions()[static_cast<std::size_t>(tool)];
}

// Filters by the mode's own rule and keeps table order; a mode that supports no tool yields an
// empty list.
std::vector<EditorToolDefinition> toolDefinitions(EditorWorkspaceMode mode) {
    std::vector<EditorToolDefinition> offered;
    for (const EditorToolDefinition& row : toolDefinitions()) {
        if (supports(mode, row.id)) {
            offered.push_back(row);
        }
    }
    return offered;
}

} // namespace zentik
