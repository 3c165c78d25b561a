#include "DuzaziDurOred/Session/EditorSession.hpp"

namespace zentik {

void EditorSession::switchTool(EditorTool tool) {
    const EditorTool effective = supports(state_.chrome.workspaceMode, tool) ? tool : EditorTool::select;
    assign(state_.chrome.activeTool, effective, EditorSessionField::activeTool);
    if (definition(effective).behavior == EditorToolBehavior::persistentMode) {
        assign(state_.chrome.lastPersistentTool, effective, EditorSessionField::lastPersistentTool);
    }
    if (effective == EditorTool::comment) {
        setWorkPanelTab(EditorWorkPanelTab::review);
    } else {
        assign(state_.focus.selectedCommentId, std::nullopt, EditorSessionField::selectedCommentId);
    }
}

void EditorSession::switchWorkspace(EditorWorkspaceMode mode) {
    assign(state_.chrome.workspaceMode, mode, EditorSessionField::workspaceMode);
    // Unlike switchTool, the selected comment and the work panel stay as they are.
    if (!supports(mode, state_.chrome.activeTool)) {
        assign(state_.chrome.activeTool, EditorTool::select, EditorSessionField::activeTool);
    }
    if (!supports(mode, state_.chrome.lastPersistentTool)) {
        assign(state_.chrome.lastPersistentTool, EditorTool::select, EditorSessionField::lastPersistentTool);
    }
    assignEdited(state_.animationTimeline, EditorSessionField::animationTimeline,
                 [&](AnimationTimelineState& timeline) {
                     if (mode == EditorWorkspaceMode::animate) {
                         timeline.activePageId = state_.focus.activePageId;
                     } else {
                         timeline.isPlaying = false;
                         timeline.scrubTime = 0;
                     }
                 });
}

void EditorSession::setThemePreference(EditorThemePreference theme) {
    assign(state_.chrome.themePreference, theme, EditorSessionField::themePreference);
}

void EditorSession::togglePanel(EditorChromePanel panel) {
    setPanel(panel, !isPanelCollapsed(panel));
}

void EditorSession::setPanel(EditorChromePanel panel, bool isCollapsed) {
    assignEdited(state_.chrome.collapsedPanels, EditorSessionField::collapsedPanels,
                 [&](std::set<EditorChromePanel>& panels) {
                     if (isCollapsed) {
                         panels.insert(panel);
                     } else {
                         panels.erase(panel);
                     }
                 });
}

bool EditorSession::isPanelCollapsed(EditorChromePanel panel) const {
    return state_.chrome.collapsedPanels.contains(panel);
}

double EditorSession::panelWidth(EditorChromePanel panel) const {
    return state_.chrome.panelLayout.width(panel);
}

void EditorSession::setPanelWidth(EditorChromePanel panel, double width) {
    assignEdited(state_.chrome.panelLayout, EditorSessionField::panelLayout,
                 [&](EditorPanelLayout& layout) { layout.setWidth(panel, width); });
}

EditorResolvedPanelWidths EditorSession::resolvedPanelWidths(double totalWidth) const {
    return state_.chrome.panelLayout.resolvedWidths(totalWidth,
                                                    isPanelCollapsed(EditorChromePanel::leftSidebar),
                                                    isPanelCollapsed(EditorChromePanel::inspector));
}

void EditorSession::setResolvedPanelWidths(double totalWidth, double leftWidth, double rightWidth) {
    assignEdited(state_.chrome.panelLayout, EditorSessionField::panelLayout, [&](EditorPanelLayout& layout) {
        layout.setResolvedWidths(totalWidth, leftWidth, rightWidth);
    });
}

void EditorSession::setPanelRatios(double leftRatio, double rightRatio) {
    assignEdited(state_.chrome.panelLayout, EditorSessionField::panelLayout,
                 [&](EditorPanelLayout& layout) { layout.setRatios(leftRatio, rightRatio); });
}

void EditorSession::setProjectPanelTab(EditorProjectPanelTab tab) {
    assignEdited(state_.chrome.panelLayout, EditorSessionField::panelLayout, [&](EditorPanelLayout& layout) {
        layout.projectTab = tab;
        layout.focusedArea = EditorWorkspaceArea::projectPanel;
    });
}

void EditorSession::setWorkPanelTab(EditorWorkPanelTab tab) {
    assignEdited(state_.chrome.panelLayout, EditorSessionField::panelLayout, [&](EditorPanelLayout& layout) {
        layout.workTab = tab;
        layout.focusedArea = EditorWorkspaceArea::workPanel;
    });
}

void EditorSession::focusWorkspaceArea(EditorWorkspaceArea area) {
    assignEdited(state_.chrome.panelLayout, EditorSessionField::panelLayout,
                 [&](EditorPanelLayout& layout) { layout.focusedArea = area; });
}

} // namespace zentik
