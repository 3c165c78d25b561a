#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DuzaziDurOred/Session/CloningEdits.hpp"

namespace zentik {

std::optional<NodeID> EditorSession::duplicateNode(const NodeID& id, Point offset) {
    const std::optional<EditorEdit> edit = duplicateNodeEdit(state_->view.document, id, offset);
    if (!edit) {
        return std::nullopt;
    }
    const NodeID copyId = edit->selection->front();
    dispatch(edit->change);
    // The copy lies on the source's page, so the page and the comment stay as they are.
    state_.applyFocus(
        edited(state_->focus, [&copyId](EditorFocus& focus) { focus.selection.select(copyId); }));
    return copyId;
}

void EditorSession::duplicateSelection() {
    const std::optional<EditorEdit> edit =
        duplicateSelectionEdit(state_->view.document, state_->focus.selection);
    if (!edit) {
        return;
    }
    dispatch(edit->change);
    // One copy is selected as duplicateNode selects it; several as a new selection, which follows their page.
    if (edit->selection->size() == 1) {
        const NodeID copyId = edit->selection->front();
        state_.applyFocus(
            edited(state_->focus, [&copyId](EditorFocus& focus) { focus.selection.select(copyId); }));
    } else {
        select(*edit->selection);
    }
}

} // namespace zentik
