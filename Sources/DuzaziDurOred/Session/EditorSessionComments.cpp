/*
 * Carries out comment work: creating, editing, changing status, replying, deleting and gathering a
 * comment's context for an LLM. Changes to comments go through dispatched commands, with ids
 * picked against the current document and times taken from the workspace clock as ISO 8601 text.
 * Lookups that need an existing comment share commentOrNotFound, which throws when there is none.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/CommentCommands.hpp"
#include "DesignDocument/CommentReplyIds.hpp"
#include "DuzaziDurOred/Session/PageFocus.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Clock.hpp"
#include "Platform/FirstFreeNumberedText.hpp"
#include "Platform/Paths.hpp"

#include <algorithm>

namespace zentik {

DesignComment EditorSession::createComment(const CommentAnchor& anchor, std::string_view body) {
    DesignComment comment{.id = uniqueCommentID(*state_, "comment"),
                          .body = std::string(body),
                          .anchor = anchor,
                          .status = CommentStatus::open,
                          .createdAt = iso8601Text(workspaceService_.clock().now())};
    // The comment is dispatched before it is selected, so the selection names a comment the
    // document has, and a dispatch that throws leaves the old selection in place.
    dispatch(CreateCommentCommand(comment));
    state_.applyFocus(
        edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = comment.id; }));
    return comment;
}

DesignComment EditorSession::createComment(Point point, std::string_view body) {
    return createComment(CommentAnchor::point(point), body);
}

DesignComment EditorSession::createCommentOnSelectedNode(std::string_view body) {
    const std::optional<NodeID> primary = state_->focus.selection.primaryNodeId();
    // With no node selected the comment is anchored at the point 0, 0 instead of being refused.
    return createComment(primary ? CommentAnchor::node(*primary) : CommentAnchor::point(Point{0, 0}), body);
}

void EditorSession::setCommentStatus(const CommentID& id, CommentStatus status) {
    // Called only for its exception: an unknown id stops here, before the clock is read or a
    // command is built.
    commentOrNotFound(*state_, id);
    // Only the resolved status carries a time. Any other status sends none, and resolving an
    // already resolved comment sends a new one.
    std::optional<std::string> resolvedAt;
    if (status == CommentStatus::resolved) {
        resolvedAt = iso8601Text(workspaceService_.clock().now());
    }
    dispatch(SetCommentStatusCommand(id, status, std::move(resolvedAt)));
}

void EditorSession::updateCommentBody(const CommentID& id, std::string_view body) {
    std::string trimmedBody = trimmed(body);
    // A blank body is ignored without an error, and before the lookup, so it returns quietly even
    // for an unknown id. addCommentReply throws in the same case.
    if (trimmedBody.empty()) {
        return;
    }
    // Compared after trimming, so adding only outer spaces to an unpadded body dispatches nothing.
    if (commentOrNotFound(*state_, id).body == trimmedBody) {
        return;
    }
    dispatch(UpdateCommentBodyCommand(id, std::move(trimmedBody)));
}

CommentReply EditorSession::addCommentReply(const CommentID& id, std::string_view body,
                                            std::optional<std::string> author) {
    std::string trimmedBody = trimmed(body);
    // Checked before the comment is looked up, so a blank reply to an unknown comment reports the
    // empty body, not the missing comment.
    if (trimmedBody.empty()) {
        throw CommandError::emptyCommentBody(id);
    }
    commentOrNotFound(*state_, id);
    CommentReply reply{.id = CanonicalText(uniqueCommentReplyID(*state_, id)),
                       .body = std::move(trimmedBody),
                       .author = std::move(author),
                       .createdAt = iso8601Text(workspaceService_.clock().now())};
    // The command gets a copy, since the same reply, with its new id and time, is returned to the
    // caller.
    dispatch(AddCommentReplyCommand(id, reply));
    return reply;
}

void EditorSession::deleteCommentReply(const CommentID& id, const CanonicalText& replyId) {
    dispatch(DeleteCommentReplyCommand(id, replyId));
}

// The refresh after the change lets go of the selected comment once it names no comment.
void EditorSession::deleteComment(const CommentID& id) {
    dispatch(DeleteCommentCommand(id));
}

// Starts from the active page and no node name, then refines both if the anchor still has a live
// node. The result holds copies, so it outlasts later changes to the comment.
ZentikCommentLLMContext EditorSession::exportCommentContextForLLM(const CommentID& id) const {
    const DesignComment& comment = commentOrNotFound(*state_, id);
    ZentikCommentLLMContext context{.commentId = comment.id,
                                    .documentPath = relativeActiveDocumentPath(*state_),
                                    .pageId = state_->focus.activePageId,
                                    .anchor = comment.anchor,
                                    .body = comment.body,
                                    .status = comment.status,
                                    .targetNodeName = std::nullopt,
                                    .replies = comment.replies};
    if (const std::optional<NodeID> nodeId = comment.anchor.liveNodeId()) {
        // The page that holds the node wins over the active one, as the comment may sit on a page
        // not being shown. If the node lies on no page, the active page stays.
        if (std::optional<NodeID> pageId = containingPageId(*state_, *nodeId)) {
            context.pageId = std::move(pageId);
        }
        if (const DesignNode* node = state_->view.document.find(*nodeId)) {
            context.targetNodeName = node->name;
        }
    }
    return context;
}

CommentID uniqueCommentID(const EditorState& state, std::string_view base) {
    // An id counts as taken when the document has a comment under that text. Nothing is reserved,
    // so the new comment has to be dispatched before another id is asked for.
    return CommentID(firstFreeNumberedText(base, [&state](const std::string& candidate) {
        return state.view.document.comments.contains(CanonicalText(candidate));
    }));
}

std::string uniqueCommentReplyID(const EditorState& state, const CommentID& commentId) {
    return uniqueReplyId(commentId, state.view.document);
}

// Gives a placeholder name while the document has no file. Once it has one, a workspace must be
// set as well, because its root is read without a check.
std::string relativeActiveDocumentPath(const EditorState& state) {
    if (state.connection.activeDocumentURL() == nullptr) {
        return "untitled.zentik";
    }
    const std::filesystem::path& documentURL = *state.connection.activeDocumentURL();
    // Where no path below the workspace root can be given, the file name alone is used.
    return pathBelow(documentURL, state.connection.workspace->rootURL)
        .value_or(lastPathComponent(documentURL));
}

// The reference leads into the current document, so read what you need before dispatching a
// change, as updateCommentBody does.
const DesignComment& commentOrNotFound(const EditorState& state, const CommentID& id) {
    const DesignComment* comment = state.view.document.comments[id];
    if (comment == nullptr) {
        throw ZentikWorkspaceError::commentNotFound(id);
    }
    return *comment;
}

} // namespace zentik
