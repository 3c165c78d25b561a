/*
 * Carries out the comment operations as commands sent down the road, with ids, trimmed text and
 * timestamps worked out before the dispatch. The three ways to create a comment meet in the
 * overload that takes an anchor, which also makes the new comment the selected one. Status, body
 * and reply changes look the comment up before they dispatch, while the two deletions pass the id
 * straight on to their command.
 */
#include "DuzaziDurOred/Session/Areas/CommentActions.hpp"

#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/CommentCommands.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/CommentQueries.hpp"
#include "Platform/Clock.hpp"

#include <utility>

namespace zentik {

DesignComment createComment(CommentFocusWriter state, EditRoad changes, const Clock& clock,
                            const CommentAnchor& anchor, std::string_view body) {
    DesignComment comment{.id = uniqueCommentID(*state, "comment"),
                          .body = std::string(body),
                          .anchor = anchor,
                          .status = CommentStatus::open,
                          .createdAt = iso8601Text(clock.now())};
    // Dispatched before the focus moves, so the selected id names a comment the document already
    // holds, and a dispatch that throws leaves the focus alone.
    changes.dispatch(CreateCommentCommand(comment));
    state.applyFocus(edited(state->focus, [&](EditorFocus& focus) { focus.selectedCommentId = comment.id; }));
    return comment;
}

DesignComment createComment(CommentFocusWriter state, EditRoad changes, const Clock& clock, Point point,
                            std::string_view body) {
    return createComment(state, changes, clock, CommentAnchor::point(point), body);
}

DesignComment createCommentOnSelectedNode(CommentFocusWriter state, EditRoad changes, const Clock& clock,
                                          std::string_view body) {
    const std::optional<NodeID> primary = state->focus.selection.primaryNodeId();
    return createComment(state, changes, clock,
                         primary ? CommentAnchor::node(*primary) : CommentAnchor::point(Point{0, 0}), body);
}

void setCommentStatus(const EditorState& state, EditRoad changes, const Clock& clock, const CommentID& id,
                      CommentStatus status) {
    // The result is not used: the lookup comes first so that an unknown id is dealt with before
    // anything is dispatched.
    commentOrNotFound(state, id);
    // Stays empty for every status but resolved, so a reopened comment is sent without a time.
    std::optional<std::string> resolvedAt;
    if (status == CommentStatus::resolved) {
        resolvedAt = iso8601Text(clock.now());
    }
    changes.dispatch(SetCommentStatusCommand(id, status, std::move(resolvedAt)));
}

void updateCommentBody(const EditorState& state, EditRoad changes, const CommentID& id,
                       std::string_view body) {
    std::string trimmedBody = trimmed(body);
    if (trimmedBody.empty()) {
        return;
    }
    // Compared after trimming: "  Fix  " against a stored "Fix" dispatches nothing and so leaves
    // no undo step.
    if (commentOrNotFound(state, id).body == trimmedBody) {
        return;
    }
    changes.dispatch(UpdateCommentBodyCommand(id, std::move(trimmedBody)));
}

CommentReply addCommentReply(const EditorState& state, EditRoad changes, const Clock& clock,
                             const CommentID& id, std::string_view body, std::optional<std::string> author) {
    std::string trimmedBody = trimmed(body);
    if (trimmedBody.empty()) {
        // Unlike a blank edit of a body, which is ignored, a blank reply is an error: the caller
        // is promised a reply back.
        throw CommandError::emptyCommentBody(id);
    }
    commentOrNotFound(state, id);
    CommentReply reply{.id = CanonicalText(uniqueCommentReplyID(state, id)),
                       .body = std::move(trimmedBody),
                       .author = std::move(author),
                       .createdAt = iso8601Text(clock.now())};
    // Passed without a move, since the same reply is returned below.
    changes.dispatch(AddCommentReplyCommand(id, reply));
    return reply;
}

void deleteCommentReply(EditRoad changes, const CommentID& id, const CanonicalText& replyId) {
    changes.dispatch(DeleteCommentReplyCommand(id, replyId));
}

// The refresh after the change lets go of the selected comment once it names no comment.
void deleteComment(EditRoad changes, const CommentID& id) {
    changes.dispatch(DeleteCommentCommand(id));
}

} // namespace zentik
