#include "DuzaziDurOred/Session/CloningEdits.hpp"

#include "DesignCommands/CommandChecks.hpp"
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignCommands/TreeMoves.hpp"
#include "DesignDocument/AncestorWalk.hpp"
#include "DuzaziDurOred/Session/SubtreeNodes.hpp"
#include "Platform/FirstFreeNumberedText.hpp"

#include <cstdint>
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

// The copied subtree below `source` (the root first, moved by `offset`), or none when there is nothing to
// copy.
std::optional<std::vector<DesignNode>> subtreeCopy(const DesignDocument& document, const DesignNode& source,
                                                   Point offset) {
    std::vector<DesignNode> copies = clonedNodes(document, subtreeNodes(source.id, document));
    if (!source.parentId || copies.empty()) {
        return std::nullopt;
    }
    cloningMoveBy(copies.front().authored.layout, offset);
    return copies;
}

// The copies of one parent's children, each list written once however many of its children are copied: a
// copy goes right after its source, and a later copy of the same source before the earlier ones.
class CopiesUnderOneParent {
  public:
    explicit CopiesUnderOneParent(const DesignNode& parent) : parent_(&parent) {
        for (const NodeID& child : parent.children) {
            listed_.insert(child);
        }
    }

    bool lists(const NodeID& sourceId) const { return listed_.contains(sourceId); }
    void add(const NodeID& sourceId, const NodeID& copyId) { copiesBySource_[sourceId].push_back(copyId); }

    std::vector<NodeID> children() const {
        std::vector<NodeID> result;
        std::unordered_set<NodeID> placed;
        for (const NodeID& child : parent_->children) {
            result.push_back(child);
            const auto copies = copiesBySource_.find(child);
            if (copies != copiesBySource_.end() && placed.insert(child).second) {
                result.insert(result.end(), copies->second.rbegin(), copies->second.rend());
            }
        }
        return result;
    }

  private:
    const DesignNode* parent_;
    std::unordered_set<NodeID> listed_;
    std::unordered_map<NodeID, std::vector<NodeID>> copiesBySource_;
};

// The document with every copy stored and each touched parent's list written once. A copy's id must be
// free, as creating it by command requires, and its root must hold only numbers a project file can hold.
class CopiesInPlace {
  public:
    explicit CopiesInPlace(const DesignDocument& document) : document_(document), result_(document) {}

    // False, storing nothing, when the source's parent is missing or does not list it.
    bool place(const DesignNode& source, std::vector<DesignNode> copies) {
        const NodeID& parentId = *source.parentId;
        CopiesUnderOneParent* parent = parentOf(parentId);
        if (parent == nullptr || !parent->lists(source.id)) {
            return false;
        }
        requireFiniteNumbers(copies.front().authored.isFinite(), copies.front().id);
        copies.front().parentId = parentId;
        parent->add(source.id, copies.front().id);
        for (DesignNode& copy : copies) {
            if (result_.contains(copy.id)) {
                throw CommandError::nodeAlreadyExists(copy.id);
            }
            const NodeID copyId = copy.id;
            result_.nodesById.insertOrAssign(copyId, std::move(copy));
        }
        return true;
    }

    DesignDocument finished() && {
        for (const auto& [parentId, copies] : parents_) {
            std::vector<NodeID> children = copies.children();
            result_.nodesById.update(
                parentId, [&children](DesignNode& parent) { parent.children = std::move(children); });
        }
        return std::move(result_);
    }

  private:
    CopiesUnderOneParent* parentOf(const NodeID& parentId) {
        if (const auto known = parents_.find(parentId); known != parents_.end()) {
            return &known->second;
        }
        const DesignNode* parent = document_.find(parentId);
        return parent ? &parents_.emplace(parentId, CopiesUnderOneParent(*parent)).first->second : nullptr;
    }

    const DesignDocument& document_;
    DesignDocument result_;
    std::unordered_map<NodeID, CopiesUnderOneParent> parents_;
};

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
    std::optional<std::vector<DesignNode>> copies = subtreeCopy(document, *node, offset);
    const DesignNode* parent = copies ? document.find(*node->parentId) : nullptr;
    const std::optional<std::int64_t> sourceIndex =
        parent ? firstIndexOf(parent->children, id) : std::nullopt;
    if (!sourceIndex) {
        return std::nullopt;
    }
    DesignNode root = std::move(copies->front());
    copies->erase(copies->begin());
    const NodeID copyId = root.id;
    std::vector<AnyEditorCommand> commands;
    commands.emplace_back(
        CreateNodeCommand(std::move(root), *node->parentId, *sourceIndex + 1, std::move(*copies)));
    return EditorEdit{Transaction("Duplicate node", std::move(commands)), std::vector<NodeID>{copyId},
                      std::nullopt};
}

std::optional<EditorEdit> duplicateSelectionEdit(const DesignDocument& document,
                                                 const SelectionState& selection) {
    const std::vector<NodeID>& selected = selection.selectedNodeIds();
    const std::unordered_set<NodeID> selectedSet(selected.begin(), selected.end());
    // Every copy is stored and each parent's list written once, so that many selected siblings cost what
    // they copy, not a pass over their parent's list each.
    CopiesInPlace copies(document);
    std::vector<NodeID> copyIds;
    for (const NodeID& id : selected) {
        const DesignNode* node = document.find(id);
        if (!isCopiable(node) || hasAncestorAmong(document, id, selectedSet)) {
            continue;
        }
        std::optional<std::vector<DesignNode>> subtree = subtreeCopy(document, *node, cloningSelectionOffset);
        if (!subtree) {
            continue;
        }
        const NodeID copyId = subtree->front().id;
        if (copies.place(*node, std::move(*subtree))) {
            copyIds.push_back(copyId);
        }
    }
    if (copyIds.empty()) {
        return std::nullopt;
    }
    std::vector<AnyEditorCommand> commands;
    commands.emplace_back(DuplicateNodeCommand(std::move(copies).finished()));
    return EditorEdit{Transaction("Duplicate node", std::move(commands)), std::move(copyIds), std::nullopt};
}

} // namespace zentik
