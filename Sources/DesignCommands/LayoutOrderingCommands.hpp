#pragma once

#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

// Commands that decide where a node sits in the tree and how it is laid out. The order of a children list is
// both the flow order and the paint order, so reordering also changes what is drawn on top. None of them
// looks at the locked flag. Indices name the node's final place, after it has been taken out of its list.
// Each inverse is a command of the same kind built from `before`, stale (with the label) when `before` lacks
// what it must restore.

// Replaces a node's whole layout, all fields at once. Constraints are left to the closing integrity check.
struct UpdateLayoutCommand final : ClonableCommand<UpdateLayoutCommand> {
    NodeID nodeId;
    LayoutProperties layout;

    UpdateLayoutCommand(NodeID nodeId, LayoutProperties layout)
        : nodeId(std::move(nodeId)), layout(std::move(layout)) {}

    std::string label() const override { return "Update layout"; }
    // invalidNodeType for an in-flow layout with x or y under an existing row or column parent, and for a
    // negative or NaN gap or padding.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Moves a node to another place among its siblings; the node's own record is not touched.
struct ReorderNodeCommand final : ClonableCommand<ReorderNodeCommand> {
    NodeID nodeId;
    // The parent the node is expected to have.
    NodeID parentId;
    std::int64_t toIndex = 0;

    ReorderNodeCommand(NodeID nodeId, NodeID parentId, std::int64_t toIndex)
        : nodeId(std::move(nodeId)), parentId(std::move(parentId)), toIndex(toIndex) {}

    std::string label() const override { return "Reorder node"; }
    // nodeNotFound, parentNotFound, invalidParent (not the node's parent, or not listing it), then
    // invalidIndex unless 0 <= toIndex < child count.
    void validate(const DesignDocument& document) const override;
    // A list that repeats the node keeps it once; an index past the shortened list puts it last.
    void apply(DesignDocument& document) const override;
    // Back to the node's first place in `before`.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Replaces a parent's children list by another order of the same children.
struct ReorderSiblingsCommand final : ClonableCommand<ReorderSiblingsCommand> {
    NodeID parentId;
    std::vector<NodeID> children;

    ReorderSiblingsCommand(NodeID parentId, std::vector<NodeID> children)
        : parentId(std::move(parentId)), children(std::move(children)) {}

    std::string label() const override { return "Reorder siblings"; }
    // parentNotFound; invalidParent unless the new list has the same length and the same set of ids.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Moves a page to another place in the document's page list; the node table is not touched.
struct ReorderPageCommand final : ClonableCommand<ReorderPageCommand> {
    NodeID pageId;
    std::int64_t toIndex = 0;

    ReorderPageCommand(NodeID pageId, std::int64_t toIndex) : pageId(std::move(pageId)), toIndex(toIndex) {}

    std::string label() const override { return "Reorder page"; }
    // nodeNotFound; invalidNodeType unless a page listed in `pages`; invalidIndex unless 0 <= toIndex <
    // count.
    void validate(const DesignDocument& document) const override;
    // A page list that repeats the page keeps it once; an index past the shortened list puts it last.
    void apply(DesignDocument& document) const override;
    // Back to the page's first place in the pages of `before`.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Moves a node under another parent (or within its own) at a given place. Its layout is not touched.
struct ReparentNodeCommand final : ClonableCommand<ReparentNodeCommand> {
    NodeID nodeId;
    NodeID toParentId;
    std::int64_t index = 0;

    ReparentNodeCommand(NodeID nodeId, NodeID toParentId, std::int64_t index)
        : nodeId(std::move(nodeId)), toParentId(std::move(toParentId)), index(index) {}

    std::string label() const override { return "Reparent node"; }
    // nodeNotFound; parentNotFound for the target; invalidNodeType for a page; invalidParent for a text
    // target or one inside the node's subtree; invalidIndex unless 0 <= index <= child count (count - 1
    // within the same parent). A target equal to the node passes here and fails the closing integrity check.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // Back under the old parent, at the node's first place there.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

} // namespace zentik
