#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

bool EditorSession::isNewWorkTabActionEnabled(EditorNewWorkTabAction action) const {
    return !requiresWorkspace(action) || connection_.workspace.has_value();
}

void EditorSession::performNewWorkTabAction(EditorNewWorkTabAction action) {
    if (!isNewWorkTabActionEnabled(action)) {
        return;
    }
    switch (action) {
    case EditorNewWorkTabAction::openFile:
        focusWorkspaceArea(EditorWorkspaceArea::workPanel);
        return;
    case EditorNewWorkTabAction::review:
        setWorkPanelTab(EditorWorkPanelTab::review);
        return;
    case EditorNewWorkTabAction::terminal:
        createTerminalTab();
        return;
    }
}

EditorTerminalTab EditorSession::createTerminalTab(const std::optional<std::filesystem::path>& cwdURL) {
    if (!connection_.workspace) {
        throw ZentikWorkspaceError::workspaceNotFound(std::filesystem::path());
    }
    const std::filesystem::path folder = standardizedPath(cwdURL.value_or(connection_.workspace->rootURL));
    if (!ZentikWorkspaceService::isInsideWorkspace(folder, connection_.workspace->rootURL)) {
        throw ZentikWorkspaceError::documentOutsideWorkspace(folder);
    }
    EditorTerminalTab tab = terminals_.nextTab(folder, uuidTextSource_());
    applyTerminalTabs(terminals_.adding(tab));
    setWorkPanelTab(EditorWorkPanelTab::terminal);
    return tab;
}

void EditorSession::ensureWorkspaceTerminalIsVisible() {
    if (!connection_.workspace) {
        return;
    }
    if (terminals_.hasActiveTab()) {
        setWorkPanelTab(EditorWorkPanelTab::terminal);
    } else if (!terminals_.tabs.empty()) {
        focusTerminalTab(terminals_.tabs.back().id);
    } else {
        try {
            createTerminalTab();
        } catch (const ZentikWorkspaceError&) {
            // A workspace without a terminal still opens; the user can add one.
        }
    }
}

void EditorSession::focusTerminalTab(const CanonicalText& id) {
    if (!terminals_.contains(id)) {
        return;
    }
    applyTerminalTabs(terminals_.focusing(id));
    setWorkPanelTab(EditorWorkPanelTab::terminal);
}

void EditorSession::renameTerminalTab(const CanonicalText& id, std::string_view title) {
    applyTerminalTabs(terminals_.renaming(id, title));
}

void EditorSession::closeTerminalTab(const CanonicalText& id) {
    applyTerminalTabs(terminals_.closing(id));
    if (terminals_.tabs.empty() && panelLayout_.workTab == EditorWorkPanelTab::terminal) {
        setWorkPanelTab(EditorWorkPanelTab::design);
    }
}

void EditorSession::applyTerminalTabs(EditorTerminalTabList next) {
    assign(terminals_.tabs, std::move(next.tabs), EditorSessionField::terminalTabs);
    assign(terminals_.activeId, std::move(next.activeId), EditorSessionField::activeTerminalTabId);
}

} // namespace zentik
