/*
 * Changes the chrome around the canvas by editing a copy and applying it whole, so a copy taken
 * before another function's change must not be applied after it. Panel widths, ratios, tabs and
 * the focused area share one helper that edits the panel layout. Switching the tool or the
 * workspace mode reaches further: the first also touches the review tab or the selected comment,
 * the second the timeline.
 */
#include "DuzaziDurOred/Session/Areas/EditorChromeChoices.hpp"

#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/ChromePanelQueries.hpp"

#include <utility>

namespace zentik {

namespace {

// The chrome with the panel layout edited, applied.
template <class Edit> void applyPanelLayoutEdit(ChromeWriter state, Edit&& edit) {
    state.applyChrome(edited(
        state->chrome, [&edit](EditorChrome& chrome) { std::forward<Edit>(edit)(chrome.panelLayout); }));
}

} // namespace

void switchTool(ToolSwitchWriter state, EditorTool tool) {
    // A tool the current mode does not support becomes the select tool, and the rest of the
    // function works with that one.
    const EditorTool effective = supports(state->chrome.workspaceMode, tool) ? tool : EditorTool::select;
    EditorChrome chrome = state->chrome;
    chrome.activeTool = effective;
    // Choosing persistent tool A and then one-shot tool B leaves A as the last persistent tool.
    if (definition(effective).behavior == EditorToolBehavior::persistentMode) {
        chrome.lastPersistentTool = effective;
    }
    state.applyChrome(std::move(chrome));
    if (effective == EditorTool::comment) {
        // Comes after the chrome is applied: it takes a fresh copy, and applying the older copy
        // later would undo the tab change.
        setWorkPanelTab(state, EditorWorkPanelTab::review);
    } else {
        state.applyFocus(
            edited(state->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    }
}

void switchWorkspace(WorkspaceSwitchWriter state, EditorWorkspaceMode mode) {
    EditorChrome chrome = state->chrome;
    chrome.workspaceMode = mode;
    // Applied as a copy, because the same chrome is adjusted and applied again below.
    state.applyChrome(chrome);
    // Unlike switchTool, the selected comment and the work panel stay as they are.
    if (!supports(mode, chrome.activeTool)) {
        chrome.activeTool = EditorTool::select;
    }
    // Checked apart from the active tool, since either one can be unsupported while the other is
    // fine.
    if (!supports(mode, chrome.lastPersistentTool)) {
        chrome.lastPersistentTool = EditorTool::select;
    }
    state.applyChrome(std::move(chrome));
    // Every mode but animate stops playback and rewinds to 0, whichever mode was active before.
    state.applyTimeline(edited(state->animationTimeline, [&](AnimationTimelineState& timeline) {
        if (mode == EditorWorkspaceMode::animate) {
            timeline.activePageId = state->focus.activePageId;
        } else {
            timeline.isPlaying = false;
            timeline.scrubTime = 0;
        }
    }));
}

void setThemePreference(ChromeWriter state, EditorThemePreference theme) {
    EditorChrome chrome = state->chrome;
    chrome.themePreference = theme;
    state.applyChrome(std::move(chrome));
}

void togglePanel(ChromeWriter state, EditorChromePanel panel) {
    // The state is passed on inverted: an open panel is not collapsed, so true is passed and it
    // collapses.
    setPanel(state, panel, !isPanelCollapsed(*state, panel));
}

void setPanel(ChromeWriter state, EditorChromePanel panel, bool isCollapsed) {
    EditorChrome chrome = state->chrome;
    // The set holds the collapsed panels, so repeating a call with the same value changes nothing.
    if (isCollapsed) {
        chrome.collapsedPanels.insert(panel);
    } else {
        chrome.collapsedPanels.erase(panel);
    }
    state.applyChrome(std::move(chrome));
}

void setPanelWidth(ChromeWriter state, EditorChromePanel panel, double width) {
    // The width goes to the layout as given; nothing is checked here.
    applyPanelLayoutEdit(state, [&](EditorPanelLayout& layout) { layout.setWidth(panel, width); });
}

void setResolvedPanelWidths(ChromeWriter state, double totalWidth, double leftWidth, double rightWidth) {
    applyPanelLayoutEdit(state, [&](EditorPanelLayout& layout) {
        layout.setResolvedWidths(totalWidth, leftWidth, rightWidth);
    });
}

void setPanelRatios(ChromeWriter state, double leftRatio, double rightRatio) {
    applyPanelLayoutEdit(state, [&](EditorPanelLayout& layout) { layout.setRatios(leftRatio, rightRatio); });
}

void setProjectPanelTab(ChromeWriter state, EditorProjectPanelTab tab) {
    applyPanelLayoutEdit(state, [&](EditorPanelLayout& layout) {
        // Choosing a tab also moves the focused area to its panel.
        layout.projectTab = tab;
        layout.focusedArea = EditorWorkspaceArea::projectPanel;
    });
}

void setWorkPanelTab(ChromeWriter state, EditorWorkPanelTab tab) {
    applyPanelLayoutEdit(state, [&](EditorPanelLayout& layout) {
        layout.workTab = tab;
        layout.focusedArea = EditorWorkspaceArea::workPanel;
    });
}

void focusWorkspaceArea(ChromeWriter state, EditorWorkspaceArea area) {
    // Moves the focus alone and leaves both tabs as they are.
    applyPanelLayoutEdit(state, [&](EditorPanelLayout& layout) { layout.focusedArea = area; });
}

} // namespace zentik
