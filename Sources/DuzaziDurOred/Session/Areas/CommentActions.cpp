#include "DuzaziDurOred/Session/Areas/CommentActions.hpp"

#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/CommentCommands.hpp"
#include "DesignDocument/CommentReplyIds.hpp"
#include "DuzaziDurOred/Session/Road/DocumentChanges.hpp"
#include "DuzaziDurOred/Session/Rules/PageQueries.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Clock.hpp"
#include "Platform/FirstFreeNumberedText.hpp"
#include "Platform/Paths.hpp"

#include <algorithm>
#include <utility>

namespace zentik {

DesignComment createComment(ObservedEditorState& state, DocumentChanges& changes, const Clock& clock,
                            const CommentAnchor& anchor, std::string_view body) {
    DesignComment comment{.id = uniqueCommentID(*state, "comment"),
                          .body = std::string(body),
                          .anchor = anchor,
                          .status = CommentStatus::open,
                          .createdAt = iso8601Text(clock.now())};
    changes.dispatch(CreateCommentCommand(comment));
    state.applyFocus(edited(state->focus, [&](EditorFocus& focus) { focus.selectedCommentId = comment.id; }));
    return comment;
}

DesignComment createComment(ObservedEditorState& state, DocumentChanges& changes, const Clock& clock,
                            Point point, std::string_view body) {
    return createComment(state, changes, clock, CommentAnchor::point(point), body);
}

DesignComment createCommentOnSelectedNode(ObservedEditorState& state, DocumentChanges& changes,
                                          const Clock& clock, std::string_view body) {
    const std::optional<NodeID> primary = state->focus.selection.primaryNodeId();
    return createComment(state, changes, clock,
                         primary ? CommentAnchor::node(*primary) : CommentAnchor::point(Point{0, 0}), body);
}

void setCommentStatus(ObservedEditorState& state, DocumentChanges& changes, const Clock& clock,
                      const CommentID& id, CommentStatus status) {
    commentOrNotFound(*state, id);
    std::optional<std::string> resolvedAt;
    if (status == CommentStatus::resolved) {
        resolvedAt = iso8601Text(clock.now());
    }
    changes.dispatch(SetCommentStatusCommand(id, status, std::move(resolvedAt)));
}

void updateCommentBody(ObservedEditorState& state, DocumentChanges& changes, const CommentID& id,
                       std::string_view body) {
    std::string trimmedBody = trimmed(body);
    if (trimmedBody.empty()) {
        return;
    }
    if (commentOrNotFound(*state, id).body == trimmedBody) {
        return;
    }
    changes.dispatch(UpdateCommentBodyCommand(id, std::move(trimmedBody)));
}

CommentReply addCommentReply(ObservedEditorState& state, DocumentChanges& changes, const Clock& clock,
                             const CommentID& id, std::string_view body, std::optional<std::string> author) {
    std::string trimmedBody = trimmed(body);
    if (trimmedBody.empty()) {
        throw CommandError::emptyCommentBody(id);
    }
    commentOrNotFound(*state, id);
    CommentReply reply{.id = CanonicalText(uniqueCommentReplyID(*state, id)),
                       .body = std::move(trimmedBody),
                       .author = std::move(author),
                       .createdAt = iso8601Text(clock.now())};
    changes.dispatch(AddCommentReplyCommand(id, reply));
    return reply;
}

void deleteCommentReply(DocumentChanges& changes, const CommentID& id, const CanonicalText& replyId) {
    changes.dispatch(DeleteCommentReplyCommand(id, replyId));
}

// The refresh after the change lets go of the selected comment once it names no comment.
void deleteComment(DocumentChanges& changes, const CommentID& id) {
    changes.dispatch(DeleteCommentCommand(id));
}

ZentikCommentLLMContext exportCommentContextForLLM(const EditorState& state, const CommentID& id) {
    const DesignComment& comment = commentOrNotFound(state, id);
    ZentikCommentLLMContext context{.commentId = comment.id,
                                    .documentPath = relativeActiveDocumentPath(state),
                                    .pageId = state.focus.activePageId,
                                    .anchor = comment.anchor,
                                    .body = comment.body,
                                    .status = comment.status,
                                    .targetNodeName = std::nullopt,
                                    .replies = comment.replies};
    if (const std::optional<NodeID> nodeId = comment.anchor.liveNodeId()) {
        if (std::optional<NodeID> pageId = containingPageId(state, *nodeId)) {
            context.pageId = std::move(pageId);
        }
        if (const DesignNode* node = state.view.document.find(*nodeId)) {
            context.targetNodeName = node->name;
        }
    }
    return context;
}

CommentID uniqueCommentID(const EditorState& state, std::string_view base) {
    return CommentID(firstFreeNumberedText(base, [&state](const std::string& candidate) {
        return state.view.document.comments.contains(CanonicalText(candidate));
    }));
}

std::string uniqueCommentReplyID(const EditorState& state, const CommentID& commentId) {
    return uniqueReplyId(commentId, state.view.document);
}

std::string relativeActiveDocumentPath(const EditorState& state) {
    if (state.connection.activeDocumentURL() == nullptr) {
        return "untitled.zentik";
    }
    const std::filesystem::path& documentURL = *state.connection.activeDocumentURL();
    return pathBelow(documentURL, state.connection.workspace->rootURL)
        .value_or(lastPathComponent(documentURL));
}

const DesignComment& commentOrNotFound(const EditorState& state, const CommentID& id) {
    const DesignComment* comment = state.view.document.comments[id];
    if (comment == nullptr) {
        throw ZentikWorkspaceError::commentNotFound(id);
    }
    return *comment;
}

} // namespace zentik
