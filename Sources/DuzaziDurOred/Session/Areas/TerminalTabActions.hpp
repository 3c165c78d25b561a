#pragma once

#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"
#include "DuzaziDurOred/Session/State/EditorTerminalTab.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"
#include "Platform/Text.hpp"
#include "Platform/Uuid.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

// The work panel's new-tab actions and its terminal records; no process is started. Whether an action is
// enabled is in Rules/NewWorkTabAvailability.

namespace zentik {

using TerminalListWriter = EditorStateWriter<EditorStatePart::terminals>;
// A terminal shown or gone also changes the work panel's tab.
using TerminalTabWriter = EditorStateWriter<EditorStatePart::chrome, EditorStatePart::terminals>;

// EditorSession's operations of the same names; a new record takes its UUID text from `uuidTextSource`.
void performNewWorkTabAction(TerminalTabWriter state, EditorNewWorkTabAction action,
                             const UUIDTextSource& uuidTextSource);
EditorTerminalTab createTerminalTab(TerminalTabWriter state,
                                    const std::optional<std::filesystem::path>& cwdURL,
                                    const UUIDTextSource& uuidTextSource);
void ensureWorkspaceTerminalIsVisible(TerminalTabWriter state, const UUIDTextSource& uuidTextSource);
void focusTerminalTab(TerminalTabWriter state, const CanonicalText& id);
void renameTerminalTab(TerminalListWriter state, const CanonicalText& id, std::string_view title);
void closeTerminalTab(TerminalTabWriter state, const CanonicalText& id);

} // namespace zentik
