/*
 * Runs comment operations from a JSON patch through the processor and inspects the document that
 * comes back. New comments, status changes and replies are covered, with the split between values
 * the payload gives and values the processor fills in. Most tests use fixedProcessor, whose id and
 * clock are constant, so generated values can be compared exactly. The documents come from small
 * builders that put an existing comment on a known page.
 */
#include "DesignAI/AIPatchProcessor.hpp"
#include "ProcessorTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::errorText;
using test_support::fixedProcessor;
using test_support::pageWithFrames;
using test_support::patchOf;

// The anchor names "page-1", so the comment belongs in a document that has a page with that id.
// Each reply gets the same body and neither author nor time, which leaves the ids as the only
// difference between replies.
DesignComment openComment(const std::string& id, std::vector<std::string> replyIds = {}) {
    DesignComment comment;
    comment.id = CommentID(id);
    comment.body = "Tighten the spacing";
    comment.anchor = CommentAnchor::node(NodeID("page-1"));
    for (const std::string& replyId : replyIds) {
        comment.replies.push_back(
            CommentReply{CanonicalText(replyId), "Earlier", std::nullopt, std::nullopt});
    }
    return comment;
}

// The comment is always "c-1", the id that the status and reply operations below target. The reply
// ids decide which generated reply ids are already taken.
DesignDocument reviewedDocument(std::vector<std::string> replyIds = {}) {
    DesignDocument document = pageWithFrames({"card"});
    document.addComment(openComment("c-1", std::move(replyIds)));
    return document;
}

// Finds the addition by comparing keys, so it works whether the id was generated or given. It
// returns the first key missing from the earlier document, which means callers should add exactly
// one comment. When nothing was added it throws, and the test fails there instead of on a
// confusing field comparison.
DesignComment onlyNewComment(const DesignDocument& after, const DesignDocument& before) {
    for (const auto& [key, comment] : after.comments) {
        if (!before.comments.contains(key)) {
            return comment;
        }
    }
    throw std::logic_error("no comment was added");
}

TEST(PatchCommentOperations, CreateCommentFillsInWhatThePayloadLeavesOut) {
    struct Row {
        DesignDocument document;
        Json operation;
        std::string anchorNode;
    };
    // With two pages the default anchor has a choice to make: without a pageId the comment lands
    // on "intro", the first page, and a pageId of "outro" overrides that. The third row shows the
    // same default on a document with a single page.
    DesignDocument twoPages = pageWithFrames({}, "intro");
    test_support::addRootPage(twoPages, test_support::makePage("outro"));
    const std::vector<Row> rows = {
        {twoPages, {{"op", "createComment"}, {"body", "Logo is too small"}}, "intro"},
        {twoPages, {{"op", "createComment"}, {"body", "Logo is too small"}, {"pageId", "outro"}}, "outro"},
        {pageWithFrames({}), {{"op", "createComment"}, {"body", "Logo is too small"}}, "page-1"},
    };
    for (const Row& row : rows) {
        const DesignDocument after =
            fixedProcessor().preview(patchOf(Json::array({row.operation})), row.document);
        const DesignComment comment = onlyNewComment(after, row.document);
        // The id is "critique-" plus the fixed processor's constant token, and createdAt below is
        // its constant clock. Neither appears in the payload.
        EXPECT_EQ(comment.id, CommentID("critique-0A1B2C3D"));
        EXPECT_EQ(comment.body, "Logo is too small");
        EXPECT_EQ(comment.anchor, CommentAnchor::node(NodeID(row.anchorNode)));
        EXPECT_EQ(comment.status, CommentStatus::open);
        EXPECT_EQ(comment.author, "Zentik Brand Critique");
        EXPECT_EQ(comment.createdAt, "2024-03-05T07:08:09Z");
        EXPECT_EQ(comment.resolvedAt, std::nullopt);
        EXPECT_TRUE(comment.replies.empty());
    }
}

TEST(PatchCommentOperations, CreateCommentKeepsWhatThePayloadGives) {
    // The id is given in its object form with a rawValue member. Only createdAt is left out, so it
    // is the one field still taken from the processor's clock.
    const Json operation = {{"op", "createComment"},
                            {"id", {{"rawValue", "c-logo"}}},
                            {"body", "Logo is too small"},
                            {"author", "Ada"},
                            {"anchor", {{"kind", "point"}, {"point", {{"x", 3}, {"y", 4}}}}}};
    const DesignDocument before = pageWithFrames({});
    const DesignComment comment =
        onlyNewComment(fixedProcessor().preview(patchOf(Json::array({operation})), before), before);
    EXPECT_EQ(comment.id, CommentID("c-logo"));
    EXPECT_EQ(comment.author, "Ada");
    EXPECT_EQ(comment.anchor, CommentAnchor::point(Point{3, 4}));
    EXPECT_EQ(comment.createdAt, "2024-03-05T07:08:09Z");
}

// Uses a default-built processor because the fixed one would hide the random part. MatchesRegex
// must match the whole string, so a ninth digit or a lower-case one fails.
TEST(PatchCommentOperations, RandomCommentIdsAreEightUpperCaseHexDigits) {
    const DesignDocument before = pageWithFrames({});
    const AIPatch patch = patchOf(Json::array({{{"op", "createComment"}, {"body", "Check contrast"}}}));
    const DesignComment comment = onlyNewComment(AIPatchProcessor().preview(patch, before), before);
    EXPECT_THAT(comment.id.rawValue(), ::testing::MatchesRegex("critique-[0-9A-F]{8}"));
}

// The document has no pages, so the default anchor has nothing valid to point at. The error
// already contains the generated id, because the id is chosen before the command rejects the
// anchor. The text joins the operation's index and name to the command's own message.
TEST(PatchCommentOperations, DefaultAnchorOnAMissingPageIsRefusedByTheCommand) {
    const AIPatch patch = patchOf(Json::array({{{"op", "createComment"}, {"body", "Where?"}}}));
    EXPECT_EQ(
        errorText([&] { (void)fixedProcessor().transaction(patch, DesignDocument::empty("0.1")); }),
        "AI patch operation 0 'createComment' failed: Comment 'critique-0A1B2C3D' has an invalid anchor.");
}

TEST(PatchCommentOperations, SetCommentStatusPassesResolvedAtAsGiven) {
    struct Row {
        Json operation;
        CommentStatus status;
        std::optional<std::string> resolvedAt;
    };
    // Resolving without a resolvedAt leaves the field empty; the processor does not put its clock
    // time there, unlike createdAt on a new comment. The last row also shows that commentId is
    // accepted as an object as well as a plain string.
    const std::vector<Row> rows = {
        {{{"op", "setCommentStatus"}, {"commentId", "c-1"}, {"status", "resolved"}},
         CommentStatus::resolved,
         std::nullopt},
        {{{"op", "setCommentStatus"},
          {"commentId", "c-1"},
          {"status", "resolved"},
          {"resolvedAt", "2024-01-01T00:00:00Z"}},
         CommentStatus::resolved,
         "2024-01-01T00:00:00Z"},
        {{{"op", "setCommentStatus"}, {"commentId", {{"rawValue", "c-1"}}}, {"status", "addressed"}},
         CommentStatus::addressed,
         std::nullopt},
    };
    for (const Row& row : rows) {
        const DesignDocument after =
            fixedProcessor().preview(patchOf(Json::array({row.operation})), reviewedDocument());
        const DesignComment* comment = after.comments[CommentID("c-1")];
        // The lookup yields a pointer, and ASSERT leaves the test before a null one is
        // dereferenced.
        ASSERT_NE(comment, nullptr);
        EXPECT_EQ(comment->status, row.status);
        EXPECT_EQ(comment->resolvedAt, row.resolvedAt);
    }
}

TEST(PatchCommentOperations, RepliesTakeTheFirstFreeIdAndNoTime) {
    struct Row {
        std::vector<std::string> existing;
        std::string expected;
    };
    // The first candidate is plain "reply", then numbering starts at 2. With "reply" and "reply-3"
    // taken the answer is "reply-2", so gaps are filled rather than counting on from the highest
    // number or from the number of replies.
    const std::vector<Row> rows = {
        {{}, "reply"},
        {{"reply", "reply-2"}, "reply-3"},
        {{"reply", "reply-3"}, "reply-2"},
    };
    const AIPatch patch =
        patchOf(Json::array({{{"op", "addCommentReply"}, {"commentId", "c-1"}, {"body", "Fixed"}}}));
    for (const Row& row : rows) {
        const DesignDocument after = fixedProcessor().preview(patch, reviewedDocument(row.existing));
        const DesignComment* comment = after.comments[CommentID("c-1")];
        ASSERT_NE(comment, nullptr);
        // The size check proves the reply was added and none replaced, which makes back() below
        // the new one.
        ASSERT_EQ(comment->replies.size(), row.existing.size() + 1);
        const CommentReply& reply = comment->replies.back();
        // Both trailing fields are empty: a reply without author or time stays that way, while a
        // new comment gets defaults for both.
        EXPECT_EQ(reply, (CommentReply{CanonicalText(row.expected), "Fixed", std::nullopt, std::nullopt}));
    }
}

TEST(PatchCommentOperations, GivenReplyIdAuthorAndTimeAreKept) {
    const AIPatch patch = patchOf(Json::array({{{"op", "addCommentReply"},
                                                {"commentId", "c-1"},
                                                {"replyId", "r-7"},
                                                {"body", "Fixed"},
                                                {"author", "Agent"},
                                                {"createdAt", "2024-02-02T10:00:00Z"}}}));
    // The existing "reply" plays no part here, since a given id that is free is used unchanged.
    const DesignDocument after = fixedProcessor().preview(patch, reviewedDocument({"reply"}));
    EXPECT_EQ(after.comments[CommentID("c-1")]->replies.back(),
              (CommentReply{CanonicalText("r-7"), "Fixed", "Agent", "2024-02-02T10:00:00Z"}));
}

} // namespace
} // namespace zentik
