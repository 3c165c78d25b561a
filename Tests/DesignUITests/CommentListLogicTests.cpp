/*
 * Checks the text rules of the comment list: the label that says where a comment is anchored, and
 * when its Save and Reply actions are open. The functions take plain values and return a string or
 * a bool, so tables of examples cover them without a window.
 */
#include "DesignUI/Panels/CommentAnchorLabel.hpp"
#include "DesignUI/Panels/CommentRowRules.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace zentik {
namespace {

TEST(CommentListLogicTests, AnchorLabelsNameTheKindTheOriginAndTheNode) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Coordinates are cut towards zero, not rounded: 12.9 becomes 12, -3.7 becomes -3, and -0.5
    // becomes 0 without a minus sign. A rect is named by its origin alone, and its size is left
    // out.
    const struct {
        CommentAnchor anchor;
        std::string expected;
    } cases[] = {
        {CommentAnchor::node(NodeID("title")), "Node title"},
        {CommentAnchor::point(Point{12.9, -3.7}), "Point 12, -3"},
        {CommentAnchor::pointOnNode(Point{-0.5, 40}, NodeID("photo")), "Point 0, 40 near photo"},
        {CommentAnchor::rect(Rect{7.99, 8, 200, 100}), "Rect 7, 8"},
        {CommentAnchor::rectOnNode(Rect{1, -2.5, 20, 10}, NodeID("badge")), "Rect 1, -2 near badge"},
        {CommentAnchor::orphanedNode(NodeID("gone")), "Missing gone"},
        {CommentAnchor::orphanedPoint(Point{7, 8}, NodeID("gone")), "Point 7, 8 near missing gone"},
        {CommentAnchor::orphanedRect(Rect{2, 3, 4, 5}, NodeID("gone")), "Rect 2, 3 near missing gone"},
        // Values no 64-bit integer holds still make a label.
        {CommentAnchor::point(Point{nan, 1e300}), "Point nan, 1e+300"},
        {CommentAnchor::rectOnNode(Rect{-std::numeric_limits<double>::infinity(), nan, 1, 1}, NodeID("n")),
         "Rect -inf, nan near n"},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(commentAnchorLabel(example.anchor), example.expected) << example.expected;
    }
}

// A blank draft cannot be saved whatever is stored, so saving cannot empty a comment. Against "abc
// " the draft "abc" counts as a change, because only the draft is trimmed.
TEST(CommentListLogicTests, SaveNeedsTextThatDiffersFromTheStoredBody) {
    const struct {
        std::string draft;
        std::string stored;
        bool canSave;
    } cases[] = {
        {"   ", "old", false},
        {" \n\t", "", false},
        {"old", "old", false},
        {"  new  ", "old", true},
        // The draft is compared trimmed, the stored body as stored.
        {"  old  ", "old", false},
        {"abc", "abc ", true},
        {"two\nlines", "two", true},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(comment_row::canSave(example.draft, example.stored), example.canSave)
            << "'" << example.draft << "' over '" << example.stored << "'";
    }
}

TEST(CommentListLogicTests, ReplyNeedsTextBeyondWhiteSpace) {
    EXPECT_FALSE(comment_row::canReply(""));
    // The no-break space and the line separator count as white space too, so a check for ASCII
    // blanks alone would fail here.
    EXPECT_FALSE(comment_row::canReply(" \n\u00A0\u2028 "));
    EXPECT_TRUE(comment_row::canReply("  ok "));
}

} // namespace
} // namespace zentik
