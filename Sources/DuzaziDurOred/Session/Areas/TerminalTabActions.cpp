/*
 * Carries out the work panel's new-tab actions and keeps the list of terminal tabs in step with
 * the panel tab on show. A changed list is applied first and the panel is switched after it, so
 * the terminal panel comes up with the new list in place. Creating a tab throws on a bad
 * precondition, while focusing an unknown tab or running a disabled action does nothing.
 */
#include "DuzaziDurOred/Session/Areas/TerminalTabActions.hpp"

#include "DuzaziDurOred/Session/Areas/EditorChromeChoices.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/NewWorkTabAvailability.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

void performNewWorkTabAction(TerminalTabWriter state, EditorNewWorkTabAction action,
                             const UUIDTextSource& uuidTextSource) {
    if (!isNewWorkTabActionEnabled(*state, action)) {
        return;
    }
    switch (action) {
    case EditorNewWorkTabAction::openFile:
        focusWorkspaceArea(state, EditorWorkspaceArea::workPanel);
        return;
    case EditorNewWorkTabAction::review:
        setWorkPanelTab(state, EditorWorkPanelTab::review);
        return;
    case EditorNewWorkTabAction::terminal:
        createTerminalTab(state, std::nullopt, uuidTextSource);
        return;
    }
}

EditorTerminalTab createTerminalTab(TerminalTabWriter state,
                                    const std::optional<std::filesystem::path>& cwdURL,
                                    const UUIDTextSource& uuidTextSource) {
    if (!state->connection.workspace) {
        throw ZentikWorkspaceError::workspaceNotFound(std::filesystem::path());
    }
    // Without a folder of its own the tab starts in the workspace root. The standardized path is
    // both the one checked and the one stored in the tab.
    const std::filesystem::path folder =
        standardizedPath(cwdURL.value_or(state->connection.workspace->rootURL));
    if (!ZentikWorkspaceService::isInsideWorkspace(folder, state->connection.workspace->rootURL)) {
        throw ZentikWorkspaceError::documentOutsideWorkspace(folder);
    }
    // The UUID text is drawn only after both checks have passed, so a refused folder uses none up.
    EditorTerminalTab tab = state->terminals.nextTab(folder, uuidTextSource());
    state.applyTerminalTabs(state->terminals.adding(tab));
    setWorkPanelTab(state, EditorWorkPanelTab::terminal);
    return tab;
}

void ensureWorkspaceTerminalIsVisible(TerminalTabWriter state, const UUIDTextSource& uuidTextSource) {
    if (!state->connection.workspace) {
        return;
    }
    // Three cases in order: an active tab is just shown, otherwise the last tab in the list is
    // focused, and only an empty list gets a new tab in the workspace root. Other kinds of
    // exception than the one caught below still reach the caller.
    if (state->terminals.hasActiveTab()) {
        setWorkPanelTab(state, EditorWorkPanelTab::terminal);
    } else if (!state->terminals.tabs.empty()) {
        focusTerminalTab(state, state->terminals.tabs.back().id);
    } else {
        try {
            createTerminalTab(state, std::nullopt, uuidTextSource);
        } catch (const ZentikWorkspaceError&) {
            // A workspace without a terminal still opens; the user can add one.
        }
    }
}

void focusTerminalTab(TerminalTabWriter state, const CanonicalText& id) {
    if (!state->terminals.contains(id)) {
        return;
    }
    state.applyTerminalTabs(state->terminals.focusing(id));
    setWorkPanelTab(state, EditorWorkPanelTab::terminal);
}

void renameTerminalTab(TerminalListWriter state, const CanonicalText& id, std::string_view title) {
    state.applyTerminalTabs(state->terminals.renaming(id, title));
}

void closeTerminalTab(TerminalTabWriter state, const CanonicalText& id) {
    state.applyTerminalTabs(state->terminals.closing(id));
    // Reads the list as it is after closing. Closing the only tab while the terminal panel is up
    // moves the panel to design; with review showing, the panel stays on review.
    if (state->terminals.tabs.empty() && state->chrome.panelLayout.workTab == EditorWorkPanelTab::terminal) {
        setWorkPanelTab(state, EditorWorkPanelTab::design);
    }
}

} // namespace zentik
