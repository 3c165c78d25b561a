/*
 * Runs the inline editing of one text node at a time, from opening to commit or cancel. Opening an
 * edit first commits the previous one, selects the node and gives the edit a new session id, by
 * which later updates are matched. The draft stays in state_ until the edit finishes, and
 * onUpdateTextNode is called only for a commit that changed the text. Meanwhile displayCommands
 * hides the node's own drawing so that it does not show beneath the editor.
 */
#include "DesignUI/Canvas/CanvasController.hpp"

namespace zentik {

namespace {

bool startsInlineTextEdits(EditorTool tool) noexcept {
    return tool == EditorTool::select || tool == EditorTool::move;
}

// The command stays in the list with zero opacity, so the drawing order is kept and
// contextMenuTarget can still find the node. Some commands keep their opacity in a style and
// others directly, hence the compile-time choice.
void hideCommand(RenderCommand& command) noexcept {
    std::visit(
        [](auto& drawn) {
            if constexpr (requires { drawn.style.opacity; }) {
                drawn.style.opacity = 0;
            } else {
                drawn.opacity = 0;
            }
        },
        command);
}

} // namespace

void CanvasController::beginInlineTextEdit(Point point) {
    if (!startsInlineTextEdits(inputs_.activeTool) || !callbacks_.onBeginTextEdit) {
        return;
    }
    const std::optional<NodeID> id = callbacks_.onBeginTextEdit(point);
    if (!id) {
        return;
    }
    const DesignNode* node = inputs_.document.find(*id);
    if (node == nullptr || node->type != NodeType::text) {
        return;
    }
    // Pressing again inside the node being edited must not restart the edit, or the draft would be
    // committed and the session id replaced.
    if (state_.inlineTextEdit && state_.inlineTextEdit->nodeId == *id) {
        return;
    }
    // The text is copied before the commit and select callbacks, which may bring in a new document
    // and leave the node pointer dangling.
    const std::string original = node->authored.text.value_or("");
    commitInlineTextEdit();
    callIfSet(callbacks_.onSelect, std::optional<NodeID>(*id));
    state_.inlineTextEdit = InlineTextEdit{*id, original, original, newSessionId_()};
}

void CanvasController::beginInlineTextEdit(const NodeID& nodeId, std::string originalText) {
    commitInlineTextEdit();
    callIfSet(callbacks_.onSelect, std::optional<NodeID>(nodeId));
    // Meant for a node just drawn with the text tool: if the tool changes after the creation, the
    // new editor must stay open. The flag spares it from one tool change, after which changes
    // commit as usual.
    state_.preserveInlineTextEditOnNextToolChange = true;
    std::string draft = originalText;
    state_.inlineTextEdit =
        InlineTextEdit{nodeId, std::move(originalText), std::move(draft), newSessionId_()};
}

void CanvasController::finishInlineTextEdit(InlineTextEditFinishAction action,
                                            const std::optional<std::string>& sessionId) {
    // A given session id must match the running edit, so a late finish from an earlier editor
    // cannot close the current one. Without an id, whichever edit is running finishes.
    if (!state_.inlineTextEdit || (sessionId && *sessionId != state_.inlineTextEdit->sessionId)) {
        return;
    }
    // The edit ends before the write, so a canvas redrawn from inside the callback shows no editor.
    const InlineTextEdit edit = std::move(*state_.inlineTextEdit);
    state_.inlineTextEdit.reset();
    if (action == InlineTextEditFinishAction::commit && edit.draftText != edit.originalText) {
        callIfSet(callbacks_.onUpdateTextNode, edit.nodeId, edit.draftText);
    }
}

void CanvasController::commitInlineTextEdit() {
    finishInlineTextEdit(InlineTextEditFinishAction::commit);
}

void CanvasController::updateInlineTextDraft(const std::string& sessionId, std::string text) {
    // Text arriving from an editor whose session is over is dropped.
    if (state_.inlineTextEdit && state_.inlineTextEdit->sessionId == sessionId) {
        state_.inlineTextEdit->draftText = std::move(text);
    }
}

void CanvasController::applyInlineTextReactions(const CanvasInputChanges& changes) {
    if (changes.documentSwitched) {
        // The session already shows the other document: the draft cannot be written where it belongs.
        state_.inlineTextEdit.reset();
        // Left set, the flag would keep the next tool change in the other document from committing
        // an edit.
        state_.preserveInlineTextEditOnNextToolChange = false;
        return;
    }
    if (!changes.toolChanged) {
        return;
    }
    if (state_.preserveInlineTextEditOnNextToolChange) {
        state_.preserveInlineTextEditOnNextToolChange = false;
        return;
    }
    commitInlineTextEdit();
}

void CanvasController::commitInlineTextEditAtTeardown() {
    // If the node has been deleted meanwhile, there is nothing to write the draft to, so no
    // callback is made.
    if (state_.inlineTextEdit && inputs_.document.contains(state_.inlineTextEdit->nodeId)) {
        commitInlineTextEdit();
    }
}

const InlineTextEdit* CanvasController::shownInlineTextEdit() const {
    const std::optional<InlineTextEdit>& edit = state_.inlineTextEdit;
    // An edit whose node is missing from the document or the displayed layout is hidden, not
    // ended. The pointer returned below refers into state_ and is good only until the edit changes
    // or ends.
    if (!edit || !inputs_.document.contains(edit->nodeId) || displayLayout()[edit->nodeId] == nullptr) {
        return nullptr;
    }
    return &*edit;
}

const std::vector<RenderCommand>& CanvasController::displayCommands() const {
    const std::vector<RenderCommand>& drawn = previewedCommands();
    if (!state_.inlineTextEdit) {
        return drawn;
    }
    const auto* resizing = std::get_if<CanvasInteractionState::Resizing>(&state_.interactionState.value);
    std::optional<ResizeSession> resizeSession;
    if (resizing != nullptr) {
        resizeSession = resizing->session;
    }
    const std::optional<ResizedNodeFrame> resized = resizedNodeFrame();
    const NodeID& edited = state_.inlineTextEdit->nodeId;
    InlineEditCommandsMemo* memo = inlineEditCommandsMemo_ ? &*inlineEditCommandsMemo_ : nullptr;
    // The key covers what the drawn commands depend on: the inputs, the resize frame and session,
    // and the crop preview, plus the edited node. The draft text is left out because it does not
    // alter the commands, so typing causes no new copy.
    if (memo == nullptr || memo->inputsVersion != inputsVersion_ || memo->resized != resized ||
        memo->resizeSession != resizeSession || memo->cropPreview != state_.imageCropPreview ||
        memo->editedNodeId != edited) {
        std::vector<RenderCommand> commands = drawn;
        for (RenderCommand& command : commands) {
            if (commandNodeId(command) == edited) {
                hideCommand(command);
            }
        }
        inlineEditCommandsMemo_ =
            InlineEditCommandsMemo{inputsVersion_,          resized, std::move(resizeSession),
                                   state_.imageCropPreview, edited,  std::move(commands)};
        memo = &*inlineEditCommandsMemo_;
    }
    return memo->commands;
}

} // namespace zentik
