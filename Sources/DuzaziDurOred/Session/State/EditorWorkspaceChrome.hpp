/*
 * Describes the choices of the editor window's chrome as compile-time data and looks up their
 * texts. Five of the seven enumerations have a table whose row number equals the case number;
 * their EnumTexts specializations draw the case names from those rows, and the free functions at
 * the end index the rows through rowOf(). EditorChromePanel and EditorWorkspaceArea have no
 * display texts, so their names are listed by hand. Nothing here changes at run time; the
 * functions are constexpr and hand out views into the static tables. A new case needs its row at
 * the matching position and a larger array size in the same change.
 */
#pragma once

#include "DuzaziDurOred/Session/State/EditorTools.hpp"
#include "DuzaziDurOred/Session/State/EditorVocabularyTable.hpp"
#include "Platform/EnumText.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

// The vocabulary of the editor window's chrome. A case's id is its raw value (toText); the desktop keeps
// the chosen mode and theme in its preferences as that text.

namespace zentik {

// The workspace modes decide which canvas tools are offered.
enum class EditorWorkspaceMode { design, prototype, animate };

// The desktop stores the case name, not the number, so reordering these cases with their rows
// leaves kept preferences readable, while renaming a case's rawValue does not.
enum class EditorThemePreference { system, light, dark, custom };

// The side panels that can be collapsed: the project panel on the left, the work panel on the right.
enum class EditorChromePanel { leftSidebar, inspector };

enum class EditorProjectPanelTab { files, layers };

enum class EditorWorkPanelTab { design, review, terminal };

// The entries of the work panel's menu for opening a new tab.
enum class EditorNewWorkTabAction { openFile, review, terminal };

// The area of the window that has the focus.
enum class EditorWorkspaceArea { projectPanel, editorStage, workPanel };

namespace editor_vocabulary {

// Needs static storage, which a namespace-scope constexpr array has: the design row of
// workspaceModeTable keeps a span into it, not a copy.
inline constexpr std::array<EditorTool, 9> everyTool = allCases<EditorTool>();
// Prototype and animate work on the existing design: only selecting, commenting and panning.
inline constexpr std::array<EditorTool, 3> reviewingTools{EditorTool::select, EditorTool::comment,
                                                          EditorTool::pan};

struct WorkspaceModeRow {
    EditorWorkspaceMode value;
    std::string_view rawValue;
    std::string_view title;
    std::string_view systemImageName;
    // Does not own the tools; it points into everyTool or reviewingTools, and the two reviewing
    // modes share one array.
    std::span<const EditorTool> supportedTools;
};

// The outer braces are for std::array and the inner ones for the array it wraps; each row is then
// filled in field order, so moving a field in WorkspaceModeRow means moving the values here.
inline constexpr std::array<WorkspaceModeRow, 3> workspaceModeTable{{
    {EditorWorkspaceMode::design, "design", "Design", "square.stack", everyTool},
    {EditorWorkspaceMode::prototype, "prototype", "Prototype", "arrow.triangle.branch", reviewingTools},
    {EditorWorkspaceMode::animate, "animate", "Animate", "play.square", reviewingTools},
}};
// rowOf() uses the case number as the index without looking at `value`. With the prototype and
// animate rows swapped, prototype (1) would get the title "Animate"; this check turns that into a
// compile error. A row forgotten after raising the array size fails too, because its
// value-initialized `value` is 0 at a later index.
static_assert(rowsInCaseOrder(workspaceModeTable));

struct ThemePreferenceRow {
    EditorThemePreference value;
    std::string_view rawValue;
    std::string_view title;
};

inline constexpr std::array<ThemePreferenceRow, 4> themePreferenceTable{{
    {EditorThemePreference::system, "system", "System"},
    {EditorThemePreference::light, "light", "Light"},
    {EditorThemePreference::dark, "dark", "Dark"},
    {EditorThemePreference::custom, "custom", "Custom"},
}};
static_assert(rowsInCaseOrder(themePreferenceTable));

struct ProjectPanelTabRow {
    EditorProjectPanelTab value;
    std::string_view rawValue;
    std::string_view title;
};

inline constexpr std::array<ProjectPanelTabRow, 2> projectPanelTabTable{{
    {EditorProjectPanelTab::files, "files", "Files"},
    {EditorProjectPanelTab::layers, "layers", "Layers"},
}};
static_assert(rowsInCaseOrder(projectPanelTabTable));

struct WorkPanelTabRow {
    EditorWorkPanelTab value;
    std::string_view rawValue;
    std::string_view title;
    std::string_view systemImageName;
};

// The review and terminal rows repeat the titles and images of the same-named entries in
// newWorkTabActionTable. The tables are independent, so a change meant for both has to be made
// twice.
inline constexpr std::array<WorkPanelTabRow, 3> workPanelTabTable{{
    {EditorWorkPanelTab::design, "design", "Design", "slider.horizontal.3"},
    {EditorWorkPanelTab::review, "review", "Review", "bubble.left.and.text.bubble.right"},
    {EditorWorkPanelTab::terminal, "terminal", "Terminal", "terminal"},
}};
static_assert(rowsInCaseOrder(workPanelTabTable));

struct NewWorkTabActionRow {
    EditorNewWorkTabAction value;
    std::string_view rawValue;
    std::string_view title;
    std::string_view systemImageName;
    std::optional<std::string_view> shortcutHint; // shown beside the entry, in the desktop's key signs
    bool requiresWorkspace;
};

// U+2318 is the Command key's sign and U+2325 the Option key's, so the hints read Command-P and
// Option-Command-T. They are display text only; nothing here binds the keys.
inline constexpr std::array<NewWorkTabActionRow, 3> newWorkTabActionTable{{
    {EditorNewWorkTabAction::openFile, "openFile", "Open file", "doc.text.magnifyingglass", "\u2318P", false},
    {EditorNewWorkTabAction::review, "review", "Review", "bubble.left.and.text.bubble.right", std::nullopt,
     false},
    // A terminal starts its shell in the workspace folder, so it needs one.
    {EditorNewWorkTabAction::terminal, "terminal", "Terminal", "terminal", "\u2325\u2318T", true},
}};
static_assert(rowsInCaseOrder(newWorkTabActionTable));

} // namespace editor_vocabulary

// Computed at compile time from the rawValue column, giving {"design", "prototype", "animate"} in
// case order.
template <> struct EnumTexts<EditorWorkspaceMode> {
    static constexpr auto texts = editor_vocabulary::rawValues(editor_vocabulary::workspaceModeTable);
};
template <> struct EnumTexts<EditorThemePreference> {
    static constexpr auto texts = editor_vocabulary::rawValues(editor_vocabulary::themePreferenceTable);
};
// Without a table there is no rowsInCaseOrder() check, so the order is kept by hand: text 0
// belongs to leftSidebar and text 1 to inspector.
template <> struct EnumTexts<EditorChromePanel> {
    static constexpr std::array<std::string_view, 2> texts{"leftSidebar", "inspector"};
};
template <> struct EnumTexts<EditorProjectPanelTab> {
    static constexpr auto texts = editor_vocabulary::rawValues(editor_vocabulary::projectPanelTabTable);
};
template <> struct EnumTexts<EditorWorkPanelTab> {
    static constexpr auto texts = editor_vocabulary::rawValues(editor_vocabulary::workPanelTabTable);
};
template <> struct EnumTexts<EditorNewWorkTabAction> {
    static constexpr auto texts = editor_vocabulary::rawValues(editor_vocabulary::newWorkTabActionTable);
};
// Kept in the order of the enumeration by hand, as for EditorChromePanel.
template <> struct EnumTexts<EditorWorkspaceArea> {
    static constexpr std::array<std::string_view, 3> texts{"projectPanel", "editorStage", "workPanel"};
};

// The enumeration type selects the overload and thereby the table; prototype is case 1 and yields
// "Prototype". The value must be a declared case, because the index is not checked against the
// table's size. The view refers to a string literal and stays valid for the whole run.
constexpr std::string_view title(EditorWorkspaceMode mode) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::workspaceModeTable, mode).title;
}
constexpr std::string_view systemImageName(EditorWorkspaceMode mode) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::workspaceModeTable, mode).systemImageName;
}
// In tool order.
constexpr std::span<const EditorTool> supportedTools(EditorWorkspaceMode mode) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::workspaceModeTable, mode).supportedTools;
}
// A linear search through the mode's own list, so the table alone decides. For prototype, comment
// is found as the second of three tools, while a tool outside reviewingTools reaches the end and
// gives false.
constexpr bool supports(EditorWorkspaceMode mode, EditorTool tool) noexcept {
    const std::span<const EditorTool> tools = supportedTools(mode);
    return std::find(tools.begin(), tools.end(), tool) != tools.end();
}

constexpr std::string_view title(EditorThemePreference theme) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::themePreferenceTable, theme).title;
}

constexpr std::string_view title(EditorProjectPanelTab tab) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::projectPanelTabTable, tab).title;
}

constexpr std::string_view title(EditorWorkPanelTab tab) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::workPanelTabTable, tab).title;
}
// Work panel tabs, their menu entries and workspace modes have an image column; the theme and
// project panel tables have none, hence no such overload for them.
constexpr std::string_view systemImageName(EditorWorkPanelTab tab) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::workPanelTabTable, tab).systemImageName;
}

constexpr std::string_view title(EditorNewWorkTabAction action) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::newWorkTabActionTable, action).title;
}
constexpr std::string_view systemImageName(EditorNewWorkTabAction action) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::newWorkTabActionTable, action).systemImageName;
}
// None for review, which has no shortcut; a caller has to test for it before showing a hint.
constexpr std::optional<std::string_view> shortcutHint(EditorNewWorkTabAction action) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::newWorkTabActionTable, action).shortcutHint;
}
// True only for terminal. It reports the need and does not know whether a workspace is open; the
// caller compares the two.
constexpr bool requiresWorkspace(EditorNewWorkTabAction action) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::newWorkTabActionTable, action).requiresWorkspace;
}

} // namespace zentik
