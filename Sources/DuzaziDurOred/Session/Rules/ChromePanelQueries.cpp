/*
 * Reads the side panels' state from the editor's chrome record and changes nothing. Resolved
 * widths combine the stored layout and the total width with the collapsed flags of the left
 * sidebar and the inspector.
 */
#include "DuzaziDurOred/Session/Rules/ChromePanelQueries.hpp"

#include "DuzaziDurOred/Session/State/EditorState.hpp"

namespace zentik {

bool isPanelCollapsed(const EditorState& state, EditorChromePanel panel) {
    return state.chrome.collapsedPanels.contains(panel);
}

double panelWidth(const EditorState& state, EditorChromePanel panel) {
    return state.chrome.panelLayout.width(panel);
}

EditorResolvedPanelWidths resolvedPanelWidths(const EditorState& state, double totalWidth) {
    return state.chrome.panelLayout.resolvedWidths(totalWidth,
                                                   isPanelCollapsed(state, EditorChromePanel::leftSidebar),
                                                   isPanelCollapsed(state, EditorChromePanel::inspector));
}

} // namespace zentik
