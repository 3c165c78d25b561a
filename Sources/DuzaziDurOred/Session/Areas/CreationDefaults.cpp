/*
 * Keeps the creation settings of each tool in the chrome: both functions copy the chrome, change
 * the entry of one tool and apply the copy whole.
 */
#include "DuzaziDurOred/Session/Areas/CreationDefaults.hpp"

#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/CreationToolQueries.hpp"

#include <utility>

namespace zentik {

void setCreationOptions(CreationDefaultsWriter state, EditorCreationOptions options, EditorTool tool) {
    EditorChrome chrome = state->chrome;
    // The tool's current options stand in for new values that are not finite.
    chrome.creationOptionsByTool.insert_or_assign(
        tool, withFiniteValues(std::move(options), creationOptions(state->chrome, tool)));
    state.applyChrome(std::move(chrome));
}

void setStickyCreation(CreationDefaultsWriter state, bool isSticky, EditorTool tool) {
    // Only one-shot tools can be sticky; for others the request is ignored.
    if (definition(tool).behavior != EditorToolBehavior::oneShotCreation) {
        return;
    }
    EditorChrome chrome = state->chrome;
    if (isSticky) {
        chrome.stickyCreationTools.insert(tool);
    } else {
        chrome.stickyCreationTools.erase(tool);
    }
    state.applyChrome(std::move(chrome));
}

} // namespace zentik
