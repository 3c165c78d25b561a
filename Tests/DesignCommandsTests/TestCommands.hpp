#pragma once

// Small commands for exercising the command interface and the bus. They write the node table directly and
// run no integrity check of their own, so the bus's final check is what catches a broken tree.

#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/EditorCommand.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik::test_support {

// Puts the whole `replacement` in place; the inverse of every command below.
struct RestoreDocumentCommand final : ClonableCommand<RestoreDocumentCommand> {
    std::string name;
    DesignDocument replacement;

    RestoreDocumentCommand(std::string name, DesignDocument replacement)
        : name(std::move(name)), replacement(std::move(replacement)) {}

    std::string label() const override { return name; }
    void validate(const DesignDocument&) const override {}
    void apply(DesignDocument& document) const override { document = replacement; }
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument&) const override {
        return RestoreDocumentCommand("Undo " + name, before);
    }
};

// Appends a new node to an existing parent.
struct InsertNodeCommand final : ClonableCommand<InsertNodeCommand> {
    DesignNode node;
    NodeID parentId;

    InsertNodeCommand(DesignNode node, NodeID parentId)
        : node(std::move(node)), parentId(std::move(parentId)) {}

    std::string label() const override { return "Insert " + node.id.rawValue(); }
    void validate(const DesignDocument& document) const override {
        if (document.contains(node.id)) {
            throw CommandError::nodeAlreadyExists(node.id);
        }
        if (!document.contains(parentId)) {
            throw CommandError::parentNotFound(parentId);
        }
    }
    void apply(DesignDocument& document) const override {
        validate(document);
        DesignNode inserted = node;
        inserted.parentId = parentId;
        const NodeID id = inserted.id;
        document.nodesById.update(parentId, [&id](DesignNode& parent) { parent.children.push_back(id); });
        document.nodesById.insertOrAssign(id, std::move(inserted));
    }
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument&) const override {
        return RestoreDocumentCommand("Undo insert", before);
    }
};

// Renames one node; when `failAfterWriting` is set it throws that error after the write.
struct RenameNodeTestCommand final : ClonableCommand<RenameNodeTestCommand> {
    NodeID nodeId;
    std::string name;
    std::optional<CommandError> failAfterWriting;

    RenameNodeTestCommand(NodeID nodeId, std::string name, std::optional<CommandError> failAfterWriting = {})
        : nodeId(std::move(nodeId)), name(std::move(name)), failAfterWriting(std::move(failAfterWriting)) {}

    std::string label() const override { return "Rename to " + name; }
    void validate(const DesignDocument& document) const override {
        if (!document.contains(nodeId)) {
            throw CommandError::nodeNotFound(nodeId);
        }
    }
    void apply(DesignDocument& document) const override {
        validate(document);
        document.nodesById.update(nodeId, [this](DesignNode& node) { node.name = name; });
        if (failAfterWriting) {
            throw *failAfterWriting;
        }
    }
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument&) const override {
        const DesignNode* node = before.find(nodeId);
        if (!node) {
            throw CommandError::staleCommand(label());
        }
        return RenameNodeTestCommand(nodeId, node->name);
    }
};

// Lists a child that does not exist: passes its own checks and breaks the tree.
struct ListMissingChildCommand final : ClonableCommand<ListMissingChildCommand> {
    NodeID parentId;
    NodeID missingChild;

    ListMissingChildCommand(NodeID parentId, NodeID missingChild)
        : parentId(std::move(parentId)), missingChild(std::move(missingChild)) {}

    std::string label() const override { return "List missing child"; }
    void validate(const DesignDocument&) const override {}
    void apply(DesignDocument& document) const override {
        document.nodesById.update(parentId,
                                  [this](DesignNode& parent) { parent.children.push_back(missingChild); });
    }
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument&) const override {
        return RestoreDocumentCommand("Undo list", before);
    }
};

// Changes nothing.
struct NoOpCommand final : ClonableCommand<NoOpCommand> {
    std::string label() const override { return "Nothing"; }
    void validate(const DesignDocument&) const override {}
    void apply(DesignDocument&) const override {}
    AnyEditorCommand inverse(const DesignDocument&, const DesignDocument&) const override {
        return NoOpCommand();
    }
};

// An exception from outside the command layer, to show that the bus passes every error on as it is.
struct ForeignFailure {
    int code = 0;
};

struct ThrowForeignCommand final : ClonableCommand<ThrowForeignCommand> {
    int code = 0;

    explicit ThrowForeignCommand(int code) : code(code) {}

    std::string label() const override { return "Throw"; }
    void validate(const DesignDocument&) const override {}
    void apply(DesignDocument&) const override { throw ForeignFailure{code}; }
    AnyEditorCommand inverse(const DesignDocument&, const DesignDocument&) const override {
        return NoOpCommand();
    }
};

// Records which of its operations ran, in order, in a log the test owns.
struct SpyCommand final : ClonableCommand<SpyCommand> {
    std::vector<std::string>* log = nullptr;
    std::string name;

    SpyCommand(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}

    std::string label() const override {
        log->push_back(name + ".label");
        return name;
    }
    void validate(const DesignDocument&) const override { log->push_back(name + ".validate"); }
    void apply(DesignDocument&) const override { log->push_back(name + ".apply"); }
    AnyEditorCommand inverse(const DesignDocument&, const DesignDocument&) const override {
        return NoOpCommand();
    }
};

} // namespace zentik::test_support
