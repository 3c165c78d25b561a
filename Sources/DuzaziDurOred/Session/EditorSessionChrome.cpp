/*
 * Holds the session's controls for tools, workspace modes, theme and panels. Most methods edit a
 * copy of the chrome and hand it to state_.applyChrome, with panel layout edits sharing one
 * helper. Switching a tool or a workspace reaches further, into the work panel, the selected
 * comment or the animation timeline, so that these agree with the new mode.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

namespace zentik {

namespace {

// The chrome with the panel layout edited, applied.
template <class Edit> void applyPanelLayoutEdit(ObservedEditorState& state, Edit&& edit) {
    state.applyChrome(edited(
        state->chrome, [&edit](EditorChrome& chrome) { std::forward<Edit>(edit)(chrome.panelLayout); }));
}

} // namespace

void EditorSession::switchTool(EditorTool tool) {
    // A tool the current workspace doesn't support becomes the select tool instead of failing.
    // Everything below goes by this effective tool, not by the one asked for.
    const EditorTool effective = supports(state_->chrome.workspaceMode, tool) ? tool : EditorTool::select;
    EditorChrome chrome = state_->chrome;
    chrome.activeTool = effective;
    // Other tools leave the last persistent tool as it was, so it still names the one in use
    // before them.
    if (definition(effective).behavior == EditorToolBehavior::persistentMode) {
        chrome.lastPersistentTool = effective;
    }
    state_.applyChrome(std::move(chrome));
    // The comment tool brings up the review tab and keeps the selected comment; any other tool
    // drops that selection. Asking for the comment tool where it is unsupported counts as select
    // and so drops it too.
    if (effective == EditorTool::comment) {
        setWorkPanelTab(EditorWorkPanelTab::review);
    } else {
        state_.applyFocus(
            edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    }
}

void EditorSession::switchWorkspace(EditorWorkspaceMode mode) {
    EditorChrome chrome = state_->chrome;
    chrome.workspaceMode = mode;
    // The chrome is applied twice: first the new mode with the old tools, then the same copy with
    // the tools corrected. It is copied here, not moved, because the lines below still read and
    // change it.
    state_.applyChrome(chrome);
    // Unlike switchTool, the selected comment and the work panel stay as they are.
    if (!supports(mode, chrome.activeTool)) {
        chrome.activeTool = EditorTool::select;
    }
    // Checked apart from the active tool, since either can be unsupported while the other is fine.
    if (!supports(mode, chrome.lastPersistentTool)) {
        chrome.lastPersistentTool = EditorTool::select;
    }
    state_.applyChrome(std::move(chrome));
    // Entering animate ties the timeline to the active page and leaves play state and scrub time
    // alone. Any other mode stops playback and rewinds to 0, so a later return starts from the
    // beginning.
    state_.applyTimeline(edited(state_->animationTimeline, [&](AnimationTimelineState& timeline) {
        if (mode == EditorWorkspaceMode::animate) {
            timeline.activePageId = state_->focus.activePageId;
        } else {
            timeline.isPlaying = false;
            timeline.scrubTime = 0;
        }
    }));
}

void EditorSession::setThemePreference(EditorThemePreference theme) {
    EditorChrome chrome = state_->chrome;
    chrome.themePreference = theme;
    state_.applyChrome(std::move(chrome));
}

void EditorSession::togglePanel(EditorChromePanel panel) {
    setPanel(panel, !isPanelCollapsed(panel));
}

// Setting a panel to the state it already has leaves the set of collapsed panels unchanged, but
// the chrome is still applied.
void EditorSession::setPanel(EditorChromePanel panel, bool isCollapsed) {
    EditorChrome chrome = state_->chrome;
    if (isCollapsed) {
        chrome.collapsedPanels.insert(panel);
    } else {
        chrome.collapsedPanels.erase(panel);
    }
    state_.applyChrome(std::move(chrome));
}

bool EditorSession::isPanelCollapsed(EditorChromePanel panel) const {
    return state_->chrome.collapsedPanels.contains(panel);
}

double EditorSession::panelWidth(EditorChromePanel panel) const {
    return state_->chrome.panelLayout.width(panel);
}

void EditorSession::setPanelWidth(EditorChromePanel panel, double width) {
    applyPanelLayoutEdit(state_, [&](EditorPanelLayout& layout) { layout.setWidth(panel, width); });
}

EditorResolvedPanelWidths EditorSession::resolvedPanelWidths(double totalWidth) const {
    // The collapsed flags live outside the panel layout, so they are passed in for the left
    // sidebar and the inspector.
    return state_->chrome.panelLayout.resolvedWidths(totalWidth,
                                                     isPanelCollapsed(EditorChromePanel::leftSidebar),
                                                     isPanelCollapsed(EditorChromePanel::inspector));
}

void EditorSession::setResolvedPanelWidths(double totalWidth, double leftWidth, double rightWidth) {
    applyPanelLayoutEdit(state_, [&](EditorPanelLayout& layout) {
        layout.setResolvedWidths(totalWidth, leftWidth, rightWidth);
    });
}

void EditorSession::setPanelRatios(double leftRatio, double rightRatio) {
    applyPanelLayoutEdit(state_, [&](EditorPanelLayout& layout) { layout.setRatios(leftRatio, rightRatio); });
}

// Choosing a tab also moves the focus to its area, here and in setWorkPanelTab; switchTool relies
// on this when it opens the review tab.
void EditorSession::setProjectPanelTab(EditorProjectPanelTab tab) {
    applyPanelLayoutEdit(state_, [&](EditorPanelLayout& layout) {
        layout.projectTab = tab;
        layout.focusedArea = EditorWorkspaceArea::projectPanel;
    });
}

void EditorSession::setWorkPanelTab(EditorWorkPanelTab tab) {
    applyPanelLayoutEdit(state_, [&](EditorPanelLayout& layout) {
        layout.workTab = tab;
        layout.focusedArea = EditorWorkspaceArea::workPanel;
    });
}

void EditorSession::focusWorkspaceArea(EditorWorkspaceArea area) {
    applyPanelLayoutEdit(state_, [&](EditorPanelLayout& layout) { layout.focusedArea = area; });
}

} // namespace zentik
