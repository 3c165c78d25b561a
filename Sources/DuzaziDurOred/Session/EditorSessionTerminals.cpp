/*
 * Opens, focuses, renames and closes the workspace's terminal tabs and keeps the work panel in
 * line with them. Each change builds a new set of tabs from the current one and applies it whole
 * to the observed state. Creating a tab needs an open workspace and throws without one, while the
 * other paths return quietly.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

bool EditorSession::isNewWorkTabActionEnabled(EditorNewWorkTabAction action) const {
    return !requiresWorkspace(action) || state_->connection.workspace.has_value();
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
    if (!state_->connection.workspace) {
        throw ZentikWorkspaceError::workspaceNotFound(std::filesystem::path());
    }
    // Without a cwdURL the tab starts in the workspace root. The path is standardized first, so
    // the containment check and the tab use the same form of it.
    const std::filesystem::path folder =
        standardizedPath(cwdURL.value_or(state_->connection.workspace->rootURL));
    if (!ZentikWorkspaceService::isInsideWorkspace(folder, state_->connection.workspace->rootURL)) {
        throw ZentikWorkspaceError::documentOutsideWorkspace(folder);
    }
    EditorTerminalTab tab = state_->terminals.nextTab(folder, uuidTextSource_());
    state_.applyTerminalTabs(state_->terminals.adding(tab));
    setWorkPanelTab(EditorWorkPanelTab::terminal);
    return tab;
}

void EditorSession::ensureWorkspaceTerminalIsVisible() {
    if (!state_->connection.workspace) {
        return;
    }
    // An active tab is just shown; failing that the last tab in the list gets the focus, and an
    // empty list gets a new tab.
    if (state_->terminals.hasActiveTab()) {
        setWorkPanelTab(EditorWorkPanelTab::terminal);
    } else if (!state_->terminals.tabs.empty()) {
        focusTerminalTab(state_->terminals.tabs.back().id);
    } else {
        try {
            createTerminalTab();
        } catch (const ZentikWorkspaceError&) {
            // A workspace without a terminal still opens; the user can add one.
        }
    }
}

void EditorSession::focusTerminalTab(const CanonicalText& id) {
    if (!state_->terminals.contains(id)) {
        return;
    }
    state_.applyTerminalTabs(state_->terminals.focusing(id));
    setWorkPanelTab(EditorWorkPanelTab::terminal);
}

void EditorSession::renameTerminalTab(const CanonicalText& id, std::string_view title) {
    state_.applyTerminalTabs(state_->terminals.renaming(id, title));
}

void EditorSession::closeTerminalTab(const CanonicalText& id) {
    state_.applyTerminalTabs(state_->terminals.closing(id));
    // Tested after the closing is applied, so the closed tab no longer counts. Another work panel
    // tab stays as it is.
    if (state_->terminals.tabs.empty() &&
        state_->chrome.panelLayout.workTab == EditorWorkPanelTab::terminal) {
        setWorkPanelTab(EditorWorkPanelTab::design);
    }
}

} // namespace zentik
