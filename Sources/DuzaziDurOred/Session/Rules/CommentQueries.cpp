/*
 * Looks up comments in the open document, finds free ids for new comments and replies, and gathers
 * what an agent needs to know about one comment. The export goes through commentOrNotFound, so an
 * unknown id throws before anything is built, and takes its path from relativeActiveDocumentPath.
 * The state is only read.
 */
#include "DuzaziDurOred/Session/Rules/CommentQueries.hpp"

#include "DesignDocument/CommentReplyIds.hpp"
#include "DuzaziDurOred/Session/Rules/PageQueries.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/FirstFreeNumberedText.hpp"
#include "Platform/Paths.hpp"

#include <utility>

namespace zentik {

ZentikCommentLLMContext exportCommentContextForLLM(const EditorState& state, const CommentID& id) {
    const DesignComment& comment = commentOrNotFound(state, id);
    // The active page is a first answer, kept when the anchor has no live node or that node has no
    // containing page.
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
        // A node the document no longer holds leaves the name empty rather than failing the
        // export.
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
    // With the root at /w, /w/a/b.zentik gives a/b.zentik, and a document outside the root gives
    // its bare file name. The workspace must be set whenever a document URL is.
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
