#pragma once

#include "DuzaziDurOred/Session/State/EditorShortcut.hpp"
#include "Platform/EnumText.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// The canvas tools, in the order of the tools table.
enum class EditorTool { select, move, frame, rect, ellipse, text, image, comment, pan };

// No tool of the table belongs to `drawing`; the case is kept so stored group names stay readable.
enum class EditorToolGroup { selection, structure, shape, drawing, content, collaboration, navigation };

// A persistent tool stays active; a one-shot tool creates one node and the session then falls back to its
// last persistent tool unless the tool was made sticky.
enum class EditorToolBehavior { persistentMode, oneShotCreation };

template <> struct EnumTexts<EditorTool> {
    static constexpr std::array<std::string_view, 9> texts{
        "select", "move", "frame", "rect", "ellipse", "text", "image", "comment", "pan",
    };
};

template <> struct EnumTexts<EditorToolGroup> {
    static constexpr std::array<std::string_view, 7> texts{
        "selection", "structure", "shape", "drawing", "content", "collaboration", "navigation",
    };
};

template <> struct EnumTexts<EditorToolBehavior> {
    static constexpr std::array<std::string_view, 2> texts{"persistentMode", "oneShotCreation"};
};

// One row of the tools table. Icons are symbol names that the desktop resolves; `designReference` only
// feeds the tool buttons' help text.
struct EditorToolDefinition {
    EditorTool id = EditorTool::select;
    std::string title;
    std::string systemImageName;
    std::optional<EditorShortcut> shortcut;
    EditorToolGroup group = EditorToolGroup::selection;
    EditorToolBehavior behavior = EditorToolBehavior::persistentMode;
    bool isPrimary = false;
    std::string designReference;

    friend bool operator==(const EditorToolDefinition&, const EditorToolDefinition&) = default;
};

enum class EditorWorkspaceMode;

// The nine rows in tool order, built on first use and never changed.
const std::vector<EditorToolDefinition>& toolDefinitions();

// The row of one tool.
const EditorToolDefinition& definition(EditorTool tool);

// The rows of the tools that the mode offers, in table order.
std::vector<EditorToolDefinition> toolDefinitions(EditorWorkspaceMode mode);

} // namespace zentik
