/*
 * Builds the documents and expected outcomes used by the rows that test tree-moving commands.
 * treeFixture gives a valid starting tree, and the variant helpers take a document by value and
 * return the altered one, so calls can be nested without touching the caller's copy. The case
 * builders then pack a document, a command and its expected result into a CommandCase. A mistake
 * in the setup itself, such as editing a node that does not exist, throws std::logic_error, which
 * keeps it apart from a failed expectation.
 */
#include "TreeCommandFixtures.hpp"

#include "Fixtures/DocumentFixtures.hpp"

#include <stdexcept>
#include <utility>

namespace zentik::test_support {

using test_support::attach;
using test_support::makeNode;

// Order and duplicates are kept, so comparing two results also compares child order.
Names names(const std::vector<NodeID>& ids) {
    Names result;
    for (const NodeID& id : ids) {
        result.push_back(id.rawValue());
    }
    return result;
}

// Constructs each NodeID straight from its text without looking it up in a document, so ids of
// missing nodes can be listed too.
std::vector<NodeID> idsOf(const Names& names) {
    return std::vector<NodeID>(names.begin(), names.end());
}

namespace {

// The node type does not set the direction here, so a row or column node needs its matching
// direction passed in.
DesignNode container(const std::string& id, NodeType type, LayoutDirection direction) {
    DesignNode node = makeNode(id, type);
    node.authored.layout.direction = direction;
    return node;
}

// The fixed 10 by 10 size gives the rect known bounds: at 40, 60 it reaches to 50, 70.
DesignNode floatingRect(const std::string& id, double x, double y) {
    DesignNode node = makeNode(id, NodeType::rect);
    node.authored.layout.positioning = PositioningMode::absolute;
    node.authored.layout.x = x;
    node.authored.layout.y = y;
    node.authored.layout.width = Dimension::fixed(10);
    node.authored.layout.height = Dimension::fixed(10);
    return node;
}

} // namespace

DesignDocument treeFixture() {
    DesignDocument document = DesignDocument::empty("0.1");
    for (const char* page : {"p1", "p2", "p3"}) {
        test_support::addRootPage(document, test_support::makePage(page));
    }
    const NodeID p1("p1");
    attach(document, p1, container("A", NodeType::frame, LayoutDirection::freeform));
    attach(document, NodeID("A"), makeNode("x", NodeType::frame));
    attach(document, NodeID("x"), makeNode("x-child", NodeType::frame));
    attach(document, NodeID("x-child"), makeNode("x-grand", NodeType::rect));
    attach(document, NodeID("A"), makeNode("y", NodeType::rect));

    attach(document, p1, container("B", NodeType::frame, LayoutDirection::freeform));
    attach(document, NodeID("B"), floatingRect("u", 40, 60));
    DesignNode locked = floatingRect("v", 1, 2);
    locked.authored.isLocked = true;
    attach(document, NodeID("B"), locked);

    attach(document, p1, container("row", NodeType::row, LayoutDirection::row));
    for (const char* child : {"a", "b", "c"}) {
        attach(document, NodeID("row"), makeNode(child, NodeType::rect));
    }
    attach(document, p1, container("column", NodeType::column, LayoutDirection::column));
    for (const char* child : {"k", "l", "m"}) {
        attach(document, NodeID("column"), makeNode(child, NodeType::rect));
    }
    DesignNode label = makeNode("label", NodeType::text);
    label.authored.text = "Label";
    attach(document, p1, label);
    return document;
}

// Works on its own copy of the document and hands it back. The edit reaches only the one node, so
// a change of parent made this way leaves the children lists of both parents as they were.
DesignDocument withNode(DesignDocument document, const std::string& id,
                        const std::function<void(DesignNode&)>& edit) {
    // A false result means no node has this id; throwing stops a misspelt id from passing as an
    // edit that changed nothing.
    if (!document.nodesById.update(NodeID(id), edit)) {
        throw std::logic_error("no node " + id);
    }
    return document;
}

// Writes only the parent's list. A child that moves between parents also needs its own parentId
// changed, for example through withNode.
void setChildren(DesignDocument& document, const std::string& id, const Names& children) {
    document = withNode(std::move(document), id, [&](DesignNode& node) { node.children = idsOf(children); });
}

// The returned check owns `expected`, so it can run long after this call. It applies `expected` to
// a copy of `before` and compares the whole result: if `expected` only sets row's children to b,
// a, c, a command that also altered column would fail.
EditCheck becomes(std::function<void(DesignDocument&)> expected) {
    return [expected = std::move(expected)](const DesignDocument& before, const DesignDocument& after) {
        DesignDocument wanted = before;
        expected(wanted);
        EXPECT_TRUE(sameDocument(after, wanted));
    };
}

// Without a parentId the orphan keeps the parent that makeNode gave it. With "A" it points up to
// A, while A still lists only x and y.
DesignDocument withOrphan(DesignDocument document, std::optional<std::string> parentId) {
    DesignNode orphan = makeNode("orphan", NodeType::frame);
    if (parentId) {
        orphan.parentId = NodeID(*parentId);
    }
    // Written straight into the node table, since attaching it would tie it to a parent.
    document.nodesById.insertOrAssign(NodeID("orphan"), orphan);
    return document;
}

// Each node is stored with its parent link already set, so following parents from either one leads
// back to it: loop-1, loop-2, loop-1.
DesignDocument withParentCycle(DesignDocument document) {
    DesignNode first = makeNode("loop-1", NodeType::frame);
    first.parentId = NodeID("loop-2");
    first.authored.layout.direction = LayoutDirection::row;
    DesignNode second = makeNode("loop-2", NodeType::frame);
    second.parentId = NodeID("loop-1");
    document.nodesById.insertOrAssign(NodeID("loop-1"), first);
    document.nodesById.insertOrAssign(NodeID("loop-2"), second);
    return document;
}

// Takes the label and the inverse's kind and label from `kind`, so the rows of one command cannot
// drift apart. The error members are not named and keep their defaults.
CommandCase succeeds(const CommandKind& kind, std::string name, DesignDocument before,
                     AnyEditorCommand command, EditCheck edit, bool inverseRestores) {
    return {.name = std::move(name),
            .before = std::move(before),
            .command = std::move(command),
            .label = kind.label,
            .edit = std::move(edit),
            .inverseKind = kind.inverseKind,
            .inverseLabel = kind.inverseLabel,
            .inverseRestores = inverseRestores};
}

// Names no edit and no inverse, because a refused command yields neither; failsOnlyInApply also
// keeps its default, which sets these rows apart from refusedInApply.
CommandCase refused(const CommandKind& kind, std::string name, DesignDocument before,
                    AnyEditorCommand command, AnyError error, std::string text) {
    return {.name = std::move(name),
            .before = std::move(before),
            .command = std::move(command),
            .label = kind.label,
            .error = std::move(error),
            .errorText = std::move(text)};
}

// Sets failsOnlyInApply because validation is expected to pass here and only apply to throw.
// `leftOver` describes the document after that failure, which may already be partly written.
CommandCase refusedInApply(const CommandKind& kind, std::string name, DesignDocument before,
                           AnyEditorCommand command, AnyError error, EditCheck leftOver) {
    return {.name = std::move(name),
            .before = std::move(before),
            .command = std::move(command),
            .label = kind.label,
            .error = std::move(error),
            .failsOnlyInApply = true,
            .leftOver = std::move(leftOver)};
}

// Lets a test take its expected error from the integrity check itself instead of spelling it out.
AnyError integrityErrorOf(const DesignDocument& document) {
    const std::optional<AnyError> error = caught([&] { document.validateTreeIntegrity(); });
    if (!error) {
        // A document that passes would leave the test with no error to expect, so this counts as a
        // broken setup.
        throw std::logic_error("the document passes the integrity check");
    }
    return *error;
}

} // namespace zentik::test_support
