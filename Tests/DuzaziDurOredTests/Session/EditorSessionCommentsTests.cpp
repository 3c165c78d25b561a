/*
 * Exercises the comment features of an editor session: creating comments and replies, changing
 * bodies and statuses, deleting, undoing, and exporting one comment as context for an LLM. Tests
 * load a project held in memory into a session with a fixed clock, make edits through the
 * session's public calls, then read the document, the selected comment and the undo state back.
 * Refused calls are also checked for leaving no undo step behind. The last test opens a workspace
 * document instead and compares what was written to disk with what the session holds.
 */
#include "DesignCommands/CommandErrors.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOredTests/EditorSessionEditingFixture.hpp"
#include "Support/EditorSessionTestAccess.hpp"
#include "Support/ExpectedError.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using Access = EditorSessionTestAccess;

// Times come from the fixture's clock, so createdAt and resolvedAt can be compared with clockText
// exactly. EditorSessionTestAccess reaches what the public interface does not offer here, such as
// undo labels, presetting the selected comment and swapping the workspace.
class EditorSessionCommentsTest : public test_support::EditorSessionEditingFixture {
  protected:
    // The three pages with only the given comments, each at a canvas point with the given reply ids.
    std::unique_ptr<EditorSession> sessionWithComments(const std::vector<std::string>& commentIds,
                                                       const std::vector<std::string>& replyIds = {}) {
        ZentikProject project = threePagesProject();
        // The store is replaced because the three-page project brings comments of its own, such as
        // c-node and c-point. With an empty store the ids passed in are the complete set of taken
        // ids.
        project.document.comments = CommentStore();
        for (const std::string& id : commentIds) {
            DesignComment comment{
                .id = CommentID(id), .body = "Look", .anchor = CommentAnchor::point({1, 2})};
            // Each comment receives the same reply ids. That lets a test show that editing the
            // replies of one comment leaves an equally named reply of another alone.
            for (const std::string& replyId : replyIds) {
                comment.replies.push_back(CommentReply{.id = replyId, .body = "Answer"});
            }
            project.document.comments.insertOrAssign(CanonicalText(id), comment);
        }
        std::unique_ptr<EditorSession> session = makeClockedSession();
        session->load(std::move(project));
        return session;
    }
    std::unique_ptr<EditorSession> threePagesSession() {
        std::unique_ptr<EditorSession> session = makeClockedSession();
        session->load(threePagesProject());
        return session;
    }
    // The reference points into the session's document, so tests call this again after an edit
    // instead of keeping the result.
    static const DesignComment& commentOf(const EditorSession& session, const char* id) {
        const DesignComment* comment = session.document().comments[CommentID(id)];
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // and the static empty comment is returned. Being static, it outlives the call, and the
        // caller's next check fails without following a null pointer.
        EXPECT_NE(comment, nullptr) << id;
        static const DesignComment missing;
        return comment != nullptr ? *comment : missing;
    }
};

TEST_F(EditorSessionCommentsTest, ANewCommentTakesTheFirstFreeId) {
    // The bare word is tried first, then numbers from 2 upwards, and the first gap wins. With
    // "comment" and "comment-3" taken the result is "comment-2", and with just "comment-2" taken
    // it is the bare "comment".
    const struct {
        std::vector<std::string> existing;
        const char* expected;
    } rows[] = {
        {{}, "comment"},
        {{"comment", "comment-2"}, "comment-3"},
        {{"comment-2"}, "comment"},
        {{"comment", "comment-3"}, "comment-2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        std::unique_ptr<EditorSession> session = sessionWithComments(row.existing);

        // The surrounding spaces are deliberate: creation stores the body as given, while
        // updateCommentBody and addCommentReply trim theirs.
        const DesignComment created = session->createComment(Point{5, 6}, "  Move this  ");

        // Whole records are compared, so fields not named here must hold their defaults too: a new
        // comment has no replies and no resolved time.
        const DesignComment expected{.id = CommentID(row.expected),
                                     .body = "  Move this  ",
                                     .anchor = CommentAnchor::point(Point{5, 6}),
                                     .status = CommentStatus::open,
                                     .createdAt = clockText};
        EXPECT_EQ(created, expected);
        EXPECT_EQ(commentOf(*session, row.expected), expected);
        EXPECT_EQ(session->selectedCommentId(), CommentID(row.expected));
        EXPECT_EQ(Access::undoLabel(*session), "Create comment");
    }
}

TEST_F(EditorSessionCommentsTest, ACommentTheCommandRefusesChangesNothing) {
    struct Row {
        const char* name;
        std::function<void(EditorSession&)> create;
        CommandError error;
        const char* text;
    };
    // Both errors carry the id "comment", which the refused comment would have received. The id is
    // therefore chosen before the command checks the body and the anchor.
    const Row rows[] = {
        {"blank body",
         [](EditorSession& session) {
             session.createComment(Point{0, 0}, " \n ");
         },
         CommandError::emptyCommentBody(CommentID("comment")), "Comment 'comment' must contain text."},
        {"anchor on a missing node",
         [](EditorSession& session) { session.createComment(CommentAnchor::node(NodeID("gone")), "Hi"); },
         CommandError::invalidCommentAnchor(CommentID("comment")), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<EditorSession> session = threePagesSession();
        // A selection is set beforehand so that a refused creation which cleared or moved it would
        // be noticed. With nothing selected, a wrongly cleared selection would look the same as an
        // untouched one.
        Access::setSelectedCommentId(*session, CommentID("c-node"));
        const DesignDocument document = session->document();
        test_support::expectThrown([&] { row.create(*session); }, row.error, row.text);
        EXPECT_EQ(session->document(), document);
        EXPECT_EQ(session->selectedCommentId(), CommentID("c-node"));
        EXPECT_FALSE(session->canUndo());
    }
}

TEST_F(EditorSessionCommentsTest, ACommentOnTheSelectionIsPinnedOnThePrimaryNodeElseAtTheOrigin) {
    std::unique_ptr<EditorSession> session = threePagesSession();

    // Nothing is selected yet, so the comment falls back to a point anchor at 0, 0 instead of
    // failing.
    const DesignComment atOrigin = session->createCommentOnSelectedNode("Here");
    EXPECT_EQ(atOrigin.anchor, CommentAnchor::point(Point{0, 0}));
    EXPECT_EQ(session->selectedCommentId(), atOrigin.id);

    // With several nodes selected, the last one listed is the primary node, so the anchor goes to
    // r2 and not r1. The id is "comment-2" because the comment at the origin already took
    // "comment".
    session->select(std::vector<NodeID>{NodeID("r1"), NodeID("r2")});
    const DesignComment onNode = session->createCommentOnSelectedNode("There");
    EXPECT_EQ(onNode.id, CommentID("comment-2"));
    EXPECT_EQ(onNode.anchor, CommentAnchor::node(NodeID("r2")));
    EXPECT_EQ(session->selectedCommentId(), onNode.id);

    // Undoing the creation takes the comment and its selection away.
    session->undo();
    // The selection becomes empty and does not return to the earlier comment at the origin,
    // although that one still exists.
    EXPECT_EQ(session->document().comments[onNode.id], nullptr);
    EXPECT_EQ(session->selectedCommentId(), std::nullopt);
}

TEST_F(EditorSessionCommentsTest, OnlyAResolvedStatusCarriesItsTime) {
    std::unique_ptr<EditorSession> session = threePagesSession();

    session->setCommentStatus(CommentID("c-node"), CommentStatus::resolved);
    EXPECT_EQ(commentOf(*session, "c-node").status, CommentStatus::resolved);
    EXPECT_EQ(commentOf(*session, "c-node").resolvedAt, clockText);
    EXPECT_EQ(Access::undoLabel(*session), "Update comment status");

    // Each round resolves the comment again first, so both addressed and open are reached from a
    // comment that has a resolved time to lose.
    for (const CommentStatus status : {CommentStatus::addressed, CommentStatus::open}) {
        session->setCommentStatus(CommentID("c-node"), CommentStatus::resolved);
        session->setCommentStatus(CommentID("c-node"), status);
        EXPECT_EQ(commentOf(*session, "c-node").status, status);
        EXPECT_EQ(commentOf(*session, "c-node").resolvedAt, std::nullopt);
    }

    // The last step was the change from resolved to open. Undoing that single step must bring back
    // the status together with its time, since a resolved comment without one would break the
    // pairing tested above.
    session->undo();
    EXPECT_EQ(commentOf(*session, "c-node").status, CommentStatus::resolved);
    EXPECT_EQ(commentOf(*session, "c-node").resolvedAt, clockText);
}

// Two layers report a missing comment. Status changes, body updates, replies and the export fail
// in the session with a workspace error, while the two deletions reach the command and throw its
// CommandError.
TEST_F(EditorSessionCommentsTest, AnUnknownCommentIsNotFound) {
    std::unique_ptr<EditorSession> session = threePagesSession();
    const DesignDocument document = session->document();
    const CommentID missing("nope");
    const ZentikWorkspaceError notFound = ZentikWorkspaceError::commentNotFound(missing);
    const char* text = "Comment 'nope' does not exist.";

    // The body and reply text used here are not blank. Blank text is handled before the lookup and
    // would give a different outcome for an unknown id.
    test_support::expectThrown([&] { session->setCommentStatus(missing, CommentStatus::resolved); }, notFound,
                               text);
    test_support::expectThrown([&] { session->updateCommentBody(missing, "New"); }, notFound, text);
    test_support::expectThrown([&] { session->addCommentReply(missing, "Answer"); }, notFound, text);
    test_support::expectThrown([&] { session->exportCommentContextForLLM(missing); }, notFound, text);
    // The commands themselves refuse deletions.
    EXPECT_THROW(session->deleteComment(missing), CommandError);
    EXPECT_THROW(session->deleteCommentReply(missing, "reply"), CommandError);

    EXPECT_EQ(session->document(), document);
    EXPECT_FALSE(session->canUndo());
}

TEST_F(EditorSessionCommentsTest, ABodyIsTrimmedAndABlankOrUnchangedOneIsIgnored) {
    std::unique_ptr<EditorSession> session = threePagesSession();

    // Trimming comes before the comparison: "  Look \n" becomes "Look", which equals the stored
    // body, so no undo step is made.
    session->updateCommentBody(CommentID("c-node"), "  Look \n");
    session->updateCommentBody(CommentID("c-node"), " \t\n");
    // A blank body returns before the comment is looked up, so even an unknown id raises nothing.
    // The same id with the body "New" throws commentNotFound.
    session->updateCommentBody(CommentID("nope"), "   ");
    EXPECT_FALSE(session->canUndo());
    EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
    EXPECT_EQ(commentOf(*session, "c-node").body, "Look");

    session->updateCommentBody(CommentID("c-node"), "  Look closer \n");
    EXPECT_EQ(commentOf(*session, "c-node").body, "Look closer");
    EXPECT_EQ(Access::undoLabel(*session), "Update comment");
}

TEST_F(EditorSessionCommentsTest, RepliesTakeTheFirstFreeIdOfTheirComment) {
    // Both comments start with "reply" and "reply-3", so the free id for "a" is the gap "reply-2".
    std::unique_ptr<EditorSession> session = sessionWithComments({"a", "b"}, {"reply", "reply-3"});

    const CommentReply reply = session->addCommentReply(CommentID("a"), "  Done \n", "Agent");

    const CommentReply expected{.id = "reply-2", .body = "Done", .author = "Agent", .createdAt = clockText};
    EXPECT_EQ(reply, expected);
    // The new reply goes to the end of the list although its id fills a gap, so replies stay in
    // the order they were added and are not sorted by id.
    EXPECT_EQ(commentOf(*session, "a").replies.back(), expected);
    EXPECT_EQ(commentOf(*session, "b").replies.size(), 2U);
    EXPECT_EQ(Access::undoLabel(*session), "Add comment reply");

    // Ids are unique within their comment only.
    std::unique_ptr<EditorSession> fresh = threePagesSession();
    // Both comments hand out "reply" first, and only a second reply to c-point moves on to
    // "reply-2". A reply therefore has to be addressed by comment id and reply id together.
    EXPECT_EQ(fresh->addCommentReply(CommentID("c-node"), "One").id, CanonicalText("reply"));
    EXPECT_EQ(fresh->addCommentReply(CommentID("c-point"), "Two").id, CanonicalText("reply"));
    EXPECT_EQ(fresh->addCommentReply(CommentID("c-point"), "Three").id, CanonicalText("reply-2"));
    EXPECT_EQ(commentOf(*fresh, "c-point").replies.back().author, std::nullopt);
}

TEST_F(EditorSessionCommentsTest, ABlankReplyIsRefusedBeforeTheCommentIsLookedUp) {
    std::unique_ptr<EditorSession> session = threePagesSession();
    // The unknown id "nope" gets the same empty-body error as the existing comment, which fixes
    // the order of the checks. Unlike a blank body update, which is ignored, a blank reply throws.
    for (const char* id : {"c-node", "nope"}) {
        SCOPED_TRACE(id);
        const std::string text = "Comment '" + std::string(id) + "' must contain text.";
        test_support::expectThrown([&] { session->addCommentReply(CommentID(id), " \n\t "); },
                                   CommandError::emptyCommentBody(CommentID(id)), text.c_str());
    }
    EXPECT_TRUE(commentOf(*session, "c-node").replies.empty());
    EXPECT_FALSE(session->canUndo());
}

TEST_F(EditorSessionCommentsTest, DeletingRepliesAndComments) {
    std::unique_ptr<EditorSession> session = sessionWithComments({"a", "b"}, {"reply", "reply-2"});
    session->deleteCommentReply(CommentID("a"), "reply");
    ASSERT_EQ(commentOf(*session, "a").replies.size(), 1U);
    EXPECT_EQ(commentOf(*session, "a").replies.front().id, CanonicalText("reply-2"));
    // The first deletion already removed this reply from "a", so repeating it is an error and not
    // a silent success.
    EXPECT_THROW(session->deleteCommentReply(CommentID("a"), "reply"), CommandError);

    Access::setSelectedCommentId(*session, CommentID("a"));
    // Deleting a comment that is not selected leaves the selection on "a"; deleting "a" itself
    // clears it.
    session->deleteComment(CommentID("b"));
    EXPECT_EQ(session->selectedCommentId(), CommentID("a"));
    session->deleteComment(CommentID("a"));
    EXPECT_EQ(session->selectedCommentId(), std::nullopt);
    EXPECT_TRUE(session->document().comments.empty());

    // One undo reverts one deletion, so it is "a", deleted last, that is expected back.
    session->undo();
    EXPECT_NE(session->document().comments[CommentID("a")], nullptr);
}

TEST_F(EditorSessionCommentsTest, TheContextNamesThePageAndNodeOfALiveAnchorOnly) {
    struct Row {
        const char* name;
        CommentAnchor anchor;
        const char* pageId;
        std::optional<std::string> targetNodeName;
    };
    // The page comes from a live node anchor, else from the focused page p3. Node r3 gives p2,
    // while a free point gives p3 and no name. The orphaned anchor on r1 also gives p3, although
    // r1 exists on p1: the kind of anchor decides, not whether the node can be found. An anchor on
    // a page itself names that page as its node.
    const Row rows[] = {
        {"node", CommentAnchor::node(NodeID("r3")), "p2", "Rect three"},
        {"point on a node", CommentAnchor::pointOnNode({1, 1}, NodeID("r1")), "p1", "Rect one"},
        {"rect on a page", CommentAnchor::rectOnNode({0, 0, 5, 5}, NodeID("p2")), "p2", "p2"},
        {"point", CommentAnchor::point({3, 4}), "p3", std::nullopt},
        {"rect", CommentAnchor::rect({0, 0, 5, 5}), "p3", std::nullopt},
        {"orphaned node", CommentAnchor::orphanedNode(NodeID("r1")), "p3", std::nullopt},
        {"orphaned point", CommentAnchor::orphanedPoint({1, 1}, NodeID("gone")), "p3", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZentikProject project = threePagesProject();
        // The comment is put into the project before loading because createComment refuses an
        // anchor on a missing node, which the orphaned rows need.
        project.document.comments.insertOrAssign(
            "x", DesignComment{.id = "x",
                               .body = "Fix",
                               .anchor = row.anchor,
                               .status = CommentStatus::addressed,
                               .replies = {CommentReply{.id = "reply", .body = "Done", .author = "Agent"}}});
        std::unique_ptr<EditorSession> session = makeClockedSession();
        session->load(std::move(project));
        // The focus is on a page that holds none of the anchored nodes, so a page taken from the
        // focus cannot be mistaken for one taken from the anchor.
        session->focusPage(NodeID("p3"));

        const ZentikCommentLLMContext context = session->exportCommentContextForLLM(CommentID("x"));

        const ZentikCommentLLMContext expected{
            .commentId = "x",
            .documentPath = "untitled.zentik",
            .pageId = NodeID(row.pageId),
            .anchor = row.anchor,
            .body = "Fix",
            .status = CommentStatus::addressed,
            .targetNodeName = row.targetNodeName,
            .replies = {CommentReply{.id = "reply", .body = "Done", .author = "Agent"}}};
        EXPECT_EQ(context, expected);
    }
}

TEST_F(EditorSessionCommentsTest, TheDocumentPathIsRelativeToTheWorkspaceRoot) {
    // Paths are normalised and compared part by part: "/w/./a/../a/b.zentik" becomes
    // "/w/a/b.zentik" and then "a/b.zentik". As plain text "/wide/b.zentik" starts with "/w", yet
    // it lies outside the root. Files outside are given by file name alone, which keeps their
    // folders out of the context.
    const struct {
        const char* name;
        std::optional<ZentikWorkspace> workspace;
        const char* expected;
    } rows[] = {
        {"below the root", ZentikWorkspace("/w", "/w/a/b.zentik"), "a/b.zentik"},
        {"spelled loosely", ZentikWorkspace("/w/", "/w/./a/../a/b.zentik"), "a/b.zentik"},
        {"outside the root", ZentikWorkspace("/w", "/v/a/b.zentik"), "b.zentik"},
        {"beside the root with its name as prefix", ZentikWorkspace("/w", "/wide/b.zentik"), "b.zentik"},
        {"no active document", ZentikWorkspace("/w"), "untitled.zentik"},
        {"no workspace", std::nullopt, "untitled.zentik"},
    };
    std::unique_ptr<EditorSession> session = threePagesSession();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Access::setWorkspace(*session, row.workspace);
        EXPECT_EQ(session->exportCommentContextForLLM(CommentID("c-point")).documentPath, row.expected);
    }
}

TEST_F(EditorSessionCommentsTest, CommentChangesAreWrittenToTheWorkspaceDocument) {
    std::unique_ptr<EditorSession> session = openedThreePages("w");

    const DesignComment created = session->createComment(CommentAnchor::node(NodeID("r1")), "Bigger");
    session->addCommentReply(created.id, "On it", "Agent");
    session->setCommentStatus(created.id, CommentStatus::resolved);

    // No save is requested here, so the edits must have been written by the calls themselves.
    const ZentikProject written = savedProject(*session);
    const DesignComment* comment = written.document.comments[created.id];
    ASSERT_NE(comment, nullptr);
    // The literal "comment" is the id the first creation takes in this project. Comparing the
    // whole record covers the anchor, the reply and the resolved time in one check.
    EXPECT_EQ(*comment, commentOf(*session, "comment"));
    EXPECT_EQ(comment->resolvedAt, clockText);
    EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
    EXPECT_EQ(session->exportCommentContextForLLM(created.id).documentPath, "a.zentik");
}

} // namespace
} // namespace zentik
