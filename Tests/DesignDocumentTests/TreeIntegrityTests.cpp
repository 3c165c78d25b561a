/*
 * Tests the integrity check of design documents: which error a broken document gives, and that the
 * first one in a fixed order wins. Expected answers come from tables of broken documents, from a
 * full walk on a copy whose proof was cleared, and from ReferenceCheck, a plain recursive version
 * of the rules that is also run on generated documents. A passing check leaves a proof in the
 * document, and a later check can then confine itself to what changed. Builders therefore prove a
 * sound tree first, then break it with edit or store, and only then is it checked again. The last
 * tests put whole subtrees in through addSubtrees and hold its result against the same two
 * checkers.
 */
#include "DesignDocument/DesignDocument.hpp"
#include "DesignDocumentTests/CommentTesting.hpp"
#include "DesignDocumentTests/DocumentErrorTesting.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Platform/Text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::makeNode;
using test_support::makePage;
using Error = DesignDocumentError;

// Both reasons are part of the error's payload, which equality compares. They also feed
// ReferenceCheck, so they must match the wording of the real check letter for letter.
const std::string onlyChildReason = "Only child nodes can define constraints.";
const std::string floatingReason =
    "Constraints apply only inside freeform containers or to absolute/overlay children.";

// ---------------------------------------------------------------------------------------------------------------
// Error texts

struct ErrorTextRow {
    Error error;
    // Stated apart from the error, so that a factory function setting the wrong case is caught
    // even when its text is right.
    Error::Case expectedCase;
    std::string text;
};

TEST(DesignDocumentError, EveryCaseHasItsText) {
    // The payloads go in as node then expected parent, parent then child, node then asset, comment
    // then node. childParentMismatch has two rows because an absent expected parent is printed as
    // 'nil'.
    const std::vector<ErrorTextRow> rows = {
        {Error::duplicateNodeID("a"), Error::Case::duplicateNodeID, "Duplicate node id 'a'."},
        {Error::nodeNotFound("a"), Error::Case::nodeNotFound, "Node 'a' does not exist."},
        {Error::parentNotFound("a"), Error::Case::parentNotFound, "Parent node 'a' does not exist."},
        {Error::childNotFound("a"), Error::Case::childNotFound, "Child node 'a' does not exist."},
        {Error::invalidParentForPage("a"), Error::Case::invalidParentForPage,
         "Page node 'a' cannot be inserted under a parent."},
        {Error::pageCannotHaveParent("a"), Error::Case::pageCannotHaveParent,
         "Page node 'a' must not have a parent."},
        {Error::rootMustBePage("a"), Error::Case::rootMustBePage, "Root node 'a' must be a Page."},
        {Error::childParentMismatch("a", NodeID("b")), Error::Case::childParentMismatch,
         "Node 'a' has an unexpected parent. Expected 'b'."},
        {Error::childParentMismatch("a", std::nullopt), Error::Case::childParentMismatch,
         "Node 'a' has an unexpected parent. Expected 'nil'."},
        {Error::parentMissingChild("p", "c"), Error::Case::parentMissingChild,
         "Parent 'p' does not list child 'c'."},
        {Error::textCannotHaveChildren("a"), Error::Case::textCannotHaveChildren,
         "Text node 'a' cannot have children."},
        {Error::cycleDetected("a"), Error::Case::cycleDetected, "Cycle detected at node 'a'."},
        {Error::unreachableNode("a"), Error::Case::unreachableNode,
         "Node 'a' is not reachable from any page."},
        {Error::imageMissingAsset("a"), Error::Case::imageMissingAsset,
         "Image node 'a' must reference an image asset."},
        {Error::imageAssetNotFound("a", "logo"), Error::Case::imageAssetNotFound,
         "Image node 'a' references missing asset 'logo'."},
        {Error::duplicateCommentID("c"), Error::Case::duplicateCommentID, "Duplicate comment id 'c'."},
        {Error::commentNotFound("c"), Error::Case::commentNotFound, "Comment 'c' does not exist."},
        {Error::emptyCommentBody("c"), Error::Case::emptyCommentBody, "Comment 'c' must contain text."},
        {Error::commentAnchorNodeNotFound("c", "n"), Error::Case::commentAnchorNodeNotFound,
         "Comment 'c' is anchored to missing node 'n'."},
        {Error::invalidConstraints("a", onlyChildReason), Error::Case::invalidConstraints,
         "Node 'a' has invalid constraints. Only child nodes can define constraints."},
        // Ids go in raw: no escaping, no trimming.
        {Error::nodeNotFound(" it's\n"), Error::Case::nodeNotFound, "Node ' it's\n' does not exist."},
    };
    for (const ErrorTextRow& row : rows) {
        EXPECT_EQ(row.error.errorCase(), row.expectedCase) << row.text;
        EXPECT_EQ(std::string(row.error.what()), row.text);
    }
}

TEST(DesignDocumentError, EqualityComparesCaseAndEveryPayload) {
    EXPECT_EQ(Error::nodeNotFound("a"), Error::nodeNotFound("a"));
    // Each unequal pair from here on differs in one thing only: the id, the case, the expected
    // parent, the child, the asset, the comment id or the reason. An equality that skipped one of
    // them would fail on exactly that pair.
    EXPECT_NE(Error::nodeNotFound("a"), Error::nodeNotFound("b"));
    EXPECT_NE(Error::nodeNotFound("a"), Error::childNotFound("a"));
    EXPECT_NE(Error::childParentMismatch("a", std::nullopt), Error::childParentMismatch("a", NodeID("a")));
    EXPECT_NE(Error::parentMissingChild("p", "a"), Error::parentMissingChild("p", "b"));
    EXPECT_NE(Error::imageAssetNotFound("a", "x"), Error::imageAssetNotFound("a", "y"));
    EXPECT_NE(Error::commentAnchorNodeNotFound("c", "a"), Error::commentAnchorNodeNotFound("d", "a"));
    EXPECT_NE(Error::invalidConstraints("a", onlyChildReason),
              Error::invalidConstraints("a", floatingReason));
}

// ---------------------------------------------------------------------------------------------------------------
// Malformed documents

// Stores a node under `key` as given, linking nothing.
void store(DesignDocument& document, const std::string& key, DesignNode node) {
    // The key need not equal node.id, which the rows with stray copies rely on, and a node already
    // stored under the key is replaced.
    document.nodesById.insertOrAssign(NodeID(key), std::move(node));
}

// Changes one stored node and leaves its neighbours alone, so links can be broken on one side. If
// the update reports false the test fails with the id, so a mistyped id cannot quietly leave a
// document sound. The fatal assertion returns from this helper only; the calling builder carries
// on.
void edit(DesignDocument& document, const std::string& id, const std::function<void(DesignNode&)>& change) {
    ASSERT_TRUE(document.nodesById.update(NodeID(id), change)) << id;
}

// Sets the child's side of the link alone. The parent's list stays as it is, and the caller adds
// the entry where the link is meant to be whole.
DesignNode withParent(DesignNode node, const std::optional<std::string>& parent) {
    node.parentId = parent ? std::optional<NodeID>(NodeID(*parent)) : std::nullopt;
    return node;
}

DesignNode rowContainer(const std::string& id) {
    DesignNode row = makeNode(id, NodeType::row);
    // The constraint rule looks at the parent's layout direction and not at its type, so the type
    // alone would not make this a row for that rule.
    row.authored.layout.direction = LayoutDirection::row;
    return row;
}

// In flow, constraints other than the default are accepted only below a freeform parent; absolute
// or overlay lifts that limit.
DesignNode constrained(DesignNode node, LayoutConstraints constraints,
                       PositioningMode positioning = PositioningMode::inFlow) {
    node.authored.layout.constraints = constraints;
    node.authored.layout.positioning = positioning;
    return node;
}

// Without an asset the node breaks the image rule by itself. With one, the id must also be in the
// document's asset table.
DesignNode image(const std::string& id, std::optional<std::string> asset) {
    DesignNode node = makeNode(id, NodeType::image);
    if (asset) {
        node.authored.imageAssetId = AssetID(*asset);
    }
    return node;
}

// A page "p" holding a freeform frame "f", checked once, so that the edits of a row are checked against what
// that check proved.
DesignDocument pageWithFrame() {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("p"));
    attach(document, NodeID("p"), makeNode("f", NodeType::frame));
    // Throws if the tree is unsound, so a faulty fixture shows up here and not as a puzzling row.
    // Edits made by the rows come after this point and are what the next check has to find.
    document.validateTreeIntegrity();
    return document;
}

// The error of a check that walks the whole document, whatever an earlier check proved.
std::optional<Error> fullWalkError(const DesignDocument& document) {
    // The copy keeps the caller's proof intact, so the caller can still run the incremental check
    // on its own document afterwards.
    DesignDocument copy = document;
    copy.integrityProof.clear();
    return integrityError(copy);
}

// Right instead of left is enough to leave the default of left, top and no reference size, which
// is exempt from the constraint rule.
const LayoutConstraints rightTop{HorizontalConstraint::right, VerticalConstraint::top, std::nullopt};

// A way to build one document and the first error its check must report.
struct MalformedRow {
    std::string name;
    // Called afresh by each test, so a proof gained or lost in one test does not reach another.
    std::function<DesignDocument()> build;
    std::optional<Error> expected; // none: the document passes
    // Compared only when the check reports an error.
    std::string text;
};

// Several rows hold more than one problem on purpose. They fix the order of reporting: pages in
// list order, each walked depth first, then the table of nodes, then the comments.
std::vector<MalformedRow> malformedRows() {
    return {
        {"empty document", [] { return DesignDocument::empty("0.1"); }, std::nullopt, ""},
        {"page id missing from the table",
         [] {
             DesignDocument d = pageWithFrame();
             d.pages.insert(d.pages.begin(), NodeID("ghost"));
             return d;
         },
         Error::nodeNotFound("ghost"), "Node 'ghost' does not exist."},
        {"frame listed as page",
         [] {
             DesignDocument d = pageWithFrame();
             d.pages.push_back(NodeID("f"));
             return d;
         },
         Error::rootMustBePage("f"), "Root node 'f' must be a Page."},
        {"page with a parent",
         [] {
             DesignDocument d = pageWithFrame();
             edit(d, "p", [](DesignNode& page) { page.parentId = NodeID("f"); });
             return d;
         },
         Error::pageCannotHaveParent("p"), "Page node 'p' must not have a parent."},
        {"node listed by two parents",
         [] {
             // The walk reaches c through f first, because p lists f before g. At that point c
             // names g as its parent while f is expected.
             DesignDocument d = pageWithFrame();
             attach(d, NodeID("p"), makeNode("g", NodeType::frame));
             attach(d, NodeID("g"), makeNode("c", NodeType::rect));
             edit(d, "f", [](DesignNode& frame) { frame.children.push_back(NodeID("c")); });
             return d;
         },
         Error::childParentMismatch("c", NodeID("f")), "Node 'c' has an unexpected parent. Expected 'f'."},
        {"node listing itself",
         [] {
             // The loop shows up as a wrong parent and not as a cycle: a still names p, and a
             // child's parent link is tested before the walk goes down into it.
             DesignDocument d = pageWithFrame();
             attach(d, NodeID("p"), makeNode("a", NodeType::frame));
             edit(d, "a", [](DesignNode& node) { node.children.push_back(NodeID("a")); });
             return d;
         },
         Error::childParentMismatch("a", NodeID("a")), "Node 'a' has an unexpected parent. Expected 'a'."},
        {"listed child missing from the table",
         [] {
             DesignDocument d = pageWithFrame();
             edit(d, "f", [](DesignNode& frame) { frame.children.push_back(NodeID("ghost")); });
             return d;
         },
         Error::childNotFound("ghost"), "Child node 'ghost' does not exist."},
        {"text with a child, before the child's own problem",
         [] {
             // Both t and img break a rule. The parent's own rules are tested before its children
             // are visited, so t is reported.
             DesignDocument d = pageWithFrame();
             attach(d, NodeID("f"), makeNode("t", NodeType::text));
             attach(d, NodeID("t"), image("img", std::nullopt));
             return d;
         },
         Error::textCannotHaveChildren("t"), "Text node 't' cannot have children."},
        {"image without asset",
         [] {
             DesignDocument d = pageWithFrame();
             attach(d, NodeID("f"), image("img", std::nullopt));
             return d;
         },
         Error::imageMissingAsset("img"), "Image node 'img' must reference an image asset."},
        {"image with unknown asset",
         [] {
             DesignDocument d = pageWithFrame();
             attach(d, NodeID("f"), image("img", "logo"));
             return d;
         },
         Error::imageAssetNotFound("img", "logo"), "Image node 'img' references missing asset 'logo'."},
        {"image with known asset",
         [] {
             DesignDocument d = pageWithFrame();
             d.assets.insert(ImageAsset{AssetID("logo"), CanonicalText("Logo"),
                                        AssetSource::localPath(CanonicalText("Assets/logo.png"))});
             attach(d, NodeID("f"), image("img", "logo"));
             return d;
         },
         std::nullopt, ""},
        {"in-flow row child pinned right",
         [] {
             DesignDocument d = pageWithFrame();
             attach(d, NodeID("f"), rowContainer("r"));
             attach(d, NodeID("r"), constrained(makeNode("c", NodeType::rect), rightTop));
             return d;
         },
         Error::invalidConstraints("c", floatingReason),
         "Node 'c' has invalid constraints. Constraints apply only inside freeform containers or to "
         "absolute/overlay children."},
        {"absolute row child pinned right",
         [] {
             DesignDocument d = pageWithFrame();
             attach(d, NodeID("f"), rowContainer("r"));
             attach(d, NodeID("r"),
                    constrained(makeNode("c", NodeType::rect), rightTop, PositioningMode::absolute));
             return d;
         },
         std::nullopt, ""},
        {"overlay row child pinned right",
         [] {
             DesignDocument d = pageWithFrame();
             attach(d, NodeID("f"), rowContainer("r"));
             attach(d, NodeID("r"),
                    constrained(makeNode("c", NodeType::rect), rightTop, PositioningMode::overlay));
             return d;
         },
         std::nullopt, ""},
        {"in-flow freeform child pinned right",
         [] {
             DesignDocument d = pageWithFrame();
             attach(d, NodeID("f"), constrained(makeNode("c", NodeType::rect), rightTop));
             return d;
         },
         std::nullopt, ""},
        {"page with constraints",
         [] {
             DesignDocument d = pageWithFrame();
             // The left side is untouched; a vertical setting alone leaves the default. A page has
             // no parent, which selects the reason about child nodes.
             edit(d, "p", [](DesignNode& page) {
                 page.authored.layout.constraints.vertical = VerticalConstraint::bottom;
             });
             return d;
         },
         Error::invalidConstraints("p", onlyChildReason),
         "Node 'p' has invalid constraints. Only child nodes can define constraints."},
        {"left/top with a reference size is checked",
         [] {
             DesignDocument d = pageWithFrame();
             attach(d, NodeID("f"), rowContainer("r"));
             // The sides are the default ones, but the reference size of 100 by 50 removes the
             // exemption, and c is in flow below a row.
             const LayoutConstraints withSize{HorizontalConstraint::left, VerticalConstraint::top,
                                              Size{100, 50}};
             attach(d, NodeID("r"), constrained(makeNode("c", NodeType::rect), withSize));
             return d;
         },
         Error::invalidConstraints("c", floatingReason),
         "Node 'c' has invalid constraints. Constraints apply only inside freeform containers or to "
         "absolute/overlay children."},
        {"node its parent does not list",
         [] {
             DesignDocument d = pageWithFrame();
             // x names f, but the walk follows child lists only and so never arrives at x.
             store(d, "x", withParent(makeNode("x", NodeType::rect), "f"));
             return d;
         },
         Error::unreachableNode("x"), "Node 'x' is not reachable from any page."},
        {"parentless node outside the pages",
         [] {
             DesignDocument d = pageWithFrame();
             store(d, "x", makeNode("x", NodeType::rect));
             return d;
         },
         Error::unreachableNode("x"), "Node 'x' is not reachable from any page."},
        {"new nodes listing each other beside a new child",
         [] {
             DesignDocument d = pageWithFrame();
             attach(d, NodeID("f"), makeNode("n", NodeType::rect));
             // The two nodes link each other correctly, so no local test objects, but no page
             // leads to them. Both are unreachable; that b is named and not a follows the table's
             // own iteration order, which here is neither insertion nor alphabetical order.
             DesignNode a = withParent(makeNode("a", NodeType::frame), "b");
             a.children.push_back(NodeID("b"));
             DesignNode b = withParent(makeNode("b", NodeType::frame), "a");
             b.children.push_back(NodeID("a"));
             store(d, "a", std::move(a));
             store(d, "b", std::move(b));
             return d;
         },
         Error::unreachableNode("b"), "Node 'b' is not reachable from any page."},
        {"frame hung below its own child",
         [] {
             DesignDocument d = pageWithFrame();
             attach(d, NodeID("f"), makeNode("g", NodeType::frame));
             // Proves g as well, so the edits below rearrange nodes that were all sound a moment
             // ago.
             d.validateTreeIntegrity();
             // After the three edits f and g are each the other's parent and child. Every link
             // between them matches, so only the question whether a page still reaches them
             // reveals the fault.
             edit(d, "p", [](DesignNode& page) { page.children.clear(); });
             edit(d, "f", [](DesignNode& frame) { frame.parentId = NodeID("g"); });
             edit(d, "g", [](DesignNode& frame) { frame.children.push_back(NodeID("f")); });
             return d;
         },
         Error::unreachableNode("f"), "Node 'f' is not reachable from any page."},
        {"key differs from id",
         [] {
             DesignDocument d = pageWithFrame();
             // The page lists the key "a", and the walk finds the node there with the right
             // parent, so it records "a" as visited. The table pass then asks for the node's own
             // id "b", which was never recorded.
             store(d, "a", withParent(makeNode("b", NodeType::rect), "p"));
             edit(d, "p", [](DesignNode& page) { page.children.push_back(NodeID("a")); });
             return d;
         },
         Error::unreachableNode("b"), "Node 'b' is not reachable from any page."},
        {"stray copy naming a missing parent",
         [] {
             DesignDocument d = pageWithFrame();
             // The copy has the id "f", which the walk did visit, so it passes the reachability
             // test and fails on the next one, the look-up of its parent.
             store(d, "z", withParent(makeNode("f", NodeType::frame), "missing"));
             return d;
         },
         Error::parentNotFound("missing"), "Parent node 'missing' does not exist."},
        {"stray copy naming a parent that does not list it",
         [] {
             DesignDocument d = pageWithFrame();
             attach(d, NodeID("p"), makeNode("g", NodeType::frame));
             // The real g hangs below p. The copy claims f, which exists but has no g in its list.
             store(d, "z", withParent(makeNode("g", NodeType::frame), "f"));
             return d;
         },
         Error::parentMissingChild("f", "g"), "Parent 'f' does not list child 'g'."},
        {"stray parentless copy of a non-page",
         [] {
             DesignDocument d = pageWithFrame();
             // The id "f" was visited, but a node without a parent must be in the page list, and f
             // is not.
             store(d, "z", makeNode("f", NodeType::frame));
             return d;
         },
         Error::rootMustBePage("f"), "Root node 'f' must be a Page."},
        {"stray copies with consistent links",
         [] {
             DesignDocument d = pageWithFrame();
             // The table pass goes by the id inside the node: p is a page in the list, and p lists
             // f, so both copies pass even though their keys match nothing.
             store(d, "y", makePage("p"));
             store(d, "z", withParent(makeNode("f", NodeType::frame), "p"));
             return d;
         },
         std::nullopt, ""},
        {"repeated page and repeated child",
         [] {
             DesignDocument d = pageWithFrame();
             // Listing the same page or the same child twice is allowed as long as the parent
             // links agree.
             d.pages.push_back(NodeID("p"));
             edit(d, "p", [](DesignNode& page) { page.children.push_back(NodeID("f")); });
             return d;
         },
         std::nullopt, ""},
        {"blank comment body",
         [] {
             DesignDocument d = pageWithFrame();
             storeComment(d, makeComment("c1", "  \n\t", CommentAnchor::node(NodeID("f"))));
             return d;
         },
         Error::emptyCommentBody("c1"), "Comment 'c1' must contain text."},
        {"comment body of Unicode spaces and line breaks",
         [] {
             DesignDocument d = pageWithFrame();
             // NEXT LINE, LINE SEPARATOR, IDEOGRAPHIC SPACE
             storeComment(
                 d, makeComment("c1", "\xC2\x85\xE2\x80\xA8\xE3\x80\x80", CommentAnchor::point(Point{})));
             return d;
         },
         Error::emptyCommentBody("c1"), "Comment 'c1' must contain text."},
        {"point on a missing node",
         [] {
             DesignDocument d = pageWithFrame();
             storeComment(d,
                          makeComment("c1", "x", CommentAnchor::pointOnNode(Point{1, 2}, NodeID("ghost"))));
             return d;
         },
         Error::commentAnchorNodeNotFound("c1", "ghost"),
         "Comment 'c1' is anchored to missing node 'ghost'."},
        {"rect on a missing node",
         [] {
             DesignDocument d = pageWithFrame();
             storeComment(d, makeComment("c1", "x", CommentAnchor::rectOnNode(Rect{}, NodeID("ghost"))));
             return d;
         },
         Error::commentAnchorNodeNotFound("c1", "ghost"),
         "Comment 'c1' is anchored to missing node 'ghost'."},
        {"orphaned and canvas anchors are not checked",
         [] {
             DesignDocument d = pageWithFrame();
             // The orphaned anchors still carry the id of a missing node and must pass; c5 shows
             // that a live anchor on an existing node passes too.
             storeComment(d,
                          makeComment("c1", "x", CommentAnchor::orphanedPoint(Point{1, 2}, NodeID("ghost"))));
             storeComment(d, makeComment("c2", "x", CommentAnchor::orphanedNode(NodeID("ghost"))));
             storeComment(d, makeComment("c3", "x", CommentAnchor::orphanedRect(Rect{}, NodeID("ghost"))));
             storeComment(d, makeComment("c4", "x", CommentAnchor::point(Point{1, 2})));
             storeComment(d, makeComment("c5", "x", CommentAnchor::node(NodeID("f"))));
             return d;
         },
         std::nullopt, ""},
        {"unreachable node before a blank comment",
         [] {
             DesignDocument d = pageWithFrame();
             // The blank comment is a fault as well, but comments are looked at last, after the
             // whole tree and table.
             storeComment(d, makeComment("a", " ", CommentAnchor::point(Point{})));
             store(d, "x", makeNode("x", NodeType::rect));
             return d;
         },
         Error::unreachableNode("x"), "Node 'x' is not reachable from any page."},
        {"problems on two pages",
         [] {
             DesignDocument d = DesignDocument::empty("0.1");
             // p2 is added before p1, so its problem comes first. Going through pages or nodes by
             // name would report img-1 instead.
             addRootPage(d, makePage("p2"));
             addRootPage(d, makePage("p1"));
             attach(d, NodeID("p1"), image("img-1", std::nullopt));
             attach(d, NodeID("p2"), image("img-2", "logo"));
             return d;
         },
         Error::imageAssetNotFound("img-2", "logo"), "Image node 'img-2' references missing asset 'logo'."},
        {"earlier child's subtree before a later child",
         [] {
             DesignDocument d = pageWithFrame();
             // Broken first but listed second: g is put in front of it below. A walk that tested
             // all siblings before going deeper would report the missing asset of "late" instead
             // of the text under g. The text also lists a missing child, and its own rule comes
             // before that.
             attach(d, NodeID("f"), image("late", std::nullopt));
             edit(d, "f",
                  [](DesignNode& frame) { frame.children.insert(frame.children.begin(), NodeID("g")); });
             store(d, "g", withParent(makeNode("g", NodeType::frame), "f"));
             attach(d, NodeID("g"), makeNode("t", NodeType::text));
             edit(d, "t", [](DesignNode& text) { text.children.push_back(NodeID("ghost")); });
             return d;
         },
         Error::textCannotHaveChildren("t"), "Text node 't' cannot have children."},
    };
}

TEST(ValidateTreeIntegrity, ReportsTheFirstProblemOfMalformedDocuments) {
    for (const MalformedRow& row : malformedRows()) {
        SCOPED_TRACE(row.name);
        const std::optional<Error> error = integrityError(row.build());
        EXPECT_EQ(error, row.expected);
        if (error) {
            EXPECT_EQ(std::string(error->what()), row.text);
        }
    }
}

// The rows start from a proven document; the check after their edits looks only at what changed, and must
// report exactly what a walk of the whole document reports.
TEST(ValidateTreeIntegrity, ProvenDocumentsReportTheFirstProblemOfAFullWalk) {
    for (const MalformedRow& row : malformedRows()) {
        SCOPED_TRACE(row.name);
        const DesignDocument document = row.build();
        // Taken before the incremental check and on a copy, so the document still carries the
        // state its builder left when it is checked itself.
        const std::optional<Error> expected = fullWalkError(document);
        EXPECT_EQ(integrityError(document), expected);
        if (!expected) {
            // Nodes stored under another key than their id are left to the full walk.
            EXPECT_EQ(document.integrityProof.holds(), row.name != "stray copies with consistent links");
        }
    }
}

TEST(ValidateTreeIntegrity, ProofFollowsSoundEditsAndIsDroppedByABrokenOne) {
    DesignDocument document = pageWithFrame();
    // Fatal, because without a proof at the start the steps below would not exercise the
    // incremental check.
    ASSERT_TRUE(document.integrityProof.holds());
    attach(document, NodeID("f"), makeNode("a", NodeType::rect));
    EXPECT_EQ(integrityError(document), std::nullopt);
    EXPECT_TRUE(document.integrityProof.holds());
    // f still lists a, so only one side of the link has moved. The error names f, the parent whose
    // list led to the node.
    edit(document, "a", [](DesignNode& node) { node.parentId = NodeID("p"); });
    EXPECT_EQ(integrityError(document), Error::childParentMismatch("a", NodeID("f")));
    EXPECT_FALSE(document.integrityProof.holds());
    // Equality and the stored form ignore the proof.
    DesignDocument unproven = document;
    unproven.integrityProof.clear();
    EXPECT_EQ(unproven, document);
}

// A proven chain of 100,000 nodes broken near its end: the check after the edit walks up from the moved node
// through the whole chain without recursion, and reports what the full walk reports.
TEST(ValidateTreeIntegrity, ProvenDeepChainBrokenByALoop) {
    constexpr int depth = 100'000;
    // Built in a lambda called on the spot, so the chain can be constant and each edit below
    // starts from the same proven document.
    const DesignDocument chain = [] {
        DesignDocument document = test_support::deep(depth);
        document.validateTreeIntegrity();
        return document;
    }();
    ASSERT_TRUE(chain.integrityProof.holds());
    std::vector<NodeID> path; // from the page down to the last node
    // Follows the first child of each node until one has none; a chain has no other branches to
    // miss.
    for (const DesignNode* node = chain.find(chain.pages.front()); node != nullptr;
         node = node->children.empty() ? nullptr : chain.find(node->children.front())) {
        path.push_back(node->id);
    }
    // Guards the fixed indexes below. path[0] is the page, so the topmost node that can be moved
    // is path[1].
    ASSERT_GT(path.size(), 1000u);
    const NodeID& top = path[1];
    const NodeID& bottom = path.back();
    const NodeID& middle = path[path.size() / 2];

    // The edits keep references into path, which must not grow or shrink from here on.
    const std::vector<std::pair<std::string, std::function<void(DesignDocument&)>>> edits = {
        {"bottom lists the top",
         [&](DesignDocument& d) {
             d.nodesById.update(bottom, [&](DesignNode& node) { node.children.push_back(top); });
         }},
        {"top cut loose and hung below the bottom",
         [&](DesignDocument& d) {
             // These three steps close the chain into a ring whose links all agree and which the
             // page no longer lists. Nothing local is wrong, so the check has to find that the way
             // up never ends at a page.
             d.nodesById.update(path[0], [&](DesignNode& node) { node.children.clear(); });
             d.nodesById.update(top, [&](DesignNode& node) { node.parentId = bottom; });
             d.nodesById.update(bottom, [&](DesignNode& node) { node.children.push_back(top); });
         }},
        {"middle lists itself twice",
         [&](DesignDocument& d) {
             d.nodesById.update(middle, [&](DesignNode& node) {
                 node.children.push_back(middle);
                 node.children.push_back(middle);
             });
         }},
        {"bottom repeated under its parent",
         [&](DesignDocument& d) {
             // The entry is repeated under the right parent, so this edit leaves the document
             // sound and both checks must say so.
             d.nodesById.update(path[path.size() - 2],
                                [&](DesignNode& node) { node.children.push_back(bottom); });
         }},
    };
    for (const auto& [name, change] : edits) {
        SCOPED_TRACE(name);
        // A new copy for each edit, so that the edits do not pile up.
        DesignDocument document = chain;
        change(document);
        EXPECT_EQ(integrityError(document), fullWalkError(document));
    }
}

TEST(ValidateTreeIntegrity, GeneratedFixturesPass) {
    const std::vector<std::pair<std::string, DesignDocument>> documents = {
        {"balanced", test_support::balanced()},
        {"wide", test_support::wide()},
        {"deep 2000", test_support::deep(2000)},
        {"duplicated children 40", test_support::duplicatedChildren(40)},
        {"minimal valid", test_support::minimalValid()},
        {"every field", test_support::everyField()},
    };
    for (const auto& [name, document] : documents) {
        EXPECT_EQ(integrityError(document), std::nullopt) << name;
    }
}

// A chain this deep would overflow the call stack of a recursive walk.
TEST(ValidateTreeIntegrity, VeryDeepChainPasses) {
    EXPECT_EQ(integrityError(test_support::deep(100'000)), std::nullopt);
}

// Each level lists its child twice; walking every listed occurrence would take 2^200 steps.
TEST(ValidateTreeIntegrity, RepeatedChildEntriesAreWalkedOnce) {
    DesignDocument document = test_support::duplicatedChildren(200);
    EXPECT_EQ(integrityError(document), std::nullopt);
    document.nodesById.update(NodeID("frame-199"), [](DesignNode& node) { node.type = NodeType::text; });
    // The new node names frame-199 correctly, so that a wrong link cannot be reported in place of
    // the text rule.
    store(document, "frame-200", withParent(makeNode("frame-200", NodeType::rect), "frame-199"));
    document.nodesById.update(NodeID("frame-199"),
                              [](DesignNode& node) { node.children.push_back(NodeID("frame-200")); });
    EXPECT_EQ(integrityError(document), Error::textCannotHaveChildren("frame-199"));
}

// ---------------------------------------------------------------------------------------------------------------
// Comparison with a literal recursive checker

// The rules exactly as written: recursive, re-walks repeated entries, scans lists linearly, trims by hand.
class ReferenceCheck {
  public:
    // Keeps a reference only, so the document must outlive the checker. The two id sets are not
    // cleared between runs; use a new object for each check.
    explicit ReferenceCheck(const DesignDocument& document) : document_(document) {}

    // Throws at the first problem. The order of the three loops and of the tests inside them is
    // part of the rules, since the real check is compared for the same error and not merely for
    // failing.
    void run() {
        for (const NodeID& pageId : document_.pages) {
            // Looks up by table key, which may differ from the id stored inside the node.
            const std::optional<DesignNode> page = document_.node(pageId);
            if (!page) {
                throw Error::nodeNotFound(pageId);
            }
            if (page->type != NodeType::page) {
                throw Error::rootMustBePage(pageId);
            }
            if (page->parentId) {
                throw Error::pageCannotHaveParent(pageId);
            }
            // The page's parent was found empty just above, so the same test at the start of the
            // subtree passes.
            subtree(pageId, std::nullopt);
        }
        // The second pass goes by what is stored, not by what is listed, and so finds nodes that
        // no list leads to.
        for (const auto& entry : document_.nodesById) {
            const DesignNode& node = *entry.value;
            // Asks for the id inside the node, while the walk recorded the ids it looked up. A
            // node with id "b" under key "a" fails here, and a stray copy of a visited node gets
            // past.
            if (!visited_.contains(node.id)) {
                throw Error::unreachableNode(node.id);
            }
            // For a node stored under its own id, the walk has already confirmed the parent or the
            // place in the page list. The remaining tests can therefore fail only for copies kept
            // under another key.
            if (!node.parentId) {
                if (std::find(document_.pages.begin(), document_.pages.end(), node.id) ==
                    document_.pages.end()) {
                    throw Error::rootMustBePage(node.id);
                }
            } else {
                const std::optional<DesignNode> parent = document_.node(*node.parentId);
                if (!parent) {
                    throw Error::parentNotFound(*node.parentId);
                }
                if (std::find(parent->children.begin(), parent->children.end(), node.id) ==
                    parent->children.end()) {
                    throw Error::parentMissingChild(*node.parentId, node.id);
                }
            }
        }
        for (const auto& [key, comment] : document_.comments) {
            // The body comes before the anchor, so a blank comment on a missing node is reported
            // as blank.
            if (trimmed(comment.body).empty()) {
                throw Error::emptyCommentBody(comment.id);
            }
            // Empty for an anchor that needs no existing node, which then passes without a
            // look-up.
            const std::optional<NodeID> live = comment.anchor.liveNodeId();
            if (live && !document_.node(*live)) {
                throw Error::commentAnchorNodeNotFound(comment.id, *live);
            }
        }
    }

  private:
    // Walks one node and then, depth first, its listed children. The node's own rules come before
    // any child, and each child is finished before the next begins, which fixes the order in which
    // problems appear. The recursion is as deep as the tree, so this is for small documents.
    void subtree(const NodeID& id, const std::optional<NodeID>& expectedParent) {
        // visiting_ holds the nodes on the way from the page down to here. A list that leads back
        // to one of them is normally stopped earlier, by the test of the child's parent link
        // before the descent.
        if (visiting_.contains(id)) {
            throw Error::cycleDetected(id);
        }
        const std::optional<DesignNode> node = document_.node(id);
        if (!node) {
            throw Error::nodeNotFound(id);
        }
        if (node->parentId != expectedParent) {
            throw Error::childParentMismatch(id, expectedParent);
        }
        if (node->type == NodeType::image) {
            if (!node->authored.imageAssetId) {
                throw Error::imageMissingAsset(id);
            }
            if (!document_.assets[*node->authored.imageAssetId]) {
                throw Error::imageAssetNotFound(id, *node->authored.imageAssetId);
            }
        }
        if (node->type == NodeType::text && !node->children.empty()) {
            throw Error::textCannotHaveChildren(id);
        }
        constraints(*node);
        visiting_.insert(id);
        for (const NodeID& childId : node->children) {
            const std::optional<DesignNode> child = document_.node(childId);
            // Tested here so that a missing child gives childNotFound; nodeNotFound is what a
            // missing page gives.
            if (!child) {
                throw Error::childNotFound(childId);
            }
            if (child->parentId != std::optional<NodeID>(id)) {
                throw Error::childParentMismatch(childId, id);
            }
            subtree(childId, id);
        }
        // Without this, a child listed twice by the same parent would be taken for a cycle the
        // second time.
        visiting_.erase(id);
        // Recorded under the id it was looked up by, and only once the whole subtree has passed.
        visited_.insert(id);
    }

    // Passes the default at once, then needs a parent, then needs that parent to be freeform or
    // the node itself to be absolute or overlay. Right and top, in flow, below a row fails on the
    // last point.
    void constraints(const DesignNode& node) {
        const LayoutConstraints& c = node.authored.layout.constraints;
        // All three parts must be default. Left and top with a size of 100 by 50 goes on to the
        // tests below.
        if (c.horizontal == HorizontalConstraint::left && c.vertical == VerticalConstraint::top &&
            !c.referenceSize) {
            return;
        }
        const std::optional<DesignNode> parent =
            node.parentId ? document_.node(*node.parentId) : std::nullopt;
        if (!parent) {
            throw Error::invalidConstraints(node.id, onlyChildReason);
        }
        const PositioningMode positioning = node.authored.layout.positioning;
        if (parent->authored.layout.direction == LayoutDirection::freeform ||
            positioning == PositioningMode::absolute || positioning == PositioningMode::overlay) {
            return;
        }
        throw Error::invalidConstraints(node.id, floatingReason);
    }

    const DesignDocument& document_;
    std::unordered_set<NodeID> visiting_;
    std::unordered_set<NodeID> visited_;
};

// Gives the error the literal rules throw, or none for a sound document, in the form
// integrityError uses, so the two can be compared directly.
std::optional<Error> referenceError(const DesignDocument& document) {
    return documentErrorOf([&document] { ReferenceCheck(document).run(); });
}

// splitmix64: the same documents on every platform.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        // The additions and multiplications wrap modulo 2^64, which unsigned arithmetic
        // guarantees; a signed type would make the overflow undefined.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to bound - 1. The bound must not be zero, so callers test for empty lists first.
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
    // chance(15) is true for the draws 0 to 14 out of 0 to 99; chance(0) is never true.
    bool chance(std::size_t percent) { return below(100) < percent; }
    // Returns a reference into items, which must not be empty. Callers passing a temporary vector
    // have to copy the result within the same expression, before the vector is gone.
    template <class T> const T& pick(const std::vector<T>& items) { return items[below(items.size())]; }

  private:
    std::uint64_t state_;
};

// Ids n0..n7; "n9" is never stored, so it always names a missing node.
NodeID poolId(Random& random) {
    // Ids beyond the document's size start out missing as well: with three nodes, n3 to n7 name
    // nothing at first.
    return NodeID(random.chance(10) ? "n9" : "n" + std::to_string(random.below(8)));
}

// Replaces type and direction and sometimes adds an asset or constraints; id, parent and children
// are kept, so the links stay as they were.
DesignNode randomProperties(Random& random, DesignNode node) {
    static const std::vector<NodeType> types = {NodeType::frame, NodeType::row, NodeType::text,
                                                NodeType::image, NodeType::rect};
    node.type = random.pick(types);
    node.authored.layout.direction = random.pick(std::vector<LayoutDirection>{
        LayoutDirection::freeform, LayoutDirection::row, LayoutDirection::column});
    // Of the images, 15 in 100 get no asset at all. The others mostly name "asset-1", which
    // randomDocument stores, and otherwise "logo", which it does not, so both image errors turn
    // up.
    if (node.type == NodeType::image && !random.chance(15)) {
        node.authored.imageAssetId = AssetID(random.chance(85) ? "asset-1" : "logo");
    }
    if (random.chance(20)) {
        // Scale is not the default, so the constraint rule applies: such a node fails if it is in
        // flow below a row or column.
        node.authored.layout.constraints.horizontal = HorizontalConstraint::scale;
        node.authored.layout.positioning = random.pick(std::vector<PositioningMode>{
            PositioningMode::inFlow, PositioningMode::absolute, PositioningMode::overlay});
    }
    return node;
}

// A consistent forest of up to 8 nodes, then a few random breakages: repeats, cycles, key != id, missing ids,
// wrong links, wrong types, bad comments.
DesignDocument randomDocument(Random& random, bool proveBeforeBreaking = false) {
    // The order and number of draws decide the document. Adding, removing or moving one changes
    // every later choice for a given seed, and with it the counts the tests expect.
    DesignDocument document = DesignDocument::empty("0.1");
    document.assets.insert(ImageAsset{AssetID("asset-1"), CanonicalText("A"),
                                      AssetSource::localPath(CanonicalText("Assets/a.png"))});
    const std::size_t count = 1 + random.below(8);
    std::vector<NodeID> ids;
    for (std::size_t index = 0; index < count; ++index) {
        const std::string id = "n" + std::to_string(index);
        // The first node has to be a page, because the nodes after it pick a parent from ids,
        // which may not be empty.
        if (index == 0 || random.chance(15)) {
            addRootPage(document, makePage(id));
        } else {
            const NodeID parent =
                random.pick(ids); // drawn before the properties: argument order is unspecified
            // The links are sound, but rules can already be broken: a text may be picked as
            // parent, or an image may lack its asset.
            attach(document, parent, randomProperties(random, makeNode(id, NodeType::frame)));
        }
        ids.emplace_back(id);
    }
    // The result is dropped because some documents fail already. Those that pass carry a proof
    // into the breakages.
    if (proveBeforeBreaking) {
        (void)integrityError(document);
    }
    // None to three breakages, so some documents stay as they were built.
    const std::size_t breakages = random.below(4);
    for (std::size_t step = 0; step < breakages; ++step) {
        // The target comes from the nodes created above, whereas the other id may name nothing.
        const NodeID target = random.pick(ids);
        const NodeID other = poolId(random);
        switch (random.below(11)) {
        case 0: // repeated child entry
            document.nodesById.update(target, [&](DesignNode& node) {
                // Drawing from an empty list would divide by zero in below.
                if (!node.children.empty()) {
                    node.children.push_back(node.children[random.below(node.children.size())]);
                }
            });
            break;
        case 1: // extra listed child, possibly missing, itself or an ancestor
            document.nodesById.update(target, [&](DesignNode& node) { node.children.push_back(other); });
            break;
        case 2: // parent link pointing elsewhere
            document.nodesById.update(target, [&](DesignNode& node) {
                node.parentId = random.chance(20) ? std::nullopt : std::optional<NodeID>(other);
            });
            break;
        case 3: // two nodes listing and naming each other
            document.nodesById.update(target, [&](DesignNode& node) {
                node.parentId = other;
                node.children.push_back(other);
            });
            document.nodesById.update(other, [&](DesignNode& node) {
                node.parentId = target;
                node.children.push_back(target);
            });
            break;
        case 4: { // node moved under another key
            if (const DesignNode* node = document.find(target)) {
                // Copied before the erase, since the pointer refers to the entry about to go. The
                // copy keeps its old id, so it now usually sits under a key that differs from it.
                DesignNode moved = *node;
                document.nodesById.erase(target);
                document.nodesById.insertOrAssign(other, std::move(moved));
            }
            break;
        }
        case 5: // page list changes
            if (random.chance(50)) {
                document.pages.push_back(other);
            } else if (!document.pages.empty()) {
                const std::size_t removed = random.below(document.pages.size());
                document.pages.erase(document.pages.begin() + static_cast<std::ptrdiff_t>(removed));
            }
            break;
        case 6: // node replaced by random properties
            document.nodesById.update(target,
                                      [&](DesignNode& node) { node = randomProperties(random, node); });
            break;
        case 7: // a page loses its type
            // The target may be any node. A listed page turned into a frame breaks the rule that
            // roots are pages.
            document.nodesById.update(target, [&](DesignNode& node) { node.type = NodeType::frame; });
            break;
        case 8: { // a stray node under its own id or another key
            // With the other id, key and id agree and the node is merely unlisted, unless some
            // list happens to name it. With the target's id it is a second copy, the way to reach
            // parentNotFound and parentMissingChild.
            const NodeID innerId = random.chance(50) ? other : target;
            const std::optional<std::string> parent =
                random.chance(30) ? std::nullopt : std::optional<std::string>(poolId(random).rawValue());
            DesignNode stray =
                randomProperties(random, withParent(makeNode(innerId.rawValue(), NodeType::rect), parent));
            document.nodesById.insertOrAssign(other, std::move(stray));
            break;
        }
        case 9: // children removed
            document.nodesById.update(target, [&](DesignNode& node) { node.children.clear(); });
            break;
        default: // page gains a parent
            // On a node that is no page this is just another wrong parent link.
            document.nodesById.update(target, [&](DesignNode& node) { node.parentId = other; });
            break;
        }
    }
    const std::size_t commentCount = random.below(3);
    for (std::size_t index = 0; index < commentCount; ++index) {
        const std::string body = random.chance(20) ? " \n" : "note";
        const NodeID anchorNode = poolId(random);
        // The first three anchors need the node to exist; the orphaned one and the canvas point do
        // not, so a missing node is a fault in some comments and not in others.
        const std::vector<CommentAnchor> anchors = {
            CommentAnchor::node(anchorNode), CommentAnchor::pointOnNode(Point{}, anchorNode),
            CommentAnchor::rectOnNode(Rect{}, anchorNode), CommentAnchor::orphanedNode(anchorNode),
            CommentAnchor::point(Point{})};
        storeComment(document, makeComment("c" + std::to_string(index), body, random.pick(anchors)));
    }
    return document;
}

TEST(ValidateTreeIntegrity, AgreesWithTheLiteralRulesOnRandomDocuments) {
    // A fixed seed makes a failing round repeatable.
    Random random(0x5EED'2026);
    std::map<std::string, int> outcomes;
    for (int round = 0; round < 600; ++round) {
        const DesignDocument document = randomDocument(random);
        const std::optional<Error> expected = referenceError(document);
        const std::optional<Error> actual = integrityError(document);
        // Fatal, so the first disagreement ends the test and its document is printed once, not
        // hundreds of times.
        ASSERT_EQ(actual, expected) << "round " << round << "\n" << writeJSON(toJSON(document));
        // Counts rounds by the number of the error's case, or under "valid".
        ++outcomes[expected ? std::to_string(static_cast<int>(expected->errorCase())) : "valid"];
    }
    // The generator must reach valid documents and every error the check produces (the cycle safeguard
    // aside), or the comparison says little.
    EXPECT_GE(outcomes["valid"], 30);
    // ReferenceCheck can throw 15 different cases. Without the cycle that leaves 14, and "valid"
    // makes 15 keys.
    EXPECT_EQ(outcomes.size(), 15u);
}

// The same documents, checked once before their breakages: the second check looks only at what changed.
TEST(ValidateTreeIntegrity, ProvenRandomDocumentsAgreeWithTheLiteralRules) {
    Random random(0x5EED'2027);
    int proven = 0;
    for (int round = 0; round < 1500; ++round) {
        const DesignDocument document = randomDocument(random, true);
        // Read before the check below, which may change the proof.
        proven += document.integrityProof.holds() ? 1 : 0;
        ASSERT_EQ(integrityError(document), referenceError(document)) << "round " << round << "\n"
                                                                      << writeJSON(toJSON(document));
    }
    // Makes sure that enough rounds really start from a proof; otherwise the test would mostly
    // repeat the full walk of the one before it.
    EXPECT_GE(proven, 500);
}

// Children are looked up ahead of the walk in groups; a problem must still come out in list order, whichever
// group it falls in and whatever lies in the subtrees walked before it.
DesignDocument pageWithLongList() {
    // The children c0 to c39 stand at the positions their names give, which the rows below count
    // on.
    DesignDocument document = pageWithFrame();
    for (int index = 0; index < 40; ++index) {
        attach(document, NodeID("f"), makeNode("c" + std::to_string(index), NodeType::rect));
    }
    return document;
}

// The child that stood at the position stays in the table without being listed. It is unreachable
// from then on, but that is found only after the walk, so the listed id is reported first.
void listInstead(DesignDocument& document, std::size_t position, const std::string& id) {
    edit(document, "f", [&](DesignNode& frame) { frame.children[position] = NodeID(id); });
}

TEST(ValidateTreeIntegrity, ProblemsInLongChildListsComeOutInListOrder) {
    const std::vector<MalformedRow> rows = {
        {"long list without problems", [] { return pageWithLongList(); }, std::nullopt, ""},
        {"missing child in a later group before a wrong link",
         [] {
             DesignDocument d = pageWithLongList();
             listInstead(d, 25, "ghost");
             // Position 33 comes after the missing entry at 25, so this second fault must stay
             // unreported.
             edit(d, "c33", [](DesignNode& node) { node.parentId = NodeID("p"); });
             return d;
         },
         Error::childNotFound("ghost"), "Child node 'ghost' does not exist."},
        {"wrong link in a later group before a broken rule",
         [] {
             DesignDocument d = pageWithLongList();
             edit(d, "c20", [](DesignNode& node) { node.parentId = NodeID("p"); });
             // An image without an asset at position 35, behind the wrong link at 20.
             edit(d, "c35", [](DesignNode& node) { node.type = NodeType::image; });
             return d;
         },
         Error::childParentMismatch("c20", NodeID("f")),
         "Node 'c20' has an unexpected parent. Expected 'f'."},
        {"problem below an early child before one in a later group",
         [] {
             DesignDocument d = pageWithLongList();
             edit(d, "c3", [](DesignNode& node) { node.type = NodeType::frame; });
             // Lies below position 3, and that subtree is walked to its end before the entry at 18
             // matters, even if the entry was looked up earlier.
             attach(d, NodeID("c3"), image("img", std::nullopt));
             listInstead(d, 18, "ghost");
             return d;
         },
         Error::imageMissingAsset("img"), "Image node 'img' must reference an image asset."},
        {"repeats across groups",
         [] {
             DesignDocument d = pageWithLongList();
             edit(d, "f", [](DesignNode& frame) {
                 // c5 appears again at the end and c30 ahead of its own place, 42 entries in all.
                 // Both name f as their parent, so the repeats are sound.
                 frame.children.push_back(NodeID("c5"));
                 frame.children.insert(frame.children.begin() + 17, NodeID("c30"));
             });
             return d;
         },
         std::nullopt, ""},
        {"last child of a long list",
         [] {
             DesignDocument d = pageWithLongList();
             edit(d, "c39", [](DesignNode& node) { node.type = NodeType::image; });
             return d;
         },
         Error::imageMissingAsset("c39"), "Image node 'c39' must reference an image asset."},
    };
    for (const MalformedRow& row : rows) {
        SCOPED_TRACE(row.name);
        const DesignDocument document = row.build();
        const std::optional<Error> error = integrityError(document);
        EXPECT_EQ(error, row.expected);
        // Holds the expected errors of the table against the literal rules too, so the two cannot
        // drift apart.
        EXPECT_EQ(error, referenceError(document));
        if (error) {
            EXPECT_EQ(std::string(error->what()), row.text);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Whole subtrees added below existing nodes

// Page "p" with frame "f" listing rects "c1" and "c2", a text "t" and a row "r", proven.
DesignDocument provenTreeForSubtrees() {
    DesignDocument document = pageWithFrame();
    attach(document, NodeID("f"), makeNode("c1", NodeType::rect));
    attach(document, NodeID("f"), makeNode("c2", NodeType::rect));
    attach(document, NodeID("p"), makeNode("t", NodeType::text));
    attach(document, NodeID("p"), rowContainer("r"));
    // The proof has to exist before addSubtrees runs, so that the check after the write starts
    // from it.
    document.validateTreeIntegrity();
    return document;
}

// Appends to the node's own list only; the named children need not exist and their parent links
// are not touched.
DesignNode listing(DesignNode node, std::vector<std::string> children) {
    for (const std::string& child : children) {
        node.children.emplace_back(child);
    }
    return node;
}

// What one call of addSubtrees is given and what it must report.
struct AddedSubtreesRow {
    std::string name;
    // New nodes with their parent and child links already filled in.
    std::vector<DesignNode> nodes;
    // For each existing parent, its complete new child list. It replaces the old one, so entries
    // to be kept must be named again.
    std::vector<std::pair<std::string, std::vector<std::string>>> lists;
    // An error here comes from the check after the write, so the nodes are in the document all the
    // same.
    std::optional<Error> expected;
};

std::vector<AddedSubtreesRow> addedSubtreesRows() {
    const auto rect = [](const std::string& id, const std::string& parent) {
        return withParent(makeNode(id, NodeType::rect), parent);
    };
    const auto frame = [](const std::string& id, const std::string& parent,
                          std::vector<std::string> children) {
        return listing(withParent(makeNode(id, NodeType::frame), parent), std::move(children));
    };
    // Some rows turn on the replaced lists. Giving f the list c1, x drops c2, which stays in the
    // table and becomes unreachable. In the row with two new parents, z names x, so the walk
    // accepts it there and objects when y lists it as well.
    return {
        {"a subtree after the last child",
         {frame("x", "f", {"y"}), rect("y", "x")},
         {{"f", {"c1", "c2", "x"}}},
         std::nullopt},
        {"roots between proven entries and under two parents",
         {rect("x", "f"), rect("y", "f"), rect("z", "p")},
         {{"f", {"x", "c1", "c2", "y"}}, {"p", {"f", "z", "t", "r"}}},
         std::nullopt},
        {"roots listed in another order than given",
         {frame("x", "f", {"y"}), rect("y", "x"), rect("z", "f")},
         {{"f", {"z", "c1", "c2", "x"}}},
         std::nullopt},
        {"a root listed twice", {rect("x", "f")}, {{"f", {"c1", "x", "c2", "x"}}}, std::nullopt},
        {"a root listed twice in a row",
         {rect("x", "f"), rect("y", "f")},
         {{"f", {"c1", "c2", "x", "x", "y"}}},
         std::nullopt},
        {"a root naming another parent",
         {rect("x", "p")},
         {{"f", {"c1", "c2", "x"}}},
         Error::childParentMismatch("x", NodeID("f"))},
        {"a new node no list names",
         {rect("x", "f"), rect("y", "x")},
         {{"f", {"c1", "c2", "x"}}},
         Error::unreachableNode("y")},
        {"new nodes naming each other",
         {rect("x", "f"), frame("y", "z", {"z"}), frame("z", "y", {"y"})},
         {{"f", {"c1", "c2", "x"}}},
         Error::unreachableNode("y")},
        {"a new node listed by two new nodes",
         {frame("x", "f", {"z"}), frame("y", "f", {"z"}), rect("z", "x")},
         {{"f", {"c1", "c2", "x", "y"}}},
         Error::childParentMismatch("z", NodeID("y"))},
        {"a text gains a child", {rect("x", "t")}, {{"t", {"x"}}}, Error::textCannotHaveChildren("t")},
        {"a proven entry left out", {rect("x", "f")}, {{"f", {"c1", "x"}}}, Error::unreachableNode("c2")},
        {"a missing child listed",
         {frame("x", "f", {"ghost"})},
         {{"f", {"c1", "c2", "x"}}},
         Error::childNotFound("ghost")},
        {"an image without its asset",
         {withParent(image("x", "logo"), "f")},
         {{"f", {"c1", "c2", "x"}}},
         Error::imageAssetNotFound("x", "logo")},
        {"constraints in a row",
         {constrained(rect("x", "r"), rightTop)},
         {{"r", {"x"}}},
         Error::invalidConstraints("x", floatingReason)},
        {"a taken id replacing a proven node", {rect("c2", "f")}, {{"f", {"c1", "c2"}}}, std::nullopt},
    };
}

// Whatever the check after the write looks at, it reports what the literal rules and a full walk report, and
// keeps a proof only for a sound tree.
TEST(AddSubtrees, ReportsWhatAFullWalkReports) {
    for (const AddedSubtreesRow& row : addedSubtreesRows()) {
        SCOPED_TRACE(row.name);
        DesignDocument document = provenTreeForSubtrees();
        std::vector<NodeTable::ValuePointer> nodes;
        for (const DesignNode& node : row.nodes) {
            nodes.push_back(std::make_shared<const DesignNode>(node));
        }
        std::vector<std::pair<NodeID, std::vector<NodeID>>> lists;
        for (const auto& [parent, children] : row.lists) {
            // The node is thrown away; it serves to turn the strings into ids, and its type does
            // not matter.
            lists.emplace_back(NodeID(parent), listing(makeNode(parent, NodeType::frame), children).children);
        }
        // Both vectors are moved from here, so the tests below compare with row.nodes instead.
        const std::optional<Error> error =
            documentErrorOf([&] { document.addSubtrees(std::move(nodes), std::move(lists)); });
        EXPECT_EQ(error, row.expected);
        EXPECT_EQ(error, referenceError(document));
        EXPECT_EQ(error, fullWalkError(document));
        EXPECT_EQ(document.integrityProof.holds(), !error);
        // Also run for rows that fail: an unsound result is reported, but the write is not undone.
        for (const DesignNode& node : row.nodes) {
            // Fatal, because the next line dereferences the pointer.
            ASSERT_NE(document.find(node.id), nullptr);
            EXPECT_EQ(*document.find(node.id), node);
        }
    }
}

TEST(AddSubtrees, AMissingParentChangesNothing) {
    DesignDocument document = provenTreeForSubtrees();
    const DesignDocument before = document;
    std::vector<NodeTable::ValuePointer> nodes{
        std::make_shared<const DesignNode>(withParent(makeNode("x", NodeType::rect), "f"))};
    std::vector<std::pair<NodeID, std::vector<NodeID>>> lists;
    // The list for f is fine and comes before the one for the missing parent. Were lists applied
    // one by one as they are met, f would already have changed when the error is found.
    lists.emplace_back(NodeID("f"), std::vector<NodeID>{NodeID("c1"), NodeID("c2"), NodeID("x")});
    lists.emplace_back(NodeID("gone"), std::vector<NodeID>{NodeID("x")});
    EXPECT_EQ(documentErrorOf([&] { document.addSubtrees(std::move(nodes), std::move(lists)); }),
              Error::parentNotFound("gone"));
    // Covers the new node as well as f's list: neither may have been written.
    EXPECT_EQ(document, before);
}

} // namespace
} // namespace zentik
