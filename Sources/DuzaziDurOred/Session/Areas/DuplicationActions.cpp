#include "DuzaziDurOred/Session/Areas/DuplicationActions.hpp"

#include "DuzaziDurOred/Session/Areas/SelectionFocus.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/DuplicationEdits.hpp"

namespace zentik {

std::optional<NodeID> duplicateNode(DuplicationWriter state, EditRoad changes, const NodeID& id,
                                    Point offset) {
    const std::optional<EditorEdit> edit = duplicateNodeEdit(state->view.document, id, offset);
    if (!edit) {
        return std::nullopt;
    }
    const NodeID copyId = edit->selection->front();
    changes.dispatch(edit->change);
    // The copy lies on the source's page, so the page and the comment stay as they are.
    state.applyFocus(edited(state->focus, [&copyId](EditorFocus& focus) { focus.selection.select(copyId); }));
    return copyId;
}

void duplicateSelection(SelectionDuplicationWriter state, EditRoad changes) {
    const std::optional<EditorEdit> edit =
        duplicateSelectionEdit(state->view.document, state->focus.selection);
    if (!edit) {
        return;
    }
    changes.dispatch(edit->change);
    // One copy is selected as duplicateNode selects it; several as a new selection, which follows their page.
    if (edit->selection->size() == 1) {
        const NodeID copyId = edit->selection->front();
        state.applyFocus(
            edited(state->focus, [&copyId](EditorFocus& focus) { focus.selection.select(copyId); }));
    } else {
        select(state, *edit->selection);
    }
}

} // namespace zentik
