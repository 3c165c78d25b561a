#include "DuzaziDurOred/Session/EditorSession.hpp"

namespace zentik {

void EditorSession::switchTool(EditorTool tool) {
    const EditorTool effective = supports(workspaceMode_, tool) ? tool : EditorTool::select;
    assign(activeTool_, effective, EditorSessionField::activeTool);
    if (definition(effective).behavior == EditorToolBehavior::persistentMode) {
        assign(lastPersistentTool_, effective, EditorSessionField::lastPersistentTool);
    }
    if (effective == EditorTool::comment) {
        setWorkPanelTab(EditorWorkPanelTab::review);
    } else {
        assign(selectedCommentId_, std::nullopt, EditorSessionField::selectedCommentId);
    }
}

void EditorSession::switchWorkspace(EditorWorkspaceMode mode) {
    assign(workspaceMode_, mode, EditorSessionField::workspaceMode);
    // Unlike switchTool, the selected comment and the work panel stay as they are.
    if (!supports(mode, activeTool_)) {
        assign(activeTool_, EditorTool::select, EditorSessionField::activeTool);
    }
    if (!supports(mode, lastPersistentTool_)) {
        assign(lastPersistentTool_, EditorTool::select, EditorSessionField::lastPersistentTool);
    }
    assignEdited(animationTimeline_, EditorSessionField::animationTimeline,
                 [&](AnimationTimelineState& timeline) {
                     if (mode == EditorWorkspaceMode::animate) {
                         timeline.activePageId = activePageId_;
                     } else {
                         timeline.isPlaying = false;
                         timeline.scrubTime = 0;
                     }
                 });
}

void EditorSession::setThemePreference(EditorThemePreference theme) {
    assign(themePreference_, theme, EditorSessionField::themePreference);
}

void EditorSession::togglePanel(EditorChromePanel panel) {
    setPanel(panel, !isPanelCollapsed(panel));
}

void EditorSession::setPanel(EditorChromePanel panel, bool isCollapsed) {
    assignEdited(collapsedPanels_, EditorSessionField::collapsedPanels,
                 [&](std::set<EditorChromePanel>& panels) {
                     if (isCollapsed) {
                         panels.insert(panel);
                     } else {
                         panels.erase(panel);
                     }
                 });
}

bool EditorSession::isPanelCollapsed(EditorChromePanel panel) const {
    return collapsedPanels_.contains(panel);
}

double EditorSession::panelWidth(EditorChromePanel panel) const {
    return panelLayout_.width(panel);
}

void EditorSession::setPanelWidth(EditorChromePanel panel, double width) {
    assignEdited(panelLayout_, EditorSessionField::panelLayout,
                 [&](EditorPanelLayout& layout) { layout.setWidth(panel, width); });
}

EditorResolvedPanelWidths EditorSession::resolvedPanelWidths(double totalWidth) const {
    return panelLayout_.resolvedWidths(totalWidth, isPanelCollapsed(EditorChromePanel::leftSidebar),
                                       isPanelCollapsed(EditorChromePanel::inspector));
}

void EditorSession::setResolvedPanelWidths(double totalWidth, double leftWidth, double rightWidth) {
    assignEdited(panelLayout_, EditorSessionField::panelLayout, [&](EditorPanelLayout& layout) {
        layout.setResolvedWidths(totalWidth, leftWidth, rightWidth);
    });
}

void EditorSession::setPanelRatios(double leftRatio, double rightRatio) {
    assignEdited(panelLayout_, EditorSessionField::panelLayout,
                 [&](EditorPanelLayout& layout) { layout.setRatios(leftRatio, rightRatio); });
}

void EditorSession::setProjectPanelTab(EditorProjectPanelTab tab) {
    assignEdited(panelLayout_, EditorSessionField::panelLayout, [&](EditorPanelLayout& layout) {
        layout.projectTab = tab;
        layout.focusedArea = EditorWorkspaceArea::projectPanel;
    });
}

void EditorSession::setWorkPanelTab(EditorWorkPanelTab tab) {
    assignEdited(panelLayout_, EditorSessionField::panelLayout, [&](EditorPanelLayout& layout) {
        layout.workTab = tab;
        layout.focusedArea = EditorWorkspaceArea::workPanel;
    });
}

void EditorSession::focusWorkspaceArea(EditorWorkspaceArea area) {
    assignEdited(panelLayout_, EditorSessionField::panelLayout,
                 [&](EditorPanelLayout& layout) { layout.focusedArea = area; });
}

} // namespace zentik
