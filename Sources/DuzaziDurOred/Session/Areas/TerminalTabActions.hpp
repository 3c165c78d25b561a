#pragma once

#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"
#include "Platform/Text.hpp"
#include "Platform/Uuid.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

// The work panel's new-tab actions and its terminal records; no process is started.

namespace zentik {

// EditorSession's operations of the same names; a new record takes its UUID text from `uuidTextSource`.
bool isNewWorkTabActionEnabled(const EditorState& state, EditorNewWorkTabAction action);
void performNewWorkTabAction(ObservedEditorState& state, EditorNewWorkTabAction action,
                             const UUIDTextSource& uuidTextSource);
EditorTerminalTab createTerminalTab(ObservedEditorState& state,
                                    const std::optional<std::filesystem::path>& cwdURL,
                                    const UUIDTextSource& uuidTextSource);
void ensureWorkspaceTerminalIsVisible(ObservedEditorState& state, const UUIDTextSource& uuidTextSource);
void focusTerminalTab(ObservedEditorState& state, const CanonicalText& id);
void renameTerminalTab(ObservedEditorState& state, const CanonicalText& id, std::string_view title);
void closeTerminalTab(ObservedEditorState& state, const CanonicalText& id);

} // namespace zentik
