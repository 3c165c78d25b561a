/*
 * Implements the terminal list's rules as functions that leave the list untouched and return a
 * changed copy, which the caller must store. A new terminal takes two steps: one function builds
 * the record, another appends it and makes it active.
 */
#include "DuzaziDurOred/Session/State/EditorTerminalTabList.hpp"

#include <algorithm>
#include <utility>

namespace zentik {

bool EditorTerminalTabList::contains(const CanonicalText& id) const {
    return std::any_of(tabs.begin(), tabs.end(),
                       [&id](const EditorTerminalTab& tab) { return tab.id == id; });
}

bool EditorTerminalTabList::hasActiveTab() const {
    return activeId && contains(*activeId);
}

EditorTerminalTab EditorTerminalTabList::nextTab(const std::filesystem::path& folder,
                                                 std::string_view uuidText) const {
    // With two tabs listed the number is 3. It comes from the current count, so it can recur after
    // a tab is closed; the UUID text is what keeps the ids apart.
    const std::string number = std::to_string(tabs.size() + 1);
    const std::string title = tabs.empty() ? std::string("Terminal") : "Terminal " + number;
    return EditorTerminalTab(CanonicalText("terminal-" + number + "-" + std::string(uuidText)), title, folder,
                             false);
}

EditorTerminalTabList EditorTerminalTabList::adding(EditorTerminalTab tab) const {
    EditorTerminalTabList next = *this;
    // The id is copied before the record is moved away on the next line.
    next.activeId = tab.id;
    next.tabs.push_back(std::move(tab));
    return next;
}

EditorTerminalTabList EditorTerminalTabList::focusing(const CanonicalText& id) const {
    EditorTerminalTabList next = *this;
    if (contains(id)) {
        next.activeId = id;
    }
    return next;
}

EditorTerminalTabList EditorTerminalTabList::renaming(const CanonicalText& id, std::string_view title) const {
    EditorTerminalTabList next = *this;
    std::string newTitle = trimmed(title);
    const auto found = std::find_if(next.tabs.begin(), next.tabs.end(),
                                    [&id](const EditorTerminalTab& tab) { return tab.id == id; });
    if (!newTitle.empty() && found != next.tabs.end()) {
        found->title = std::move(newTitle);
    }
    return next;
}

EditorTerminalTabList EditorTerminalTabList::closing(const CanonicalText& id) const {
    EditorTerminalTabList next = *this;
    std::erase_if(next.tabs, [&id](const EditorTerminalTab& tab) { return tab.id == id; });
    // Closing an inactive tab keeps the active id. With A, B and C listed and B active, closing B
    // activates C.
    if (activeId == id) {
        next.activeId = next.tabs.empty() ? std::nullopt : std::optional<CanonicalText>(next.tabs.back().id);
    }
    return next;
}

} // namespace zentik
