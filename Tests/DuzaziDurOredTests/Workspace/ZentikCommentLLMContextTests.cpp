/*
 * Checks the plain text prompt that describes a comment, comparing the whole string so that line
 * order, optional lines and the missing final newline are all fixed. The text opens with a heading
 * and the document path, then gives comment id, status, anchor and body. Page, clicked place,
 * nearby node and replies add lines only when they are present. The place of the clicked line
 * depends on whether a page is set.
 */
#include "DuzaziDurOred/Workspace/ZentikCommentLLMContext.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

// Sets only the fields shared by the tests and leaves the rest at their defaults, so "Status:
// open" in the expected texts comes from the type's default status. Page, target name and replies
// are absent until a test fills them in.
ZentikCommentLLMContext context(CommentAnchor anchor) {
    ZentikCommentLLMContext result;
    result.commentId = CommentID("c-1");
    result.documentPath = "Decks/Launch.zentik";
    result.anchor = std::move(anchor);
    result.body = "Make the title bigger";
    return result;
}

// A node anchor has no coordinates, so there is no "User clicked" line.
TEST(ZentikCommentLLMContext, NodeAnchorGivesSixLines) {
    EXPECT_EQ(context(CommentAnchor::node(NodeID("hero"))).promptText(), "Zentik comment context\n"
                                                                         "Document: Decks/Launch.zentik\n"
                                                                         "Comment: c-1\n"
                                                                         "Status: open\n"
                                                                         "Anchor: node hero\n"
                                                                         "Body: Make the title bigger");
}

// The clicked line stays sixth while its neighbours move. With a page, five lines precede it and
// the anchor follows. Without one, only heading, document, comment and status come before the
// anchor, so the anchor is fifth and the clicked line comes after it.
TEST(ZentikCommentLLMContext, ClickedPlaceIsTheSixthLine) {
    ZentikCommentLLMContext withPage = context(CommentAnchor::pointOnNode(Point{10, 20.5}, NodeID("hero")));
    withPage.pageId = NodeID("page-1");
    EXPECT_EQ(withPage.promptText(), "Zentik comment context\n"
                                     "Document: Decks/Launch.zentik\n"
                                     "Page: page-1\n"
                                     "Comment: c-1\n"
                                     "Status: open\n"
                                     "User clicked: x:10 y:20.5\n"
                                     "Anchor: point x:10 y:20.5 over node hero\n"
                                     "Body: Make the title bigger");

    // Copying the first context and clearing only the page ties the changed order to the page
    // alone.
    ZentikCommentLLMContext withoutPage = withPage;
    withoutPage.pageId = std::nullopt;
    EXPECT_EQ(withoutPage.promptText(), "Zentik comment context\n"
                                        "Document: Decks/Launch.zentik\n"
                                        "Comment: c-1\n"
                                        "Status: open\n"
                                        "Anchor: point x:10 y:20.5 over node hero\n"
                                        "User clicked: x:10 y:20.5\n"
                                        "Body: Make the title bigger");
}

TEST(ZentikCommentLLMContext, TargetNameAndRepliesFollowTheBody) {
    ZentikCommentLLMContext full = context(CommentAnchor::rect(Rect{0, 0, 100, 50}));
    full.status = CommentStatus::resolved;
    full.targetNodeName = "Hero";
    // The first reply has an author and gives "- Ada: On it"; the second has none, so its text
    // follows the dash directly. A line break inside a reply is kept without indentation. Reply
    // ids and the time string do not appear in the prompt.
    full.replies = {
        CommentReply{CanonicalText("reply"), "On it", "Ada", std::nullopt},
        CommentReply{CanonicalText("reply-2"), "Done\nfor now", std::nullopt, "2024-01-01T00:00:00Z"}};
    EXPECT_EQ(full.promptText(), "Zentik comment context\n"
                                 "Document: Decks/Launch.zentik\n"
                                 "Comment: c-1\n"
                                 "Status: resolved\n"
                                 "Anchor: rect x:0 y:0 w:100 h:50\n"
                                 "User clicked: x:0 y:0 w:100 h:50\n"
                                 "Body: Make the title bigger\n"
                                 "Near node: Hero\n"
                                 "Replies:\n"
                                 "- Ada: On it\n"
                                 "- Done\n"
                                 "for now");
}

TEST(ZentikCommentLLMContext, DescribesEveryAnchor) {
    const Point point{-40, 0.25};
    // Extreme values fix the number format: 1e300 prints as 1e+300, negative zero loses its sign,
    // and infinity prints as inf.
    const Rect rect{1e300, -0.0, 2.5, std::numeric_limits<double>::infinity()};
    struct Row {
        CommentAnchor anchor;
        std::string anchorText;
        std::string clicked; // empty: no clicked line
    };
    // Orphaned anchors keep their coordinates and so still get a clicked line; only the two
    // anchors that name a node alone have none. The wording changes from "over node" to "over
    // orphaned node". A NaN coordinate is printed as nan and does not suppress the line.
    const std::vector<Row> rows = {
        {CommentAnchor::node(NodeID("hero")), "node hero", ""},
        {CommentAnchor::point(point), "point x:-40 y:0.25", "x:-40 y:0.25"},
        {CommentAnchor::pointOnNode(point, NodeID("hero")), "point x:-40 y:0.25 over node hero",
         "x:-40 y:0.25"},
        {CommentAnchor::rect(rect), "rect x:1e+300 y:0 w:2.5 h:inf", "x:1e+300 y:0 w:2.5 h:inf"},
        {CommentAnchor::rectOnNode(rect, NodeID("hero")), "rect x:1e+300 y:0 w:2.5 h:inf over node hero",
         "x:1e+300 y:0 w:2.5 h:inf"},
        {CommentAnchor::orphanedNode(NodeID("gone")), "orphaned node gone", ""},
        {CommentAnchor::orphanedPoint(Point{std::nan(""), 3}, NodeID("gone")),
         "point x:nan y:3 over orphaned node gone", "x:nan y:3"},
        {CommentAnchor::orphanedRect(rect, NodeID("gone")),
         "rect x:1e+300 y:0 w:2.5 h:inf over orphaned node gone", "x:1e+300 y:0 w:2.5 h:inf"},
    };
    for (const Row& row : rows) {
        // The newline belongs to the optional line, so leaving the line out leaves no blank line
        // before the body.
        const std::string clickedLine = row.clicked.empty() ? "" : "User clicked: " + row.clicked + "\n";
        EXPECT_EQ(context(row.anchor).promptText(), "Zentik comment context\n"
                                                    "Document: Decks/Launch.zentik\n"
                                                    "Comment: c-1\n"
                                                    "Status: open\n"
                                                    "Anchor: " +
                                                        row.anchorText + "\n" + clickedLine +
                                                        "Body: Make the title bigger");
    }
}

} // namespace
} // namespace zentik
