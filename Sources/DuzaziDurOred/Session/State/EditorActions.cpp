/*
 * Holds the table of editor actions with their titles, icon names and shortcuts, and looks rows up
 * by id. The table is built once by makeActionDescriptors, kept in a function-local static and
 * handed out by const reference; a lookup scans it and returns a copy of the row.
 */
#include "DuzaziDurOred/Session/State/EditorActions.hpp"

#include <algorithm>
#include <utility>

namespace zentik {

namespace {

// Always fills in the shortcut, even when there are no modifiers: Delete is the bare "delete" key,
// which differs from an action without a shortcut.
EditorActionDescriptor actionRow(EditorActionID id, std::string title, std::string systemImageName,
                                 std::string key, std::vector<EditorShortcutModifier> modifiers) {
    return EditorActionDescriptor{id, std::move(title), std::move(systemImageName),
                                  EditorShortcut{std::move(key), std::move(modifiers)}};
}

// A new action needs a row here at its place in the enum, since callers are promised action order
// and a lookup without a row finds nothing. Key and modifiers together must stay unique: "z"
// serves Undo with command and Redo with command and shift, while "1" serves Actual Size with
// command and Toggle Sidebar with command and option.
std::vector<EditorActionDescriptor> makeActionDescriptors() {
    using ID = EditorActionID;
    constexpr EditorShortcutModifier command = EditorShortcutModifier::command;
    constexpr EditorShortcutModifier shift = EditorShortcutModifier::shift;
    constexpr EditorShortcutModifier option = EditorShortcutModifier::option;
    return {
        actionRow(ID::undo, "Undo", "arrow.counterclockwise", "z", {command}),
        actionRow(ID::redo, "Redo", "arrow.clockwise", "z", {command, shift}),
        actionRow(ID::deleteSelection, "Delete", "trash", "delete", {}),
        actionRow(ID::showExamples, "Examples", "square.grid.2x2", "o", {command, shift}),
        actionRow(ID::preview, "Preview", "play.fill", "return", {command}),
        actionRow(ID::present, "Present", "rectangle.inset.filled.and.person.filled", "p", {command, shift}),
        actionRow(ID::previousPage, "Previous Page", "chevron.left", "[", {command}),
        actionRow(ID::nextPage, "Next Page", "chevron.right", "]", {command}),
        actionRow(ID::toggleLeftSidebar, "Toggle Sidebar", "sidebar.left", "1", {command, option}),
        actionRow(ID::toggleInspector, "Toggle Inspector", "sidebar.right", "2", {command, option}),
        actionRow(ID::zoomOut, "Zoom Out", "minus.magnifyingglass", "-", {command}),
        // The "=" key, where the plus sign sits unshifted.
        actionRow(ID::zoomIn, "Zoom In", "plus.magnifyingglass", "=", {command}),
        actionRow(ID::zoomToFit, "Zoom to Fit", "arrow.up.left.and.arrow.down.right", "0", {command}),
        actionRow(ID::zoomToActualSize, "Actual Size", "1.magnifyingglass", "1", {command}),
    };
}

} // namespace

const std::vector<EditorActionDescriptor>& EditorActionRegistry::descriptors() {
    // Initialised on the first call, which the language makes thread-safe, and alive until the
    // program ends, so callers may keep the reference.
    static const std::vector<EditorActionDescriptor> registry = makeActionDescriptors();
    return registry;
}

std::optional<EditorActionDescriptor> EditorActionRegistry::descriptor(EditorActionID id) {
    const std::vector<EditorActionDescriptor>& registry = descriptors();
    // A linear scan suffices for so few rows and, unlike indexing by the enum value, does not
    // depend on their positions.
    const auto row =
        std::find_if(registry.begin(), registry.end(),
                     [id](const EditorActionDescriptor& candidate) { return candidate.id == id; });
    if (row == registry.end()) {
        return std::nullopt;
    }
    return *row;
}

} // namespace zentik
