/*
 * Checks the commands that create, resolve, edit, reply to and delete comments, mostly as table
 * rows over one shared fixture document. A succeeding row gives the edit to look for and the kind
 * and label of the inverse; a refused row gives the error, and rows with two faults at once pin
 * the order of the checks. The inverse table builds inverses without looking at an edit, including
 * for comments and replies that do not exist. The last test sends two dependent commands through a
 * bus as one transaction and undoes them together.
 */
#include "CommandTesting.hpp"
#include "DesignCommands/CommandBus.hpp"
#include "DesignCommands/CommentCommands.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zentik {
namespace {

using namespace test_support;

// Must equal the time at which the fixture resolved c-point, because the inverse table expects
// that stored value back in the inverse of a status change.
const std::string resolvedTime = "2026-02-01T00:00:00Z";
// The spelling under which c-point holds its only reply in the fixture.
const std::string composedReplyId = "r" + test_support::composedE;
// Other code points than composedReplyId but canonically equal to it. Commands given this spelling
// must find the reply stored under the composed one, both when deleting it and when refusing a
// duplicate.
const std::string decomposedReplyId = "r" + test_support::decomposedE;

// Builds a comment whose id the fixture does not use, so creating it can fail only for its body or
// anchor. Status, author and reply are all filled in, so that a create command which reset one of
// them would break the equality check in the create table.
DesignComment newComment(CommentAnchor anchor, std::string body = "Look here") {
    DesignComment comment{CommentID("c-new"), std::move(body), std::move(anchor)};
    comment.status = CommentStatus::addressed;
    comment.author = "Bo";
    // The blanks around the reply body are deliberate: creating a comment must keep them, whereas
    // adding a reply through its own command trims.
    comment.replies = {CommentReply{CanonicalText("x"), " spaced ", std::nullopt, std::nullopt}};
    return comment;
}

// Author and time are fixed, so two calls with the same id and body give equal replies. The tests
// use this to compare a stored reply as a whole, for example reply("r3", "  hi\n") going in and
// reply("r3", "hi") expected back.
CommentReply reply(std::string id, std::string body) {
    return CommentReply{CanonicalText(std::move(id)), std::move(body), std::string("Ana"),
                        std::string("2026-03-01")};
}

// Checks the comment `id` after the edit and that nothing else of the document changed.
EditCheck commentBecomes(const char* id, std::function<void(const DesignComment&)> check) {
    // The lambda keeps `id` as a bare pointer and runs later, inside runCase, so callers must pass
    // a string that lives that long, such as a literal.
    return [id, check](const DesignDocument& before, const DesignDocument& after) {
        check(commentIn(after, id));
        DesignDocument restored = after;
        // Puts the old comment back over the edited one; whatever still differs from `before` was
        // changed outside this comment. If an edit of c-text also touched c-page2, the comparison
        // would fail on c-page2. This suits only edits that keep the comment, since commentIn
        // needs it to exist, so the row that deletes a comment has its own check.
        restored.comments.insertOrAssign(CanonicalText(id), commentIn(before, id));
        EXPECT_TRUE(sameDocument(restored, before)) << "only " << id << " may change";
    };
}

// The raw spellings of the reply ids, in order.
std::vector<std::string> replyIds(const DesignComment& comment) {
    // Raw spellings are compared as plain strings, so a composed and a decomposed id count as
    // different here although the commands treat them as the same reply.
    std::vector<std::string> result;
    for (const CommentReply& each : comment.replies) {
        result.push_back(each.id.raw());
    }
    return result;
}

// Creation stores the comment untouched or refuses it. The rows with several faults fix the order
// of the checks: first a taken id, then a blank body, then the anchor.
TEST(CreateCommentCommandTest, Table) {
    const DesignDocument fixture = commandFixture();
    // The live node anchors name nodes of the fixture, one of them a page. The orphaned ones name
    // "ghost", which is in no document here, and must still be accepted: an orphaned anchor may
    // point at a node that is gone.
    const CommentAnchor accepted[] = {
        CommentAnchor::point(Point{5, 5}),
        CommentAnchor::rect(Rect{0, 0, 9, 9}),
        CommentAnchor::node(NodeID("rect-1")),
        CommentAnchor::pointOnNode(Point{1, 1}, NodeID("text-2")),
        CommentAnchor::rectOnNode(Rect{1, 1, 2, 2}, NodeID("page-1")),
        CommentAnchor::orphanedNode(NodeID("ghost")),
        CommentAnchor::orphanedPoint(Point{3, 3}, NodeID("ghost")),
        CommentAnchor::orphanedRect(Rect{3, 3, 1, 1}, NodeID("ghost")),
    };
    std::vector<CommandCase> rows;
    for (const CommentAnchor& anchor : accepted) {
        const DesignComment comment = newComment(anchor, "  hi\n");
        // Designated initializers must follow the order in which CommandCase declares its fields,
        // and a field left out keeps its default. Here inverseRestores stays true, so deleting the
        // new comment must give back the fixture exactly.
        rows.push_back({.name = "anchor " + std::string(toText(anchor.kind())),
                        .before = fixture,
                        .command = CreateCommentCommand(comment),
                        .label = "Create comment",
                        .edit =
                            [comment](const DesignDocument& before, const DesignDocument& after) {
                                // Stored exactly as given: body untrimmed, status, author and replies kept.
                                EXPECT_EQ(commentIn(after, "c-new"), comment);
                                // One more than before shows that the comment was added and did
                                // not take the place of another.
                                EXPECT_EQ(after.comments.size(), before.comments.size() + 1);
                            },
                        .inverseKind = typeid(DeleteCommentCommand),
                        .inverseLabel = "Delete comment"});
    }
    // The same "ghost" id that an orphaned anchor may carry is refused in an anchor that claims a
    // live node. The error names the comment, not the missing node.
    for (const CommentAnchor& live :
         {CommentAnchor::node(NodeID("ghost")), CommentAnchor::pointOnNode(Point{1, 1}, NodeID("ghost")),
          CommentAnchor::rectOnNode(Rect{1, 1, 1, 1}, NodeID("ghost"))}) {
        rows.push_back(refused("live anchor " + std::string(toText(live.kind())) + " on a missing node",
                               CreateCommentCommand(newComment(live)),
                               CommandError::invalidCommentAnchor(CommentID("c-new")),
                               "Comment 'c-new' has an invalid anchor."));
    }
    // A body of only spaces, tabs and line breaks counts as empty, although a body with text keeps
    // its surrounding blanks.
    rows.push_back(refused("blank body", CreateCommentCommand(newComment(CommentAnchor::point({}), " \n\t")),
                           CommandError::emptyCommentBody(CommentID("c-new")),
                           "Comment 'c-new' must contain text."));
    // Both the body and the anchor are bad here; getting the body error shows which check comes
    // first.
    rows.push_back(refused("the body is checked before the anchor",
                           CreateCommentCommand(newComment(CommentAnchor::node(NodeID("ghost")), "\n")),
                           CommandError::emptyCommentBody(CommentID("c-new"))));
    // The comment is an exact copy of the stored one. Creating it again is still an error and not
    // a silent no-op.
    rows.push_back(
        refused("a taken id, even for an equal comment", CreateCommentCommand(commentIn(fixture, "c-text")),
                CommandError::commentAlreadyExists(CommentID("c-text")), "Comment 'c-text' already exists."));
    // Taken id and blank body together: the id error must win.
    DesignComment takenAndBlank = newComment(CommentAnchor::point({}), " ");
    takenAndBlank.id = CommentID("c-point");
    rows.push_back(refused("the id is checked first", CreateCommentCommand(takenAndBlank),
                           CommandError::commentAlreadyExists(CommentID("c-point"))));
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

// Only the resolved status keeps a time. Rows that clear it start from c-point, which the fixture
// has already resolved, because on a comment without a time the clearing would not show.
TEST(CommentStatusCommandsTest, Table) {
    const DesignDocument fixture = commandFixture();
    // Passing std::nullopt as `time` demands that no time is stored; it does not mean that the
    // time is ignored.
    const auto statusIs = [](CommentStatus status, std::optional<std::string> time) {
        return [status, time](const DesignComment& comment) {
            EXPECT_EQ(comment.status, status);
            EXPECT_EQ(comment.resolvedAt, time);
        };
    };
    // The two commands differ in how they are undone: resolving returns a replacement of the whole
    // document, setting a status returns another status command. A time passed along with open or
    // addressed is dropped, so "2026-05-05" must not appear in the result. Resolving without a
    // time also erases an earlier one: c-point goes from 2026-02-01T00:00:00Z to none while its
    // status stays resolved.
    const std::vector<CommandCase> rows{
        {.name = "resolve with a time",
         .before = fixture,
         .command = ResolveCommentCommand(CommentID("c-text"), "2026-04-01T00:00:00Z"),
         .label = "Resolve comment",
         .edit = commentBecomes("c-text", statusIs(CommentStatus::resolved, "2026-04-01T00:00:00Z")),
         .inverseKind = typeid(ReplaceDocumentCommand),
         .inverseLabel = "Undo resolve comment"},
        {.name = "resolve without a time clears the stored one",
         .before = fixture,
         .command = ResolveCommentCommand(CommentID("c-point")),
         .label = "Resolve comment",
         .edit = commentBecomes("c-point", statusIs(CommentStatus::resolved, std::nullopt)),
         .inverseKind = typeid(ReplaceDocumentCommand),
         .inverseLabel = "Undo resolve comment"},
        {.name = "open clears the resolution time",
         .before = fixture,
         .command = SetCommentStatusCommand(CommentID("c-point"), CommentStatus::open, "2026-05-05"),
         .label = "Update comment status",
         .edit = commentBecomes("c-point", statusIs(CommentStatus::open, std::nullopt)),
         .inverseKind = typeid(SetCommentStatusCommand),
         .inverseLabel = "Update comment status"},
        {.name = "addressed clears the resolution time",
         .before = fixture,
         .command = SetCommentStatusCommand(CommentID("c-point"), CommentStatus::addressed, "2026-05-05"),
         .label = "Update comment status",
         .edit = commentBecomes("c-point", statusIs(CommentStatus::addressed, std::nullopt)),
         .inverseKind = typeid(SetCommentStatusCommand),
         .inverseLabel = "Update comment status"},
        {.name = "resolved without a time leaves none",
         .before = fixture,
         .command = SetCommentStatusCommand(CommentID("c-text"), CommentStatus::resolved),
         .label = "Update comment status",
         .edit = commentBecomes("c-text", statusIs(CommentStatus::resolved, std::nullopt)),
         .inverseKind = typeid(SetCommentStatusCommand),
         .inverseLabel = "Update comment status"},
        {.name = "the same status again changes only the time",
         .before = fixture,
         .command = SetCommentStatusCommand(CommentID("c-point"), CommentStatus::resolved, "2026-06-06"),
         .label = "Update comment status",
         .edit = commentBecomes("c-point", statusIs(CommentStatus::resolved, "2026-06-06")),
         .inverseKind = typeid(SetCommentStatusCommand),
         .inverseLabel = "Update comment status"},
        refused("resolve a missing comment", ResolveCommentCommand(CommentID("ghost")),
                CommandError::commentNotFound(CommentID("ghost")), "Comment 'ghost' does not exist."),
        refused("status of a missing comment",
                SetCommentStatusCommand(CommentID("ghost"), CommentStatus::open),
                CommandError::commentNotFound(CommentID("ghost"))),
    };
    // Each row runs on its own copy of the fixture, so rows cannot influence one another and their
    // order is free.
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

// Covers body updates, replies and deletion. Unlike creation, updating a body and adding a reply
// both trim, so "  hi\n" is stored as "hi".
TEST(CommentTextCommandsTest, Table) {
    const DesignDocument fixture = commandFixture();
    // Reply ids need to be unique only within one comment, and they are matched by canonical
    // equality, not by spelling. The refused rows fix the order of checks: updating a missing
    // comment with an empty body reports the missing comment, and a reply with both an empty body
    // and the taken id r1 reports the body. A blank reply body is reported with the id of the
    // comment, as for a blank comment.
    const std::vector<CommandCase> rows{
        {.name = "update stores the trimmed body",
         .before = fixture,
         .command = UpdateCommentBodyCommand(CommentID("c-text"), "  hi\n"),
         .label = "Update comment",
         .edit =
             commentBecomes("c-text", [](const DesignComment& comment) { EXPECT_EQ(comment.body, "hi"); }),
         .inverseKind = typeid(UpdateCommentBodyCommand),
         .inverseLabel = "Update comment"},
        {.name = "a reply is appended with its body trimmed",
         .before = fixture,
         .command = AddCommentReplyCommand(CommentID("c-text"), reply("r3", "  hi\n")),
         .label = "Add comment reply",
         .edit = commentBecomes("c-text",
                                [](const DesignComment& comment) {
                                    // c-text starts with r1 and r2, so the new reply is the third.
                                    // The assertion must be fatal because back() on an empty list
                                    // is undefined; it leaves only this lambda, and the rest of
                                    // runCase goes on.
                                    ASSERT_EQ(comment.replies.size(), 3U);
                                    // Comparing the whole reply also proves that author and time
                                    // survive the trimming of the body.
                                    EXPECT_EQ(comment.replies.back(), reply("r3", "hi"));
                                }),
         .inverseKind = typeid(DeleteCommentReplyCommand),
         .inverseLabel = "Delete comment reply"},
        {.name = "a reply id used under another comment",
         .before = fixture,
         .command = AddCommentReplyCommand(CommentID("c-text"), reply(composedReplyId, "Same id elsewhere")),
         .label = "Add comment reply",
         .edit = commentBecomes(
             "c-text",
             [](const DesignComment& comment) {
                 // c-point already has a reply with this id, which must not stop c-text from
                 // taking it. The order shows that the reply was appended after r1 and r2.
                 EXPECT_EQ(replyIds(comment), (std::vector<std::string>{"r1", "r2", composedReplyId}));
             }),
         .inverseKind = typeid(DeleteCommentReplyCommand),
         .inverseLabel = "Delete comment reply"},
        {.name = "deleting a reply id held twice removes both",
         .before = fixture,
         .command = DeleteCommentReplyCommand(CommentID("c-twice"), "r1"),
         .label = "Delete comment reply",
         .edit = commentBecomes("c-twice",
                                [](const DesignComment& comment) {
                                    // c-twice holds r1, r2, r1. Removing just the first match
                                    // would leave r2, r1 and fail here.
                                    EXPECT_EQ(replyIds(comment), std::vector<std::string>{"r2"});
                                }),
         .inverseKind = typeid(AddCommentReplyCommand),
         .inverseLabel = "Add comment reply",
         // Only the first of the two comes back, and at the end.
         .inverseRestores = false},
        {.name = "delete the last reply",
         .before = fixture,
         .command = DeleteCommentReplyCommand(CommentID("c-text"), "r2"),
         .label = "Delete comment reply",
         .edit = commentBecomes("c-text",
                                [](const DesignComment& comment) {
                                    // The last reply is chosen on purpose. The inverse appends, so
                                    // undoing the removal of r2 gives r1, r2 again, while after
                                    // removing r1 it would give r2, r1 and the row could not claim
                                    // an exact restore.
                                    EXPECT_EQ(replyIds(comment), std::vector<std::string>{"r1"});
                                }),
         .inverseKind = typeid(AddCommentReplyCommand),
         .inverseLabel = "Add comment reply"},
        {.name = "delete a reply by a canonically equal id",
         .before = fixture,
         .command = DeleteCommentReplyCommand(CommentID("c-point"), decomposedReplyId),
         .label = "Delete comment reply",
         .edit = commentBecomes("c-point",
                                [](const DesignComment& comment) { EXPECT_TRUE(comment.replies.empty()); }),
         .inverseKind = typeid(AddCommentReplyCommand),
         .inverseLabel = "Add comment reply"},
        {.name = "delete a comment",
         .before = fixture,
         .command = DeleteCommentCommand(CommentID("c-text")),
         .label = "Delete comment",
         .edit =
             [](const DesignDocument& before, const DesignDocument& after) {
                 // The lookup gives a null pointer for an absent id. commentIn cannot be used
                 // here, as it requires the comment to exist.
                 EXPECT_EQ(after.comments[CommentID("c-text")], nullptr);
                 EXPECT_EQ(after.comments.size(), before.comments.size() - 1);
                 // c-text is anchored on text-1; deleting the comment must leave that node, and
                 // the others, as they were.
                 EXPECT_EQ(after.nodesById, before.nodesById);
             },
         .inverseKind = typeid(ReplaceDocumentCommand),
         .inverseLabel = "Undo delete comment"},
        refused("update with a blank body", UpdateCommentBodyCommand(CommentID("c-text"), " \n "),
                CommandError::emptyCommentBody(CommentID("c-text")), "Comment 'c-text' must contain text."),
        refused("update a missing comment", UpdateCommentBodyCommand(CommentID("ghost"), ""),
                CommandError::commentNotFound(CommentID("ghost"))),
        refused("a blank reply body names the comment",
                AddCommentReplyCommand(CommentID("c-text"), reply("r3", "\t")),
                CommandError::emptyCommentBody(CommentID("c-text")), "Comment 'c-text' must contain text."),
        refused("a taken reply id", AddCommentReplyCommand(CommentID("c-text"), reply("r1", "Again")),
                CommandError::commentReplyAlreadyExists(CommentID("c-text"), "r1"),
                "Comment 'c-text' already has reply 'r1'."),
        refused("a reply id canonically equal to a taken one",
                AddCommentReplyCommand(CommentID("c-point"), reply(decomposedReplyId, "Again")),
                CommandError::commentReplyAlreadyExists(CommentID("c-point"), decomposedReplyId)),
        refused("the reply body is checked before its id",
                AddCommentReplyCommand(CommentID("c-text"), reply("r1", "")),
                CommandError::emptyCommentBody(CommentID("c-text"))),
        refused("reply to a missing comment", AddCommentReplyCommand(CommentID("ghost"), reply("r1", "Hi")),
                CommandError::commentNotFound(CommentID("ghost"))),
        refused("delete a missing reply", DeleteCommentReplyCommand(CommentID("c-text"), "r9"),
                CommandError::commentReplyNotFound(CommentID("c-text"), "r9"),
                "Comment 'c-text' does not have reply 'r9'."),
        refused("delete a reply of a missing comment", DeleteCommentReplyCommand(CommentID("ghost"), "r1"),
                CommandError::commentNotFound(CommentID("ghost"))),
        refused("delete a missing comment", DeleteCommentCommand(CommentID("ghost")),
                CommandError::commentNotFound(CommentID("ghost"))),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

// Builds inverses straight from a document, also for commands that could never apply to it. An
// inverse that has to read an old value fails as stale when the comment or reply is absent; one
// that holds the whole document, or just an id, needs no such value.
TEST(CommentCommandsTest, InverseTable) {
    const DesignDocument fixture = commandFixture();
    // Uses the label of the command in the row name, so the two reply deletions share the name
    // "Delete comment reply stale"; their difference is a missing comment against a missing reply.
    const auto stale = [&](AnyEditorCommand command, std::string text) {
        return InverseCase{.name = command.label() + " stale",
                           .before = fixture,
                           .command = command,
                           .staleText = std::move(text)};
    };
    // Holds the fixture by reference, so the rows using it must run before this test returns. The
    // replacement is expected to be the full document even though "ghost" names no comment in it.
    const auto restoresFixture = [&fixture](const AnyEditorCommand& inverse) {
        EXPECT_TRUE(sameDocument(held<ReplaceDocumentCommand>(inverse).replacement, fixture));
    };
    const std::vector<InverseCase> rows{
        stale(SetCommentStatusCommand(CommentID("ghost"), CommentStatus::open),
              "Command 'Update comment status' can no longer be applied to the current document."),
        stale(UpdateCommentBodyCommand(CommentID("ghost"), "x"),
              "Command 'Update comment' can no longer be applied to the current document."),
        stale(DeleteCommentReplyCommand(CommentID("ghost"), "r1"),
              "Command 'Delete comment reply' can no longer be applied to the current document."),
        stale(DeleteCommentReplyCommand(CommentID("c-text"), "r9"),
              "Command 'Delete comment reply' can no longer be applied to the current document."),
        {.name = "resolve never fails",
         .before = fixture,
         .command = ResolveCommentCommand(CommentID("ghost")),
         .kind = typeid(ReplaceDocumentCommand),
         .label = "Undo resolve comment",
         .fields = restoresFixture},
        {.name = "delete never fails",
         .before = fixture,
         .command = DeleteCommentCommand(CommentID("ghost")),
         .kind = typeid(ReplaceDocumentCommand),
         .label = "Undo delete comment",
         .fields = restoresFixture},
        {.name = "create deletes by id",
         .before = fixture,
         .command = CreateCommentCommand(newComment(CommentAnchor::point({}))),
         .kind = typeid(DeleteCommentCommand),
         .label = "Delete comment",
         .fields =
             [](const AnyEditorCommand& inverse) {
                 // The comment does not exist in `before` yet, so its id has to come from the
                 // command itself.
                 EXPECT_EQ(held<DeleteCommentCommand>(inverse).commentId, CommentID("c-new"));
             }},
        {.name = "status restores status and time",
         .before = fixture,
         .command = SetCommentStatusCommand(CommentID("c-point"), CommentStatus::open),
         .kind = typeid(SetCommentStatusCommand),
         .label = "Update comment status",
         .fields =
             [](const AnyEditorCommand& inverse) {
                 // Opening c-point drops its time, so the inverse must carry status and time
                 // together. With the status alone, c-point would come back as resolved but
                 // without a time.
                 EXPECT_EQ(held<SetCommentStatusCommand>(inverse).status, CommentStatus::resolved);
                 EXPECT_EQ(held<SetCommentStatusCommand>(inverse).resolvedAt, resolvedTime);
             }},
        {.name = "reply deletion adds back the first such reply",
         .before = fixture,
         .command = DeleteCommentReplyCommand(CommentID("c-twice"), "r1"),
         .kind = typeid(AddCommentReplyCommand),
         .label = "Add comment reply",
         .fields =
             [](const AnyEditorCommand& inverse) {
                 // Both candidates have the id r1, so only the body can tell which of them the
                 // inverse kept.
                 EXPECT_EQ(held<AddCommentReplyCommand>(inverse).reply.body, "A");
             }},
    };
    for (const InverseCase& row : rows) {
        runInverseCase(row);
    }
}

// The reply targets a comment that exists only once the first command has run, so the second
// command must be checked against the result of the first and not against the starting document.
TEST(CommentCommandsTest, CreateThenReplyInOneTransaction) {
    const DesignDocument before = commandFixture();
    CommandBus bus(before);
    bus.dispatch(
        Transaction("Comment", {CreateCommentCommand(newComment(CommentAnchor::node(NodeID("text-1")))),
                                AddCommentReplyCommand(CommentID("c-new"), reply("first", " ok "))}));
    // Refers into the document held by the bus, so it is read only before undo takes the comment
    // away.
    const DesignComment& created = commentIn(bus.document(), "c-new");
    // The reply "x" that newComment brings along plus the one added by the second command.
    ASSERT_EQ(created.replies.size(), 2U);
    EXPECT_EQ(created.replies.back(), reply("first", "ok"));
    // A single undo must take back both commands, since they were dispatched as one transaction.
    bus.undo();
    EXPECT_TRUE(sameDocument(bus.document(), before));
}

} // namespace
} // namespace zentik
