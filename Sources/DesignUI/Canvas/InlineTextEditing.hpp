#pragma once

#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DesignUI/Canvas/CanvasCallbacks.hpp"
#include "DesignUI/Canvas/CanvasInputChanges.hpp"
#include "DesignUI/Canvas/CanvasInputs.hpp"
#include "DesignUI/Canvas/CanvasViewState.hpp"
#include "DesignUI/Canvas/InlineTextEdit.hpp"
#include "DesignUI/Canvas/ResizeDocumentPreview.hpp"
#include "Platform/Uuid.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

// Editing a text node in place on the canvas. The running edit lives in the view state; this object gives
// each edit its session id and keeps the drawn commands with the edited node hidden.
class InlineTextEditing {
  public:
    // Each edit takes its session id from `newSessionId`.
    explicit InlineTextEditing(UUIDTextSource newSessionId) : newSessionId_(std::move(newSessionId)) {}

    // A double click: with the select or move tool, edits the text node onBeginTextEdit finds at the page
    // point. The running edit of that node goes on; another is committed first. Anything else starts nothing.
    void beginAt(Point point, CanvasViewState& state, const CanvasInputs& inputs,
                 const CanvasCallbacks& callbacks) const;
    // Commits a running edit, selects the node and edits it from `originalText`; the next change of tool
    // leaves this edit running.
    void begin(const NodeID& nodeId, std::string originalText, CanvasViewState& state,
               const CanvasCallbacks& callbacks) const;

    // `drawn` with the edited node's commands at opacity 0, made once per edit and preview; `drawn` itself
    // without an edit. Valid until the edit, the previews or `inputsVersion` change.
    const std::vector<RenderCommand>& hidingEditedNode(const std::vector<RenderCommand>& drawn,
                                                       const CanvasViewState& state,
                                                       std::uint64_t inputsVersion) const;

  private:
    UUIDTextSource newSessionId_;
    struct Memo {
        std::uint64_t inputsVersion = 0;
        std::optional<ResizedNodeFrame> resized;
        std::optional<ResizeSession> resizeSession;
        std::optional<ImageCropPreview> cropPreview;
        NodeID editedNodeId;
        std::vector<RenderCommand> commands;
    };
    mutable std::optional<Memo> memo_;
};

// Ends the running edit; given a session id, only the edit of that session (a late signal of an earlier edit
// is ignored). A commit hands a text that differs from the original to onUpdateTextNode.
void finishInlineTextEdit(InlineTextEditFinishAction action, const std::optional<std::string>& sessionId,
                          CanvasViewState& state, const CanvasCallbacks& callbacks);

// Typing in the editor of the session; nothing for another session.
void updateInlineTextDraft(const std::string& sessionId, std::string text, CanvasViewState& state);

// A change of tool commits the running edit, unless the text tool's creation asked to keep it (once); another
// document ends it unwritten.
void applyInlineTextReactions(const CanvasInputChanges& changes, CanvasViewState& state,
                              const CanvasCallbacks& callbacks);

// The canvas going away: a running edit whose node is still in the document is committed.
void commitInlineTextEditAtTeardown(CanvasViewState& state, const DesignDocument& document,
                                    const CanvasCallbacks& callbacks);

// The running edit while its node is in the document and laid out in `displayLayout`.
const InlineTextEdit* shownInlineTextEdit(const CanvasViewState& state, const DesignDocument& document,
                                          const ResolvedLayout& displayLayout);

} // namespace zentik
