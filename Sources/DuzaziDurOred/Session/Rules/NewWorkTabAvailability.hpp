#pragma once

#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

// Which of the work panel's new-tab actions can be taken now.

namespace zentik {

struct EditorState;

// EditorSession's query of the same name: an action that needs a workspace only while one is open.
bool isNewWorkTabActionEnabled(const EditorState& state, EditorNewWorkTabAction action);

} // namespace zentik
