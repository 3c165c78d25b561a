/*
 * Checks the questions asked about a document's comments: which id is free, what path the document
 * goes by, and what an exported comment says about its surroundings. The tests put comments
 * straight into the document of a hand-built state and then query it, with no session involved.
 * The export draws on several parts of that state at once: the comment, the node it is anchored
 * to, the active page and the workspace.
 */
#include "DuzaziDurOred/Session/Rules/CommentQueries.hpp"

#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Support/ExpectedError.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// The map key and the comment's own id come from the same string, so a lookup by either agrees.
// Adding an id that is already there replaces that comment. The body "Fix" is what the export test
// expects back.
void addComment(EditorState& state, const std::string& id, CommentAnchor anchor,
                std::vector<CommentReply> replies = {}) {
    state.view.document.comments.insertOrAssign(
        CanonicalText(id),
        DesignComment{.id = id, .body = "Fix", .anchor = std::move(anchor), .replies = replies});
}

// Pages "p1" and "p2", the rect "r2" named "Rect two" on p2; p1 is active.
EditorState commentedPagesState() {
    EditorState state;
    test_support::addRootPage(state.view.document, test_support::makePage("p1"));
    test_support::addRootPage(state.view.document, test_support::makePage("p2"));
    test_support::attach(state.view.document, NodeID("p2"),
                         test_support::makeNode("r2", NodeType::rect, "Rect two"));
    // The active page is deliberately not the one holding "r2", so a page taken from the anchored
    // node (p2) can be told apart from one taken from the focus (p1).
    state.focus.activePageId = NodeID("p1");
    return state;
}

TEST(CommentQueriesTest, NewIdsTakeTheFirstFreeNumber) {
    EditorState state = commentedPagesState();
    EXPECT_EQ(uniqueCommentID(state, "comment"), CommentID("comment"));
    addComment(state, "comment", CommentAnchor::point({0, 0}));
    // Taking number 3 before number 2 leaves a gap, which shows that the search tries the numbers
    // in turn and does not count comments or go on from the highest one.
    addComment(state, "comment-3", CommentAnchor::point({0, 0}));
    EXPECT_EQ(uniqueCommentID(state, "comment"), CommentID("comment-2"));
    addComment(state, "comment-2", CommentAnchor::point({0, 0}));
    // With the plain prefix, 2 and 3 all taken, the next free number is 4. The unnumbered id
    // counts as the first, so numbering starts at 2.
    EXPECT_EQ(uniqueCommentID(state, "comment"), CommentID("comment-4"));

    // Reply ids need to be unique only within their comment: "comment" has no replies, so it gets
    // the plain "reply", while "answered" already holds one and moves on to "reply-2".
    EXPECT_EQ(uniqueCommentReplyID(state, CommentID("comment")), "reply");
    addComment(state, "answered", CommentAnchor::point({0, 0}),
               {CommentReply{.id = "reply", .body = "Done"}});
    EXPECT_EQ(uniqueCommentReplyID(state, CommentID("answered")), "reply-2");
}

TEST(CommentQueriesTest, TheDocumentPathIsRelativeToTheWorkspaceRoot) {
    // Below the root "/w" the path loses the root and keeps its folders. Outside it only the file
    // name is left, so no path from elsewhere on the disk comes out. Without an active document or
    // a workspace a fixed name stands in.
    const struct {
        const char* name;
        std::optional<ZentikWorkspace> workspace;
        const char* expected;
    } rows[] = {
        {"below the root", ZentikWorkspace("/w", "/w/a/b.zentik"), "a/b.zentik"},
        {"outside the root", ZentikWorkspace("/w", "/v/a/b.zentik"), "b.zentik"},
        {"no active document", ZentikWorkspace("/w"), "untitled.zentik"},
        {"no workspace", std::nullopt, "untitled.zentik"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state;
        state.connection.workspace = row.workspace;
        EXPECT_EQ(relativeActiveDocumentPath(state), row.expected);
    }
}

TEST(CommentQueriesTest, TheContextNamesTheAnchoredNodeAndItsPage) {
    EditorState state = commentedPagesState();
    state.connection.workspace = ZentikWorkspace("/w", "/w/a.zentik");
    addComment(state, "on-node", CommentAnchor::pointOnNode({1, 1}, NodeID("r2")),
               {CommentReply{.id = "reply", .body = "Done"}});
    addComment(state, "on-canvas", CommentAnchor::point({3, 4}));

    const ZentikCommentLLMContext onNode = exportCommentContextForLLM(state, CommentID("on-node"));
    // The page is p2, the one holding "r2", although p1 is active; the node's name is looked up in
    // the document, as the anchor carries only its id.
    EXPECT_EQ(onNode, (ZentikCommentLLMContext{.commentId = "on-node",
                                               .documentPath = "a.zentik",
                                               .pageId = NodeID("p2"),
                                               .anchor = CommentAnchor::pointOnNode({1, 1}, NodeID("r2")),
                                               .body = "Fix",
                                               .status = CommentStatus::open,
                                               .targetNodeName = "Rect two",
                                               .replies = {CommentReply{.id = "reply", .body = "Done"}}}));

    const ZentikCommentLLMContext onCanvas = exportCommentContextForLLM(state, CommentID("on-canvas"));
    // A point on the canvas names no node to find a page from, so the active page p1 is given and
    // the node name stays empty.
    EXPECT_EQ(onCanvas.pageId, NodeID("p1"));
    EXPECT_EQ(onCanvas.targetNodeName, std::nullopt);
}

TEST(CommentQueriesTest, AnUnknownCommentIsNotFound) {
    const EditorState state = commentedPagesState();
    const CommentID missing("nope");
    const ZentikWorkspaceError notFound = ZentikWorkspaceError::commentNotFound(missing);
    // Both calls must throw the same error for the same missing id; the message text is checked on
    // the first only.
    test_support::expectThrown([&] { commentOrNotFound(state, missing); }, notFound,
                               "Comment 'nope' does not exist.");
    test_support::expectThrown([&] { exportCommentContextForLLM(state, missing); }, notFound);
}

} // namespace
} // namespace zentik
