#include "DuzaziDurOred/Session/Rules/DuplicationEdits.hpp"

#include "DesignCommands/CommandChecks.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignCommands/TreeMoves.hpp"
#include "DesignDocument/AncestorWalk.hpp"
#include "DesignDocument/PointedIDSet.hpp"
#include "DuzaziDurOred/Session/Rules/FirstPlacesWalk.hpp"
#include "DuzaziDurOred/Session/Rules/SubtreeNodes.hpp"
#include "Platform/FirstFreeNumberedText.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace zentik {

namespace {

// Sets `copyId` to the first of id-copy, id-copy-2, id-copy-3, ... that neither the document nor this call
// has taken. Ids given by this call are held where they lie (in the plan's reserved list), not copied; the
// id is made where it will stay, since the last candidate looked at is the one kept.
void cloningFreeCopyId(const NodeID& sourceId, const DesignDocument& document, const PointedIDSet& given,
                       NodeID& copyId) {
    firstFreeNumberedText(sourceId.rawValue() + "-copy", [&](const std::string& candidate) {
        copyId = NodeID(candidate);
        return document.contains(copyId) || given.contains(&copyId);
    });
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

// The copy ids of the sources, in input order, and for each source the place of its copy (a repeated id is
// copied once, at its first place). The copies are made one by one afterwards (makeCopy), each where the
// node table will hold it, so that a caller finishes a copy while it is still in the cache.
class CloningPlan {
  public:
    CloningPlan(const DesignDocument& document, const std::vector<const DesignNode*>& sources) {
        copyPlaces_.reserve(sources.size());
        given_.reserve(sources.size());
        copyOfSource_.reserve(sources.size());
        unique_.reserve(sources.size());
        for (const DesignNode* node : sources) {
            const auto [place, isNew] = copyPlaces_.tryEmplace(&node->id, unique_.size());
            copyOfSource_.push_back(place->value);
            if (isNew) {
                unique_.push_back(node);
            }
        }
        takeCopyIds(document);
    }

    std::size_t copyCount() const noexcept { return unique_.size(); }
    std::size_t copyOfSource(std::size_t sourceIndex) const { return copyOfSource_[sourceIndex]; }
    const DesignNode& sourceOfCopy(std::size_t copyIndex) const { return *unique_[copyIndex]; }
    const NodeID& copyId(std::size_t copyIndex) const { return copyIds_[copyIndex]; }
    // The place among the copies of the source with this id, or null when it is not copied.
    const std::size_t* copyOf(const NodeID& sourceId) const { return copyPlaces_.find(&sourceId); }

    // The copy of one source: its id, and parent and child links that point to copies.
    std::shared_ptr<DesignNode>
    makeCopy(std::size_t copyIndex, const std::optional<ComponentInstanceMarkers>& instanceMetadata) const {
        const DesignNode& source = *unique_[copyIndex];
        auto copy = std::make_shared<DesignNode>(source);
        copy->id = copyIds_[copyIndex];
        const NodeID* parentCopy = source.parentId ? copyIdOf(*source.parentId) : nullptr;
        copy->parentId = parentCopy == nullptr ? std::nullopt : std::optional<NodeID>(*parentCopy);
        copy->children.clear();
        for (const NodeID& child : source.children) {
            if (const NodeID* childCopy = copyIdOf(child)) {
                copy->children.push_back(*childCopy);
            }
        }
        if (instanceMetadata) {
            copy->metadata.userInfo.insertOrAssign(CanonicalText(ComponentInstanceMarkers::definitionIdKey),
                                                   instanceMetadata->definitionId);
            copy->metadata.userInfo.insertOrAssign(CanonicalText(ComponentInstanceMarkers::instanceIdKey),
                                                   instanceMetadata->instanceId);
        }
        return copy;
    }

  private:
    // Each copy's id, in copy order. The first candidate, id-copy, is nearly always free: the document is
    // asked about the candidates a batch at a time, so that in a large document the waits for its table
    // overlap; a taken candidate goes through the full search.
    void takeCopyIds(const DesignDocument& document) {
        copyIds_.reserve(unique_.size()); // the given set holds the ids where they lie: they never move
        for (const DesignNode* source : unique_) {
            copyIds_.emplace_back(source->id.rawValue() + "-copy");
        }
        std::array<const DesignNode*, candidateBatch> inDocument;
        for (std::size_t first = 0; first < copyIds_.size(); first += candidateBatch) {
            const std::size_t count = std::min(candidateBatch, copyIds_.size() - first);
            document.findEach(std::span<const NodeID>(copyIds_).subspan(first, count), inDocument.data());
            for (std::size_t index = first; index < first + count; ++index) {
                if (inDocument[index - first] != nullptr || given_.contains(&copyIds_[index])) {
                    cloningFreeCopyId(unique_[index]->id, document, given_, copyIds_[index]);
                }
                given_.insert(&copyIds_[index]);
            }
        }
    }

    static constexpr std::size_t candidateBatch = 64;

    const NodeID* copyIdOf(const NodeID& sourceId) const {
        const std::size_t* place = copyPlaces_.find(&sourceId);
        return place == nullptr ? nullptr : &copyIds_[*place];
    }

    // Each distinct source id's place among the copies, whose ids are taken in that order. The sources' ids
    // are held where they lie in the document.
    PointedIDMap<std::size_t> copyPlaces_;
    PointedIDSet given_;
    std::vector<NodeID> copyIds_;
    std::vector<std::size_t> copyOfSource_;
    std::vector<const DesignNode*> unique_;
};

// The children lists of the parents that get copies, each written once however many of its children are
// copied, a copy right after its source. Ids are held where they lie (in the document's nodes and in the
// cloning plan), never copied into the sets. Each copied root's place in its parent's list is kept when the
// root is looked at, so writing the lists reads each list once and looks no child up.
class CopiesUnderParents {
  public:
    // Where a parent lists a node: the parent's place among those looked at and the node's first entry.
    struct Listing {
        std::size_t parent;
        std::size_t entry;
    };

    explicit CopiesUnderParents(const DesignDocument& document) : document_(document) {}

    // Where the node's parent lists it, or none when the parent is missing or does not list it. The node
    // must be the document's own.
    std::optional<Listing> listingOf(const DesignNode& node) {
        if (!node.parentId) {
            return std::nullopt;
        }
        const std::size_t* parent = listedChildren(*node.parentId);
        if (parent == nullptr) {
            return std::nullopt;
        }
        const ListedParent& listed = parents_[*parent];
        const NodeID* entry = listed.children.kept(&node.id);
        if (entry == nullptr) {
            return std::nullopt;
        }
        return Listing{*parent, static_cast<std::size_t>(entry - listed.node->children.data())};
    }

    // Puts the copy right after the entry of its root. Each copy is placed once.
    void placeCopy(const Listing& listing, std::size_t copy) {
        parents_[listing.parent].copiesAfter.emplace_back(listing.entry, copy);
    }

    // Each parent's new list, with the copies placed.
    std::vector<std::pair<NodeID, std::vector<NodeID>>> childLists(const CloningPlan& plan) {
        std::vector<std::pair<NodeID, std::vector<NodeID>>> lists;
        lists.reserve(parents_.size());
        for (const auto& known : placeOfParent_) {
            ListedParent& parent = parents_[known.value];
            std::vector<std::pair<std::size_t, std::size_t>>& copies = parent.copiesAfter;
            // Siblings selected in list order are placed in that order already.
            if (!std::is_sorted(copies.begin(), copies.end())) {
                std::sort(copies.begin(), copies.end());
            }
            const std::vector<NodeID>& listed = parent.node->children;
            std::vector<NodeID> children;
            children.reserve(listed.size() + copies.size());
            std::size_t next = 0;
            for (const auto& [entry, copy] : copies) {
                children.insert(children.end(), listed.begin() + static_cast<std::ptrdiff_t>(next),
                                listed.begin() + static_cast<std::ptrdiff_t>(entry + 1));
                children.push_back(plan.copyId(copy));
                next = entry + 1;
            }
            children.insert(children.end(), listed.begin() + static_cast<std::ptrdiff_t>(next), listed.end());
            lists.emplace_back(*known.id, std::move(children));
        }
        return lists;
    }

  private:
    struct ListedParent {
        const DesignNode* node;
        PointedIDSet children;
        // (entry, copy): the copies to write right after the entries of their roots.
        std::vector<std::pair<std::size_t, std::size_t>> copiesAfter;
    };

    // The parent's place in parents_, or null when it is missing.
    const std::size_t* listedChildren(const NodeID& parentId) {
        if (const std::size_t* known = placeOfParent_.find(&parentId)) {
            return known;
        }
        const DesignNode* parent = document_.find(parentId);
        if (parent == nullptr) {
            return nullptr;
        }
        PointedIDSet listed;
        listed.reserve(parent->children.size());
        for (const NodeID& child : parent->children) {
            listed.insert(&child);
        }
        parents_.push_back(ListedParent{parent, std::move(listed), {}});
        return &placeOfParent_.tryEmplace(&parentId, parents_.size() - 1).first->value;
    }

    const DesignDocument& document_;
    PointedIDMap<std::size_t> placeOfParent_;
    std::vector<ListedParent> parents_;
};

bool isCopiable(const DesignNode* node) {
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked;
}

// The nodes below the copied roots, each root's subtree in pre-order, with whether each is one of the roots.
// A root that gets no copy (a page, a locked node, one its parent does not list) is passed over with its
// subtree, so each root is looked up once, by the walk.
class SubtreeSources {
  public:
    enum class Context : std::uint8_t { root, below, passedOver };

    explicit SubtreeSources(CopiesUnderParents& parents) : parents_(parents) {}

    Context enter(const NodeID&, const DesignNode& node, Context context) {
        if (context == Context::passedOver) {
            return Context::passedOver;
        }
        if (context == Context::root) {
            const std::optional<CopiesUnderParents::Listing> listing =
                isCopiable(&node) ? parents_.listingOf(node) : std::nullopt;
            if (!listing) {
                return Context::passedOver;
            }
            rootListings.emplace_back(nodes.size(), *listing);
        }
        nodes.push_back(&node);
        return Context::below;
    }

    std::vector<const DesignNode*> nodes;
    // (node, where its parent lists it) for the nodes that are roots, in walk order.
    std::vector<std::pair<std::size_t, CopiesUnderParents::Listing>> rootListings;

  private:
    CopiesUnderParents& parents_;
};

} // namespace

std::vector<DesignNode> clonedNodes(const DesignDocument& document, const std::vector<DesignNode>& nodes,
                                    const std::optional<ComponentInstanceMarkers>& instanceMetadata) {
    std::vector<const DesignNode*> sources;
    sources.reserve(nodes.size());
    for (const DesignNode& node : nodes) {
        sources.push_back(&node);
    }
    const CloningPlan plan(document, sources);
    std::vector<DesignNode> copies;
    copies.reserve(plan.copyCount());
    for (std::size_t index = 0; index < plan.copyCount(); ++index) {
        copies.push_back(std::move(*plan.makeCopy(index, instanceMetadata)));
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
    const std::vector<NodeID> roots = outermostAmong(document, selection.selectedNodeIds());
    SubtreeSources sources(parents);
    walkFirstPlaces(document, std::span<const NodeID>(roots), SubtreeSources::Context::root, sources,
                    EnteredSubtreeNodes());
    if (sources.nodes.empty()) {
        return std::nullopt;
    }
    const CloningPlan plan(document, sources.nodes);
    std::vector<bool> isRootCopy(plan.copyCount(), false);
    for (const auto& [index, listing] : sources.rootListings) {
        const std::size_t copy = plan.copyOfSource(index);
        if (!isRootCopy[copy]) { // a root listed twice is copied once, where it is first listed
            isRootCopy[copy] = true;
            parents.placeCopy(listing, copy);
        }
    }

    // Each copy is finished as soon as it is made, while it is still in the cache.
    std::vector<NodeTable::ValuePointer> copies;
    copies.reserve(plan.copyCount());
    std::vector<NodeID> copyIds;
    copyIds.reserve(plan.copyCount()); // a growing list would copy every id again on each doubling
    for (std::size_t index = 0; index < plan.copyCount(); ++index) {
        // Its id is free in the document, as creating it by command requires: the plan took it so.
        std::shared_ptr<DesignNode> copy = plan.makeCopy(index, std::nullopt);
        if (isRootCopy[index]) {
            const DesignNode& source = plan.sourceOfCopy(index);
            copy->parentId = source.parentId;
            cloningMoveBy(copy->authored.layout, cloningSelectionOffset);
            requireFiniteNumbers(copy->authored.isFinite(), copy->id);
            copyIds.push_back(copy->id);
        }
        copies.push_back(std::move(copy));
    }
    DesignDocument result = document;
    // Whole subtrees below existing parents: the tree check then looks at the copies alone.
    result.addSubtrees(std::move(copies), parents.childLists(plan));
    std::vector<AnyEditorCommand> commands;
    commands.emplace_back(DuplicateNodeCommand(std::move(result)));
    return EditorEdit{Transaction("Duplicate node", std::move(commands)), std::move(copyIds), std::nullopt};
}

} // namespace zentik
