#pragma once

#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

// Inserts one new node under an existing parent, at `index` of its children or, without one, after the last,
// together with the nodes below it (a copied subtree), which are stored as given. The node is stored as given
// apart from its parent id; children lists are not checked here, so a subtree whose links disagree fails the
// closing integrity check and is taken out again.
struct CreateNodeCommand final : ClonableCommand<CreateNodeCommand> {
    DesignNode node;
    NodeID parentId;
    std::optional<std::int64_t> index;
    std::vector<DesignNode> descendants;

    CreateNodeCommand(DesignNode node, NodeID parentId, std::optional<std::int64_t> index = std::nullopt,
                      std::vector<DesignNode> descendants = {})
        : node(std::move(node)), parentId(std::move(parentId)), index(index),
          descendants(std::move(descendants)) {}

    // "Create " followed by the node's name, the trailing space kept for an empty name.
    std::string label() const override { return "Create " + node.name; }
    // In this order: the id is free, the parent exists, is not a text, the node is not a page, its numbers
    // are finite, its name and text are UTF-8, and the index lies within 0...child count; then each
    // descendant's id is free and taken once, and none is a page.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // Deletes the created node.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Removes a node or a page with its whole subtree and every comment anchored to a removed node.
struct DeleteNodeCommand final : ClonableCommand<DeleteNodeCommand> {
    NodeID nodeId;

    explicit DeleteNodeCommand(NodeID nodeId) : nodeId(std::move(nodeId)) {}

    std::string label() const override { return "Delete node"; }
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // Restores `before` whole, as "Restore deleted node".
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Installs a document into which the caller has already inserted the copies; checks only that it is sound.
struct DuplicateNodeCommand final : ClonableCommand<DuplicateNodeCommand> {
    DesignDocument replacement;

    explicit DuplicateNodeCommand(DesignDocument replacement) : replacement(std::move(replacement)) {}

    std::string label() const override { return "Duplicate node"; }
    // Runs the integrity check on the replacement; the given document is not looked at.
    void validate(const DesignDocument& document) const override;
    // Checks the replacement again; only a sound one replaces the document, which is untouched otherwise.
    void apply(DesignDocument& document) const override;
    // Restores `before` whole, as "Undo duplicate node".
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

} // namespace zentik
