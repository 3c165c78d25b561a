#include "DuzaziDurOred/Session/CloningEdits.hpp"

#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignCommands/TreeMoves.hpp"
#include "DesignDocument/AncestorWalk.hpp"
#include "DuzaziDurOred/Session/SubtreeNodes.hpp"
#include "Platform/FirstFreeNumberedText.hpp"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace zentik {

namespace {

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

// The children lists as the copies made so far leave them, read from the document until a copy changes one.
class ChildListsSoFar {
  public:
    explicit ChildListsSoFar(const DesignDocument& document) : document_(document) {}

    // The place right after `sourceId` among the parent's children, which from now on lists `copyId` there;
    // none when the parent is missing or does not list the source.
    std::optional<std::int64_t> placeAfter(const NodeID& parentId, const NodeID& sourceId,
                                           const NodeID& copyId) {
        std::vector<NodeID>* children = childrenOf(parentId);
        const std::optional<std::int64_t> sourceIndex =
            children ? firstIndexOf(*children, sourceId) : std::nullopt;
        if (!sourceIndex) {
            return std::nullopt;
        }
        insertAtPlace(*children, copyId, *sourceIndex + 1);
        return *sourceIndex + 1;
    }

  private:
    std::vector<NodeID>* childrenOf(const NodeID& parentId) {
        if (const auto known = lists_.find(parentId); known != lists_.end()) {
            return &known->second;
        }
        const DesignNode* parent = document_.find(parentId);
        return parent ? &lists_.emplace(parentId, parent->children).first->second : nullptr;
    }

    const DesignDocument& document_;
    std::unordered_map<NodeID, std::vector<NodeID>> lists_;
};

// The command that creates the copy of the subtree below `source` right after it; none when the source's
// parent does not list it.
std::optional<CreateNodeCommand> subtreeCopyCommand(const DesignDocument& document, const DesignNode& source,
                                                    Point offset, ChildListsSoFar& lists) {
    std::vector<DesignNode> copies = clonedNodes(document, subtreeNodes(source.id, document));
    if (!source.parentId || copies.empty()) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> index =
        lists.placeAfter(*source.parentId, source.id, copies.front().id);
    if (!index) {
        return std::nullopt;
    }
    DesignNode root = std::move(copies.front());
    cloningMoveBy(root.authored.layout, offset);
    copies.erase(copies.begin());
    return CreateNodeCommand(std::move(root), *source.parentId, *index, std::move(copies));
}

bool isCopiable(const DesignNode* node) {
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked;
}

} // namespace

std::vector<DesignNode> clonedNodes(const DesignDocument& document, const std::vector<DesignNode>& nodes,
                                    const std::optional<ComponentInstanceMarkers>& instanceMetadata) {
    std::unordered_map<NodeID, NodeID> copyIds;
    std::unordered_set<NodeID> given;
    std::vector<const DesignNode*> sources;
    for (const DesignNode& node : nodes) {
        if (copyIds.contains(node.id)) {
            continue;
        }
        const NodeID copyId = cloningFreeCopyId(node.id, document, given);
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

std::optional<EditorEdit> duplicateNodeEdit(const DesignDocument& document, const NodeID& id, Point offset) {
    const DesignNode* node = document.find(id);
    if (!isCopiable(node)) {
        return std::nullopt;
    }
    ChildListsSoFar lists(document);
    std::optional<CreateNodeCommand> command = subtreeCopyCommand(document, *node, offset, lists);
    if (!command) {
        return std::nullopt;
    }
    const NodeID copyId = command->node.id;
    std::vector<AnyEditorCommand> commands;
    commands.emplace_back(std::move(*command));
    return EditorEdit{Transaction("Duplicate node", std::move(commands)), std::vector<NodeID>{copyId},
                      std::nullopt};
}

std::optional<EditorEdit> duplicateSelectionEdit(const DesignDocument& document,
                                                 const SelectionState& selection) {
    const std::vector<NodeID>& selected = selection.selectedNodeIds();
    const std::unordered_set<NodeID> selectedSet(selected.begin(), selected.end());
    // Copies of earlier roots are counted in the children lists, so a later sibling's copy still lands right
    // after its own source.
    ChildListsSoFar lists(document);
    std::vector<AnyEditorCommand> commands;
    std::vector<NodeID> copyIds;
    for (const NodeID& id : selected) {
        const DesignNode* node = document.find(id);
        if (!isCopiable(node) || hasAncestorAmong(document, id, selectedSet)) {
            continue;
        }
        if (std::optional<CreateNodeCommand> command =
                subtreeCopyCommand(document, *node, cloningSelectionOffset, lists)) {
            copyIds.push_back(command->node.id);
            commands.emplace_back(std::move(*command));
        }
    }
    if (commands.empty()) {
        return std::nullopt;
    }
    return EditorEdit{Transaction("Duplicate node", std::move(commands)), std::move(copyIds), std::nullopt};
}

} // namespace zentik
