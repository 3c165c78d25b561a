/*
 * Creates, deletes and duplicates nodes together with their subtrees. Creation checks the new
 * nodes against the document, stores the descendants and then lets the document link in the top
 * node, taking the descendants out again if that fails. Duplication does no copying of its own: it
 * installs a document prepared beforehand. A creation is undone by deleting its top node, the
 * other two by restoring `before` whole.
 */
#include "DesignCommands/NodeLifecycleCommands.hpp"

#include "DesignCommands/CommandChecks.hpp"
#include "DesignCommands/CommandErrors.hpp"

#include <cstddef>
#include <unordered_set>

namespace zentik {

namespace {

// An insertion index may name every place in the list, the one after the last included.
bool isInsertionIndex(std::int64_t index, std::size_t count) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number. With 3
    // children, 0 to 3 are accepted.
    return index >= 0 && static_cast<std::uint64_t>(index) <= count;
}

} // namespace

void CreateNodeCommand::validate(const DesignDocument& document) const {
    if (document.contains(node.id)) {
        throw CommandError::nodeAlreadyExists(node.id);
    }
    const DesignNode& parent = existingParent(document, parentId);
    if (parent.type == NodeType::text) {
        throw CommandError::invalidParent(parentId);
    }
    // Pages enter a document through the page operation or a whole-document replacement.
    if (node.type == NodeType::page) {
        throw CommandError::invalidNodeType(node.id);
    }
    requireFiniteNumbers(node.authored.isFinite(), node.id);
    requireUTF8Text(node.name, node.id);
    requireUTF8Text(node.authored.text, node.id);
    if (index && !isInsertionIndex(*index, parent.children.size())) {
        throw CommandError::invalidIndex(*index);
    }
    // Starts with the top node's id, so a descendant that repeats it is refused like one that
    // repeats another descendant.
    std::unordered_set<NodeID> taken{node.id};
    for (const DesignNode& descendant : descendants) {
        if (document.contains(descendant.id) || !taken.insert(descendant.id).second) {
            throw CommandError::nodeAlreadyExists(descendant.id);
        }
        if (descendant.type == NodeType::page) {
            throw CommandError::invalidNodeType(descendant.id);
        }
    }
}

void CreateNodeCommand::apply(DesignDocument& document) const {
    validate(document);
    // The descendants go in first because addNode checks the whole tree, and the children named by
    // the new nodes must be found by then.
    for (const DesignNode& descendant : descendants) {
        document.nodesById.insertOrAssign(descendant.id, descendant);
    }
    try {
        // Links the node in and checks the tree, descendants included.
        document.addNode(node, parentId, index);
    } catch (const DesignDocumentError&) {
        for (const DesignNode& descendant : descendants) {
            // validate has shown that these ids were free, so erasing them removes only what this
            // call stored.
            document.nodesById.erase(descendant.id);
        }
        throw;
    }
}

AnyEditorCommand CreateNodeCommand::inverse(const DesignDocument&, const DesignDocument&) const {
    // The id is enough, since deleting a node takes its subtree along.
    return DeleteNodeCommand(node.id);
}

void DeleteNodeCommand::validate(const DesignDocument& document) const {
    existingNode(document, nodeId);
}

void DeleteNodeCommand::apply(DesignDocument& document) const {
    validate(document);
    document.removeNode(nodeId);
}

AnyEditorCommand DeleteNodeCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    return ReplaceDocumentCommand("Restore deleted node", before);
}

void DuplicateNodeCommand::validate(const DesignDocument&) const {
    replacement.validateTreeIntegrity();
}

void DuplicateNodeCommand::apply(DesignDocument& document) const {
    replacement.validateTreeIntegrity();
    document = replacement;
}

AnyEditorCommand DuplicateNodeCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    return ReplaceDocumentCommand("Undo duplicate node", before);
}

} // namespace zentik
