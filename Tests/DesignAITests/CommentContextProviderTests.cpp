/*
 * Pins down the exact text that lists a document's open comments. Each test puts comments into a
 * small document with one page and one frame, then compares the whole string, so spacing, line
 * breaks and order count as much as the words. The cases cover which comments are listed and in
 * what order, how each kind of anchor is described, and how coordinates are written. Anchors may
 * point at nodes the document lacks, and that must show up as wording instead of an error.
 */
#include "DesignAI/CommentContextProvider.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

// The defaults give an open comment saying "Fix it", so a test only spells out what it is about.
// Anchor and body are taken by value and moved into the result.
DesignComment comment(const std::string& id, CommentAnchor anchor, CommentStatus status = CommentStatus::open,
                      std::string body = "Fix it") {
    DesignComment result;
    result.id = CommentID(id);
    result.body = std::move(body);
    result.anchor = std::move(anchor);
    result.status = status;
    return result;
}

// page-1 > hero (frame named Hero).
DesignDocument heroDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page-1"));
    test_support::attach(document, NodeID("page-1"), test_support::makeNode("hero", NodeType::frame, "Hero"));
    return document;
}

// Files the comment under its own id, so storing a second one with the same id replaces the first.
// Inside this function the parameter hides the helper of the same name.
void store(DesignDocument& document, const DesignComment& comment) {
    document.comments.insertOrAssign(comment.id.text(), comment);
}

// A resolved comment must leave the same sentence as no comments at all. Counting stored comments
// instead of open ones would give a heading with nothing under it in the second half.
TEST(CommentContextProvider, NothingOpenSaysNone) {
    DesignDocument document = heroDocument();
    EXPECT_EQ(CommentContextProvider().openCommentContext(document), "Open comments: none.");
    store(document, comment("done", CommentAnchor::node(NodeID("hero")), CommentStatus::resolved));
    EXPECT_EQ(CommentContextProvider().openCommentContext(document), "Open comments: none.");
}

// Only resolved comments are left out: an addressed one is still listed, with its status shown.
// The replies of a resolved comment go with it, so the text "Hidden" must not appear anywhere.
TEST(CommentContextProvider, ListsOpenCommentsByIdWithTheirReplies) {
    DesignDocument document = heroDocument();
    // The body has a line break, which is passed on as it stands; the second line starts at the
    // margin without any indent.
    DesignComment b =
        comment("b", CommentAnchor::point(Point{10, 20.5}), CommentStatus::addressed, "Line one\nline two");
    // One reply has an author and one has none. The first is written as "Ada: On it", while the
    // second goes straight from its id to its text with no empty name in between.
    b.replies = {CommentReply{CanonicalText("reply"), "On it", "Ada", std::nullopt},
                 CommentReply{CanonicalText("reply-2"), "Done", std::nullopt, std::nullopt}};
    DesignComment resolved =
        comment("c0", CommentAnchor::node(NodeID("hero")), CommentStatus::resolved, "Old");
    resolved.replies = {CommentReply{CanonicalText("reply"), "Hidden", std::nullopt, std::nullopt}};
    // Stored as b, c, c0, a but expected as a, b, c, so the list cannot simply follow the order in
    // which comments were added.
    store(document, b);
    store(document, comment("c", CommentAnchor::orphanedNode(NodeID("gone"))));
    store(document, resolved);
    store(document, comment("a", CommentAnchor::node(NodeID("hero"))));

    EXPECT_EQ(CommentContextProvider().openCommentContext(document),
              "Open comments:\n"
              "- a status=open [node hero \"Hero\"]: Fix it\n"
              "- b status=addressed [point x:10 y:20.5]: Line one\n"
              "line two\n"
              "  reply reply: Ada: On it\n"
              "  reply reply-2: Done\n"
              "- c status=open [orphaned node gone]: Fix it");
}

TEST(CommentContextProvider, DescribesEveryAnchor) {
    const Point point{-40, 0.25};
    const Rect rect{0, 0, 100, 50};
    struct Row {
        CommentAnchor anchor;
        std::string text;
    };
    // A plain anchor on ghost is worked out against the document and reads "missing node". An
    // orphaned anchor is not looked up: it says "orphaned node hero" without the name "Hero", even
    // though hero does exist here.
    const std::vector<Row> rows = {
        {CommentAnchor::node(NodeID("hero")), "node hero \"Hero\""},
        {CommentAnchor::node(NodeID("ghost")), "missing node ghost"},
        {CommentAnchor::point(point), "point x:-40 y:0.25"},
        {CommentAnchor::pointOnNode(point, NodeID("hero")), "point x:-40 y:0.25 over node hero \"Hero\""},
        {CommentAnchor::pointOnNode(point, NodeID("ghost")), "point x:-40 y:0.25 over missing node ghost"},
        {CommentAnchor::rect(rect), "rect x:0 y:0 w:100 h:50"},
        {CommentAnchor::rectOnNode(rect, NodeID("hero")), "rect x:0 y:0 w:100 h:50 over node hero \"Hero\""},
        {CommentAnchor::rectOnNode(rect, NodeID("ghost")), "rect x:0 y:0 w:100 h:50 over missing node ghost"},
        {CommentAnchor::orphanedNode(NodeID("hero")), "orphaned node hero"},
        {CommentAnchor::orphanedPoint(point, NodeID("hero")), "point x:-40 y:0.25 over orphaned node hero"},
        {CommentAnchor::orphanedRect(rect, NodeID("ghost")),
         "rect x:0 y:0 w:100 h:50 over orphaned node ghost"},
    };
    for (const Row& row : rows) {
        // A new document for each row keeps the earlier anchors out of the expected text, which
        // has room for exactly one comment.
        DesignDocument document = heroDocument();
        store(document, comment("c-1", row.anchor));
        EXPECT_EQ(CommentContextProvider().openCommentContext(document),
                  "Open comments:\n- c-1 status=open [" + row.text + "]: Fix it");
    }
}

// Whole numbers lose their decimal point and others take their shortest form. Negative zero must
// print as "0" without its sign, 1e300 keeps its exponent although it is whole, and NaN and the
// infinities get words, since they cannot be turned into an integer on the way.
TEST(CommentContextProvider, NumbersAreWholeOrShortest) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Row {
        double value;
        std::string text;
    };
    const std::vector<Row> rows = {
        {10, "10"},        {20.5, "20.5"},        {-0.0, "0"},       {0.25, "0.25"},      {-40, "-40"},
        {1e300, "1e+300"}, {std::nan(""), "nan"}, {infinity, "inf"}, {-infinity, "-inf"},
    };
    for (const Row& row : rows) {
        DesignDocument document = heroDocument();
        // Only x carries the value under test; y, w and h stay small and whole, so a mismatch can
        // only come from the number in question.
        store(document, comment("c-1", CommentAnchor::rect(Rect{row.value, 1, 2, 3})));
        EXPECT_EQ(CommentContextProvider().openCommentContext(document),
                  "Open comments:\n- c-1 status=open [rect x:" + row.text + " y:1 w:2 h:3]: Fix it");
    }
}

} // namespace
} // namespace zentik
