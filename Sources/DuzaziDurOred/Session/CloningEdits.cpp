#include "DuzaziDurOred/Session/CloningEdits.hpp"

#include "DesignCommands/CommandChecks.hpp"
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignCommands/TreeMoves.hpp"
#include "DesignDocument/AncestorWalk.hpp"
#include "DuzaziDurOred/Session/FirstPlacesWalk.hpp"
#include "DuzaziDurOred/Session/SubtreeNodes.hpp"
#include "Platform/FirstFreeNumberedText.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace zentik {

namespace {

// The first of id-copy, id-copy-2, id-copy-3, ... that neither the document nor this call has taken.
// Ids held where they lie (the sources' in the document, the copies' in a reserved list), not copied.
using CloningIdReference = std::reference_wrapper<const NodeID>;
using CloningIdSet = std::unordered_set<CloningIdReference, std::hash<NodeID>, std::equal_to<NodeID>>;

NodeID cloningFreeCopyId(const NodeID& sourceId, const DesignDocument& document, const CloningIdSet& given) {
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

// Copies of the sources in input order, and for each source the place of its copy (a repeated id is copied
// once, at its first place). Each copy is made where the node table will hold it, so that many copies are
// written once.
struct ClonedSources {
    std::vector<std::shared_ptr<DesignNode>> copies;
    std::vector<std::size_t> copyOfSource;
};

ClonedSources clonedSources(const DesignDocument& document, const std::vector<const DesignNode*>& sources,
                            const std::optional<ComponentInstanceMarkers>& instanceMetadata) {
    // Each distinct source id's place among the copies, whose ids are taken in that order.
    std::unordered_map<CloningIdReference, std::size_t, std::hash<NodeID>, std::equal_to<NodeID>> copyPlaces;
    CloningIdSet given;
    std::vector<NodeID> copyIds;
    ClonedSources result;
    std::vector<const DesignNode*> unique;
    copyPlaces.reserve(sources.size());
    given.reserve(sources.size());
    copyIds.reserve(sources.size());
    result.copyOfSource.reserve(sources.size());
    unique.reserve(sources.size());
    for (const DesignNode* node : sources) {
        const auto [place, isNew] = copyPlaces.try_emplace(node->id, unique.size());
        result.copyOfSource.push_back(place->second);
        if (!isNew) {
            continue;
        }
        copyIds.push_back(cloningFreeCopyId(node->id, document, given));
        given.insert(copyIds.back()); // reserved above, so the list never moves
        unique.push_back(node);
    }
    const auto copyIdOf = [&](const NodeID& sourceId) -> const NodeID* {
        const auto place = copyPlaces.find(sourceId);
        return place == copyPlaces.end() ? nullptr : &copyIds[place->second];
    };

    result.copies.reserve(unique.size());
    for (std::size_t index = 0; index < unique.size(); ++index) {
        const DesignNode& source = *unique[index];
        DesignNode& copy = *result.copies.emplace_back(std::make_shared<DesignNode>(source));
        copy.id = copyIds[index];
        const NodeID* parentCopy = source.parentId ? copyIdOf(*source.parentId) : nullptr;
        copy.parentId = parentCopy == nullptr ? std::nullopt : std::optional<NodeID>(*parentCopy);
        copy.children.clear();
        for (const NodeID& child : source.children) {
            if (const NodeID* childCopy = copyIdOf(child)) {
                copy.children.push_back(*childCopy);
            }
        }
        if (instanceMetadata) {
            copy.metadata.userInfo.insertOrAssign(CanonicalText(ComponentInstanceMarkers::definitionIdKey),
                                                  instanceMetadata->definitionId);
            copy.metadata.userInfo.insertOrAssign(CanonicalText(ComponentInstanceMarkers::instanceIdKey),
                                                  instanceMetadata->instanceId);
        }
    }
    return result;
}

// The nodes below a few roots, each root's subtree in pre-order, with whether each is one of the roots.
struct SubtreeSources {
    using Context = bool;

    std::vector<const DesignNode*> nodes;
    std::vector<bool> isRoot;

    Context enter(const NodeID&, const DesignNode& node, Context root) {
        nodes.push_back(&node);
        isRoot.push_back(root);
        return false;
    }
};

// The children lists of the parents that get copies, each written once however many of its children are
// copied, a copy right after its source.
class CopiesUnderParents {
  public:
    explicit CopiesUnderParents(const DesignDocument& document) : document_(document) {}

    // Whether the node's parent exists and lists it.
    bool listedByParent(const DesignNode& node) {
        if (!node.parentId) {
            return false;
        }
        const std::unordered_set<NodeID>* listed = listedChildren(*node.parentId);
        return listed != nullptr && listed->contains(node.id);
    }

    void add(const NodeID& sourceId, NodeID copyId) { copyBySource_.emplace(sourceId, std::move(copyId)); }

    // Writes each parent's new list into the table.
    void writeInto(NodeTable& table) const {
        for (const auto& [parentId, listed] : listedByParent_) {
            const DesignNode& parent = *document_.find(parentId);
            std::vector<NodeID> children;
            children.reserve(parent.children.size() + copyBySource_.size());
            // Keyed by the map's own entries, so that marking a source placed copies no id.
            std::unordered_set<const NodeID*> placed;
            placed.reserve(copyBySource_.size());
            for (const NodeID& child : parent.children) {
                children.push_back(child);
                const auto copy = copyBySource_.find(child);
                if (copy != copyBySource_.end() && placed.insert(&copy->first).second) {
                    children.push_back(copy->second);
                }
            }
            DesignNode written = parent;
            written.children = std::move(children);
            table.insertOrAssign(parentId, std::move(written));
        }
    }

  private:
    const std::unordered_set<NodeID>* listedChildren(const NodeID& parentId) {
        if (const auto known = listedByParent_.find(parentId); known != listedByParent_.end()) {
            return &known->second;
        }
        const DesignNode* parent = document_.find(parentId);
        if (parent == nullptr) {
            return nullptr;
        }
        return &listedByParent_
                    .emplace(parentId,
                             std::unordered_set<NodeID>(parent->children.begin(), parent->children.end()))
                    .first->second;
    }

    const DesignDocument& document_;
    std::unordered_map<NodeID, std::unordered_set<NodeID>> listedByParent_;
    std::unordered_map<NodeID, NodeID> copyBySource_;
};

// Stores the copies, merged into each shard of the table at once. A few keep the table's log of writes, so
// the check that follows looks at them alone.
void storeCopies(NodeTable& table, std::vector<std::shared_ptr<DesignNode>> copies) {
    std::vector<std::pair<NodeID, NodeTable::ValuePointer>> entries;
    entries.reserve(copies.size());
    for (std::shared_ptr<DesignNode>& copy : copies) {
        NodeID copyId = copy->id;
        entries.emplace_back(std::move(copyId), std::move(copy));
    }
    table.insertAll(std::move(entries));
}

bool isCopiable(const DesignNode* node) {
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked;
}

} // namespace

std::vector<DesignNode> clonedNodes(const DesignDocument& document, const std::vector<DesignNode>& nodes,
                                    const std::optional<ComponentInstanceMarkers>& instanceMetadata) {
    std::vector<const DesignNode*> sources;
    sources.reserve(nodes.size());
    for (const DesignNode& node : nodes) {
        sources.push_back(&node);
    }
    std::vector<DesignNode> copies;
    for (std::shared_ptr<DesignNode>& copy : clonedSources(document, sources, instanceMetadata).copies) {
        copies.push_back(std::move(*copy));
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
    // All subtrees are walked and copied in one pass, every copy is stored and each parent's list written
    // once, so that many selected siblings cost what they copy, not a pass over their parent's list each.
    CopiesUnderParents parents(document);
    std::vector<NodeID> roots;
    for (const NodeID& id : outermostAmong(document, selection.selectedNodeIds())) {
        const DesignNode* node = document.find(id);
        if (isCopiable(node) && parents.listedByParent(*node)) {
            roots.push_back(id);
        }
    }
    if (roots.empty()) {
        return std::nullopt;
    }
    SubtreeSources sources;
    walkFirstPlaces(document, std::span<const NodeID>(roots), true, sources, EnteredSubtreeNodes());
    ClonedSources cloned = clonedSources(document, sources.nodes, std::nullopt);

    std::vector<NodeID> copyIds;
    for (std::size_t index = 0; index < sources.nodes.size(); ++index) {
        if (!sources.isRoot[index]) {
            continue;
        }
        const DesignNode& source = *sources.nodes[index];
        DesignNode& copy = *cloned.copies[cloned.copyOfSource[index]];
        copy.parentId = source.parentId;
        cloningMoveBy(copy.authored.layout, cloningSelectionOffset);
        requireFiniteNumbers(copy.authored.isFinite(), copy.id);
        parents.add(source.id, copy.id);
        copyIds.push_back(copy.id);
    }
    // A copy's id must be free, as creating it by command requires.
    for (const std::shared_ptr<DesignNode>& copy : cloned.copies) {
        if (document.contains(copy->id)) {
            throw CommandError::nodeAlreadyExists(copy->id);
        }
    }
    DesignDocument result = document;
    storeCopies(result.nodesById, std::move(cloned.copies));
    parents.writeInto(result.nodesById);
    std::vector<AnyEditorCommand> commands;
    commands.emplace_back(DuplicateNodeCommand(std::move(result)));
    return EditorEdit{Transaction("Duplicate node", std::move(commands)), std::move(copyIds), std::nullopt};
}

} // namespace zentik
