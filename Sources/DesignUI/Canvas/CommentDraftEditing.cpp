#include "DesignUI/Canvas/CommentDraftEditing.hpp"

#include "DesignInteraction/CommentAnchorResolver.hpp"
#include "Platform/Text.hpp"

namespace zentik {

namespace {

// How far from a node the comment tool's press may land and still pin the comment to it, in page points.
constexpr double commentNodeNearbyThreshold = 32;

} // namespace

void prepareCommentDraft(std::optional<CommentDraft>& draft, Point from, Point to,
                         const DesignDocument& document, const ResolvedLayout& layout) {
    if (draft && canPost(draft->body)) {
        return;
    }
    const CommentAnchorResolver resolver{commentNodeNearbyThreshold};
    draft = CommentDraft{resolver.anchor(from, to, document, layout), ""};
}

void postCommentDraft(std::optional<CommentDraft>& draft, const CanvasCallbacks& callbacks) {
    if (!draft) {
        return;
    }
    const std::string body = trimmed(draft->body);
    if (body.empty()) {
        return;
    }
    // The draft goes before the call, so a canvas redrawn from inside it shows no draft.
    const CommentAnchor anchor = std::move(draft->anchor);
    draft.reset();
    callIfSet(callbacks.onCreateComment, anchor, body);
}

void applyCommentReactions(const CanvasInputChanges& changes, EditorTool activeTool,
                           std::optional<CommentDraft>& draft) noexcept {
    if ((changes.toolChanged && activeTool != EditorTool::comment) || changes.commentOverlaysTurnedOff) {
        draft.reset();
    }
}

} // namespace zentik
