#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "Platform/FirstFreeNumberedText.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace zentik {

namespace {

// Where the layers panel and the canvas put a duplicated selection: down and to the right of its source.
constexpr Point cloningSelectionOffset{24, 24};

// The first of id-copy, id-copy-2, id-copy-3, ... that neither the document nor this call has taken.
NodeID cloningFreeCopyId(const NodeID& sourceId, const DesignDocument& document,
                         const std::unordered_set<NodeID>& given) {
    return NodeID(firstFreeNumberedText(sourceId.rawValue() + "-copy", [&](const std::string& candidate) {
        const NodeID id(candidate);
        return document.contains(id) || given.contains(id);
    }));
}

// A node without x and y stays where its parent's layout puts it; otherwise a missing coordinate counts
// as 0.
void cloningMoveBy(LayoutProperties& layout, Point offset) {
    if (!layout.x && !layout.y) {
        return;
    }
    layout.x = layout.x.value_or(0) + offset.x;
    layout.y = layout.y.value_or(0) + offset.y;
}

} // namespace

std::vector<DesignNode>
EditorSession::clonedNodes(const std::vector<DesignNode>& nodes,
                           const std::optional<ComponentInstanceMarkers>& instanceMetadata) const {
    std::unordered_map<NodeID, NodeID> copyIds;
    std::unordered_set<NodeID> given;
    std::vector<const DesignNode*> sources;
    for (const DesignNode& node : nodes) {
        if (copyIds.contains(node.id)) {
            continue;
        }
        const NodeID copyId = cloningFreeCopyId(node.id, state_.view.document, given);
        given.insert(copyId);
        copyIds.emplace(node.id, copyId);
        sources.push_back(&node);
    }

    std::vector<DesignNode> copies;
    copies.reserve(sources.size());
    for (const DesignNode* source : sources) {
        DesignNode& copy = copies.emplace_back(*source);
        copy.id = copyIds.at(source->id);
        const auto parentCopy = source->parentId ? copyIds.find(*source->parentId) : copyIds.end();
        copy.parentId =
            parentCopy == copyIds.end() ? std::nullopt : std::optional<NodeID>(parentCopy->second);
        copy.children.clear();
        for (const NodeID& child : source->children) {
            if (const auto childCopy = copyIds.find(child); childCopy != copyIds.end()) {
                copy.children.push_back(childCopy->second);
            }
        }
        if (instanceMetadata) {
            copy.metadata.userInfo.insertOrAssign(CanonicalText(ComponentInstanceMarkers::definitionIdKey),
                                                  instanceMetadata->definitionId);
            copy.metadata.userInfo.insertOrAssign(CanonicalText(ComponentInstanceMarkers::instanceIdKey),
                                                  instanceMetadata->instanceId);
        }
    }
    return copies;
}

std::vector<DesignNode> EditorSession::subtreeNodes(const NodeID& rootId) const {
    std::vector<DesignNode> nodes;
    for (const NodeID& id : subtreeNodeIds(rootId, state_.view.document)) {
        nodes.push_back(*state_.view.document.find(id));
    }
    return nodes;
}

std::optional<NodeID> EditorSession::placeClonedSubtree(DesignDocument& working, const DesignNode& source,
                                                        std::vector<DesignNode> copies, Point offset) {
    const DesignNode* parent = source.parentId ? working.find(*source.parentId) : nullptr;
    if (parent == nullptr || copies.empty()) {
        return std::nullopt;
    }
    const auto listed = std::find(parent->children.begin(), parent->children.end(), source.id);
    if (listed == parent->children.end()) {
        return std::nullopt;
    }
    const auto insertionIndex = listed - parent->children.begin() + 1;

    DesignNode& rootCopy = copies.front();
    rootCopy.parentId = source.parentId;
    cloningMoveBy(rootCopy.authored.layout, offset);
    const NodeID rootCopyId = rootCopy.id;
    for (DesignNode& copy : copies) {
        const NodeID id = copy.id;
        working.nodesById.insertOrAssign(id, std::move(copy));
    }
    working.nodesById.update(*source.parentId, [&rootCopyId, insertionIndex](DesignNode& node) {
        node.children.insert(node.children.begin() + insertionIndex, rootCopyId);
    });
    return rootCopyId;
}

std::optional<NodeID> EditorSession::duplicateNode(const NodeID& id, Point offset) {
    const DesignNode* node = state_.view.document.find(id);
    if (node == nullptr || node->type == NodeType::page || node->authored.isLocked) {
        return std::nullopt;
    }
    DesignDocument working = state_.view.document;
    const std::optional<NodeID> copyId =
        placeClonedSubtree(working, *node, clonedNodes(subtreeNodes(id)), offset);
    if (!copyId) {
        return std::nullopt;
    }
    working.validateTreeIntegrity();
    dispatch(DuplicateNodeCommand(std::move(working)));
    // The copy lies on the source's page, so the page and the comment stay as they are.
    assignEdited(state_.focus.selection, EditorSessionField::selection,
                 [&copyId](SelectionState& selection) { selection.select(*copyId); });
    return copyId;
}

void EditorSession::duplicateSelection() {
    const std::vector<NodeID>& selected = state_.focus.selection.selectedNodeIds();
    const std::unordered_set<NodeID> selectedSet(selected.begin(), selected.end());
    std::vector<NodeID> roots;
    for (const NodeID& id : selected) {
        const DesignNode* node = state_.view.document.find(id);
        if (node != nullptr && node->type != NodeType::page && !node->authored.isLocked &&
            !hasAncestorAmong(id, selectedSet)) {
            roots.push_back(id);
        }
    }
    if (roots.empty()) {
        return;
    }
    if (roots.size() == 1) {
        duplicateNode(roots.front(), cloningSelectionOffset);
        return;
    }

    // Copies of earlier roots already sit in the working copy, so a later sibling's copy still lands right
    // after its own source.
    DesignDocument working = state_.view.document;
    std::vector<NodeID> copyIds;
    for (const NodeID& rootId : roots) {
        const DesignNode& root = *state_.view.document.find(rootId);
        if (const std::optional<NodeID> copyId = placeClonedSubtree(
                working, root, clonedNodes(subtreeNodes(rootId)), cloningSelectionOffset)) {
            copyIds.push_back(*copyId);
        }
    }
    if (copyIds.empty()) {
        return;
    }
    working.validateTreeIntegrity();
    dispatch(DuplicateNodeCommand(std::move(working)));
    select(copyIds);
}

} // namespace zentik
