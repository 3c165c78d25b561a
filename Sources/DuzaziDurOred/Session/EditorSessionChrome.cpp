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
    AnimationTimelineState timeline = animationTimeline_;
    if (mode == EditorWorkspaceMode::animate) {
        timeline.activePageId = activePageId_;
    } else {
        timeline.isPlaying = false;
        timeline.scrubTime = 0;
    }
    assign(animationTimeline_, std::move(timeline), EditorSessionField::animationTimeline);
}

void EditorSession::setThemePreference(EditorThemePreference theme) {
    assign(themePreference_, theme, EditorSessionField::themePreference);
}

void EditorSession::togglePanel(EditorChromePanel panel) {
    setPanel(panel, !isPanelCollapsed(panel));
}

void EditorSession::setPanel(EditorChromePanel panel, bool isCollapsed) {
    std::set<EditorChromePanel> panels = collapsedPanels_;
    if (isCollapsed) {
        panels.insert(panel);
    } else {
        panels.erase(panel);
    }
    assign(collapsedPanels_, std::move(panels), EditorSessionField::collapsedPanels);
}

bool EditorSession::isPanelCollapsed(EditorChromePanel panel) const {
    return collapsedPanels_.contains(panel);
}

double EditorSession::panelWidth(EditorChromePanel panel) const {
    return panelLayout_.width(panel);
}

void EditorSession::setPanelWidth(EditorChromePanel panel, double width) {
    EditorPanelLayout layout = panelLayout_;
    layout.setWidth(panel, width);
    assign(panelLayout_, std::move(layout), EditorSessionField::panelLayout);
}

EditorResolvedPanelWidths EditorSession::resolvedPanelWidths(double totalWidth) const {
    return panelLayout_.resolvedWidths(totalWidth, isPanelCollapsed(EditorChromePanel::leftSidebar),
                                       isPanelCollapsed(EditorChromePanel::inspector));
}

void EditorSession::setResolvedPanelWidths(double totalWidth, double leftWidth, double rightWidth) {
    EditorPanelLayout layout = panelLayout_;
    layout.setResolvedWidths(totalWidth, leftWidth, rightWidth);
    assign(panelLayout_, std::move(layout), EditorSessionField::panelLayout);
}

void EditorSession::setPanelRatios(double leftRatio, double rightRatio) {
    EditorPanelLayout layout = panelLayout_;
    layout.setRatios(leftRatio, rightRatio);
    assign(panelLayout_, std::move(layout), EditorSessionField::panelLayout);
}

void EditorSession::setProjectPanelTab(EditorProjectPanelTab tab) {
    EditorPanelLayout layout = panelLayout_;
    layout.projectTab = tab;
    layout.focusedArea = EditorWorkspaceArea::projectPanel;
    assign(panelLayout_, std::move(layout), EditorSessionField::panelLayout);
}

void EditorSession::setWorkPanelTab(EditorWorkPanelTab tab) {
    EditorPanelLayout layout = panelLayout_;
    layout.workTab = tab;
    layout.focusedArea = EditorWorkspaceArea::workPanel;
    assign(panelLayout_, std::move(layout), EditorSessionField::panelLayout);
}

void EditorSession::focusWorkspaceArea(EditorWorkspaceArea area) {
    EditorPanelLayout layout = panelLayout_;
    layout.focusedArea = area;
    assign(panelLayout_, std::move(layout), EditorSessionField::panelLayout);
}

} // namespace zentik
