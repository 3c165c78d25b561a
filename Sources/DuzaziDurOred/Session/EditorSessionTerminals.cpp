#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Paths.hpp"

#include <algorithm>

namespace zentik {

bool EditorSession::isNewWorkTabActionEnabled(EditorNewWorkTabAction action) const {
    return !requiresWorkspace(action) || workspace_.has_value();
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
    if (!workspace_) {
        throw ZentikWorkspaceError::workspaceNotFound(std::filesystem::path());
    }
    const std::filesystem::path folder = standardizedPath(cwdURL.value_or(workspace_->rootURL));
    if (!ZentikWorkspaceService::isInsideWorkspace(folder, workspace_->rootURL)) {
        throw ZentikWorkspaceError::documentOutsideWorkspace(folder);
    }
    const std::string number = std::to_string(terminalTabs_.size() + 1);
    const std::string title = terminalTabs_.empty() ? std::string("Terminal") : "Terminal " + number;
    EditorTerminalTab tab(CanonicalText("terminal-" + number + "-" + uuidTextSource_()), title, folder,
                          false);
    assignEdited(terminalTabs_, EditorSessionField::terminalTabs,
                 [&tab](std::vector<EditorTerminalTab>& tabs) { tabs.push_back(tab); });
    assign(activeTerminalTabId_, tab.id, EditorSessionField::activeTerminalTabId);
    setWorkPanelTab(EditorWorkPanelTab::terminal);
    return tab;
}

void EditorSession::ensureWorkspaceTerminalIsVisible() {
    if (!workspace_) {
        return;
    }
    const auto namesActiveTab = [this](const EditorTerminalTab& tab) {
        return tab.id == activeTerminalTabId_;
    };
    if (std::any_of(terminalTabs_.begin(), terminalTabs_.end(), namesActiveTab)) {
        setWorkPanelTab(EditorWorkPanelTab::terminal);
    } else if (!terminalTabs_.empty()) {
        focusTerminalTab(terminalTabs_.back().id);
    } else {
        try {
            createTerminalTab();
        } catch (const ZentikWorkspaceError&) {
            // A workspace without a terminal still opens; the user can add one.
        }
    }
}

void EditorSession::focusTerminalTab(const CanonicalText& id) {
    const auto hasId = [&id](const EditorTerminalTab& tab) { return tab.id == id; };
    if (std::none_of(terminalTabs_.begin(), terminalTabs_.end(), hasId)) {
        return;
    }
    assign(activeTerminalTabId_, id, EditorSessionField::activeTerminalTabId);
    setWorkPanelTab(EditorWorkPanelTab::terminal);
}

void EditorSession::renameTerminalTab(const CanonicalText& id, std::string_view title) {
    std::string newTitle = trimmed(title);
    if (newTitle.empty()) {
        return;
    }
    assignEdited(terminalTabs_, EditorSessionField::terminalTabs, [&](std::vector<EditorTerminalTab>& tabs) {
        const auto found = std::find_if(tabs.begin(), tabs.end(),
                                        [&id](const EditorTerminalTab& tab) { return tab.id == id; });
        if (found != tabs.end()) {
            found->title = std::move(newTitle);
        }
    });
}

void EditorSession::closeTerminalTab(const CanonicalText& id) {
    assignEdited(terminalTabs_, EditorSessionField::terminalTabs,
                 [&id](std::vector<EditorTerminalTab>& tabs) {
                     std::erase_if(tabs, [&id](const EditorTerminalTab& tab) { return tab.id == id; });
                 });
    if (activeTerminalTabId_ == id) {
        std::optional<CanonicalText> next;
        if (!terminalTabs_.empty()) {
            next = terminalTabs_.back().id;
        }
        assign(activeTerminalTabId_, std::move(next), EditorSessionField::activeTerminalTabId);
    }
    if (terminalTabs_.empty() && panelLayout_.workTab == EditorWorkPanelTab::terminal) {
        setWorkPanelTab(EditorWorkPanelTab::design);
    }
}

} // namespace zentik
