/*
 * Runs the life of an inline text edit held in CanvasViewState: it begins, takes drafts, and ends
 * by a commit or a cancel. Commits go through finishInlineTextEdit, which clears the edit before
 * it writes, and both ways of beginning commit the running edit first, so one edit at most exists.
 * Session ids tie reports to their edit, so a late one from an earlier editor changes nothing.
 * While an edit runs, the node's own drawing is hidden in a memoised copy of the commands.
 */
#include "DesignUI/Canvas/InlineTextEditing.hpp"

#include "DesignUI/Canvas/ResizeGesture.hpp"

namespace zentik {

namespace {

bool startsInlineTextEdits(EditorTool tool) noexcept {
    return tool == EditorTool::select || tool == EditorTool::move;
}

void hideCommand(RenderCommand& command) noexcept {
    // Commands keep their opacity either in a style or directly, and the requires test picks the
    // one that compiles. A hidden command stays in the list, so the order and count of the others
    // do not change.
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

void commitInlineTextEdit(CanvasViewState& state, const CanvasCallbacks& callbacks) {
    finishInlineTextEdit(InlineTextEditFinishAction::commit, std::nullopt, state, callbacks);
}

} // namespace

void InlineTextEditing::beginAt(Point point, CanvasViewState& state, const CanvasInputs& inputs,
                                const CanvasCallbacks& callbacks) const {
    if (!startsInlineTextEdits(inputs.activeTool) || !callbacks.onBeginTextEdit) {
        return;
    }
    const std::optional<NodeID> id = callbacks.onBeginTextEdit(point);
    if (!id) {
        return;
    }
    const DesignNode* node = inputs.document.find(*id);
    if (node == nullptr || node->type != NodeType::text) {
        return;
    }
    // A second request on the node being edited keeps its session, and with it the draft typed so
    // far.
    if (state.inlineTextEdit && state.inlineTextEdit->nodeId == *id) {
        return;
    }
    // Copied before the callbacks below run, so nothing reads the node after they may have changed
    // the document.
    const std::string original = node->authored.text.value_or("");
    commitInlineTextEdit(state, callbacks);
    callIfSet(callbacks.onSelect, std::optional<NodeID>(*id));
    state.inlineTextEdit = InlineTextEdit{*id, original, original, newSessionId_()};
}

void InlineTextEditing::begin(const NodeID& nodeId, std::string originalText, CanvasViewState& state,
                              const CanvasCallbacks& callbacks) const {
    commitInlineTextEdit(state, callbacks);
    callIfSet(callbacks.onSelect, std::optional<NodeID>(nodeId));
    // Spares this edit one tool change: applyInlineTextReactions clears the flag at the next one
    // instead of committing.
    state.preserveInlineTextEditOnNextToolChange = true;
    // Draft and original start equal, so a commit with nothing typed writes nothing. The copy
    // comes first because the next line moves the original away.
    std::string draft = originalText;
    state.inlineTextEdit = InlineTextEdit{nodeId, std::move(originalText), std::move(draft), newSessionId_()};
}

const std::vector<RenderCommand>& InlineTextEditing::hidingEditedNode(const std::vector<RenderCommand>& drawn,
                                                                      const CanvasViewState& state,
                                                                      std::uint64_t inputsVersion) const {
    if (!state.inlineTextEdit) {
        return drawn;
    }
    const auto* resizing = std::get_if<TransientGesture::Resize>(&state.gesture.value);
    std::optional<ResizeSession> resizeSession;
    if (resizing != nullptr) {
        resizeSession = resizing->session;
    }
    const std::optional<ResizedNodeFrame> resized = resizedNodeFrame(state.gesture);
    std::optional<ImageCropPreview> cropPreview = state.gesture.imageCropPreview();
    const NodeID& edited = state.inlineTextEdit->nodeId;
    // The drawn commands themselves are not compared; the version, the resize, the crop preview
    // and the edited node stand for them. A resize or crop step therefore makes a new copy even
    // under an unchanged version, where the old one would show the earlier step.
    if (!memo_ || memo_->inputsVersion != inputsVersion || memo_->resized != resized ||
        memo_->resizeSession != resizeSession || memo_->cropPreview != cropPreview ||
        memo_->editedNodeId != edited) {
        std::vector<RenderCommand> commands = drawn;
        for (RenderCommand& command : commands) {
            if (commandNodeId(command) == edited) {
                hideCommand(command);
            }
        }
        memo_ = Memo{inputsVersion,          resized, std::move(resizeSession),
                     std::move(cropPreview), edited,  std::move(commands)};
    }
    return memo_->commands;
}

void finishInlineTextEdit(InlineTextEditFinishAction action, const std::optional<std::string>& sessionId,
                          CanvasViewState& state, const CanvasCallbacks& callbacks) {
    // Without a session id whichever edit is running ends; with one, it must match.
    if (!state.inlineTextEdit || (sessionId && *sessionId != state.inlineTextEdit->sessionId)) {
        return;
    }
    // The edit ends before the write, so a canvas redrawn from inside the callback shows no editor.
    const InlineTextEdit edit = std::move(*state.inlineTextEdit);
    state.inlineTextEdit.reset();
    // The texts are compared, not the typing: "Hi" changed to "Hi!" and back to "Hi" writes
    // nothing.
    if (action == InlineTextEditFinishAction::commit && edit.draftText != edit.originalText) {
        callIfSet(callbacks.onUpdateTextNode, edit.nodeId, edit.draftText);
    }
}

void updateInlineTextDraft(const std::string& sessionId, std::string text, CanvasViewState& state) {
    if (state.inlineTextEdit && state.inlineTextEdit->sessionId == sessionId) {
        state.inlineTextEdit->draftText = std::move(text);
    }
}

void applyInlineTextReactions(const CanvasInputChanges& changes, CanvasViewState& state,
                              const CanvasCallbacks& callbacks) {
    // Checked before the tool, since a switch that comes with a tool change would otherwise commit
    // the draft.
    if (changes.documentSwitched) {
        // The session already shows the other document: the draft cannot be written where it belongs.
        state.inlineTextEdit.reset();
        state.preserveInlineTextEditOnNextToolChange = false;
        return;
    }
    if (!changes.toolChanged) {
        return;
    }
    if (state.preserveInlineTextEditOnNextToolChange) {
        state.preserveInlineTextEditOnNextToolChange = false;
        return;
    }
    commitInlineTextEdit(state, callbacks);
}

void commitInlineTextEditAtTeardown(CanvasViewState& state, const DesignDocument& document,
                                    const CanvasCallbacks& callbacks) {
    // A node that is gone gets no write, and the edit is left in the state as it was.
    if (state.inlineTextEdit && document.contains(state.inlineTextEdit->nodeId)) {
        commitInlineTextEdit(state, callbacks);
    }
}

const InlineTextEdit* shownInlineTextEdit(const CanvasViewState& state, const DesignDocument& document,
                                          const ResolvedLayout& displayLayout) {
    const std::optional<InlineTextEdit>& edit = state.inlineTextEdit;
    if (!edit || !document.contains(edit->nodeId) || displayLayout[edit->nodeId] == nullptr) {
        return nullptr;
    }
    // Points into the state, so it holds until the edit is reset or replaced. An edit whose node
    // has no layout is not shown but keeps running.
    return &*edit;
}

} // namespace zentik
