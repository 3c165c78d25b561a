#pragma once

#include "DuzaziDurOred/Session/State/EditorTerminalTab.hpp"
#include "Platform/Text.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// The work panel's terminal records in the order they were made, and which one is active. The rules of the
// list live here; the session decides when they apply and shows the terminal tab.
struct EditorTerminalTabList {
    std::vector<EditorTerminalTab> tabs;
    // May name a record that is gone; the rules below treat such an id as no active record.
    std::optional<CanonicalText> activeId;

    bool contains(const CanonicalText& id) const;
    // Whether the active id names a listed record.
    bool hasActiveTab() const;
    // The record a new terminal in the folder gets: numbered by its place in the list ("Terminal" first,
    // then "Terminal 2", ...), its id "terminal-<number>-<uuidText>".
    EditorTerminalTab nextTab(const std::filesystem::path& folder, std::string_view uuidText) const;
    // The list with the record last and active.
    EditorTerminalTabList adding(EditorTerminalTab tab) const;
    // The record active; the list unchanged for an id it does not hold.
    EditorTerminalTabList focusing(const CanonicalText& id) const;
    // The record's title trimmed; unchanged for a blank title or an id the list does not hold.
    EditorTerminalTabList renaming(const CanonicalText& id, std::string_view title) const;
    // Without the record; when it was active, the last remaining record becomes active, else none.
    EditorTerminalTabList closing(const CanonicalText& id) const;

    friend bool operator==(const EditorTerminalTabList&, const EditorTerminalTabList&) = default;
};

} // namespace zentik
