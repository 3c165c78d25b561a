/*
 * Allows a new-tab action unless it requires a workspace and the connection has none.
 */
#include "DuzaziDurOred/Session/Rules/NewWorkTabAvailability.hpp"

#include "DuzaziDurOred/Session/State/EditorState.hpp"

namespace zentik {

bool isNewWorkTabActionEnabled(const EditorState& state, EditorNewWorkTabAction action) {
    return !requiresWorkspace(action) || state.connection.workspace.has_value();
}

} // namespace zentik
