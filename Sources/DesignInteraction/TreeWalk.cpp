#include "DesignInteraction/TreeWalk.hpp"

#include "DesignLayout/ChildLists.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace zentik {

namespace {

bool isAbsolute(const DesignNode* node) {
    return node->authored.layout.positioning == PositioningMode::absolute;
}

// The children as if only the entries `kept` admits were listed; their order and split stay as in the
// whole list.
template <class Kept>
ChildLists readKeptChildLists(const DesignDocument& document, const DesignNode& owner, Kept kept) {
    DesignNode present;
    present.id = owner.id;
    std::copy_if(owner.children.begin(), owner.children.end(), std::back_inserter(present.children), kept);
    return readChildLists(document, present, true);
}

} // namespace

void NodesOnPaths::addWithAncestors(const DesignNode& node) {
    for (const DesignNode* current = &node; current != nullptr && ids_.insert(&current->id).second;) {
        current = current->parentId ? document_.find(*current->parentId) : nullptr;
    }
}

bool walksAlongParentLinks(const DesignDocument& document) {
    try {
        document.validateTreeIntegrity();
    } catch (const DesignDocumentError&) {
        return false;
    }
    return document.integrityProof.holds();
}

EnteredNodes::EnteredNodes(std::size_t nodeCount) {
    std::size_t capacity = 16;
    shift_ = 64 - 4;
    while (capacity < 2 * nodeCount) {
        capacity *= 2;
        --shift_;
    }
    slots_.assign(capacity, nullptr);
}

bool EnteredNodes::insert(const DesignNode* node) {
    // Addresses share their low bits (alignment); a multiplication by an odd constant moves the bits that
    // differ to the top, where the shift takes them.
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
    const std::size_t mask = slots_.size() - 1;
    for (auto slot = static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ULL) >> shift_);;
         slot = (slot + 1) & mask) {
        if (slots_[slot] == node) {
            return false;
        }
        if (slots_[slot] == nullptr) {
            slots_[slot] = node;
            return true;
        }
    }
}

// A restricted walk enters only nodes of its set, so the entered set is sized by that.
TreeWalk::TreeWalk(const DesignDocument& document, const ResolvedLayout& layout, WalkOrder order,
                   MissingChild missingChild, const NodesOnPaths* within)
    : document_(document), layout_(layout), order_(order), missingChild_(missingChild), within_(within),
      entered_(within != nullptr ? within->size() : document.nodesById.size()) {}

// The layout entry is looked up when the node is pushed: the lookups of one list do not depend on each
// other, so they are under way together instead of one per step.
TreeWalk::Step TreeWalk::step(const DesignNode* node, std::size_t depth, bool listedUnderOwnId) const {
    return Step{node, layout_[node->id], depth, listedUnderOwnId, false};
}

// Each page once, at its first place in the list.
void TreeWalk::pushPages() {
    std::vector<Step> pages;
    EnteredNodes listed(document_.pages.size());
    for (const NodeID& pageId : document_.pages) {
        if (!isWalked(pageId)) {
            continue;
        }
        const DesignNode* page = document_.find(pageId);
        if (page != nullptr && listed.insert(page)) {
            pages.push_back(step(page, 0, page->id == pageId));
        }
    }
    // The stack hands back last what was pushed first.
    if (order_ == WalkOrder::listed) {
        pending_.insert(pending_.end(), pages.rbegin(), pages.rend());
    } else {
        pending_.insert(pending_.end(), pages.begin(), pages.end());
    }
}

void TreeWalk::pushChildren(const Step& parent) {
    if (order_ == WalkOrder::listed) {
        pushListedChildren(parent);
    } else {
        pushFrontmostChildren(parent);
    }
}

// The whole list is read before any child is pushed, so a failing list fails before its first child is
// walked. A repeated child is pushed each time; the entered set lets only its first place count.
void TreeWalk::pushListedChildren(const Step& parent) {
    const DesignNode* owner = parent.listedUnderOwnId ? parent.node : document_.find(parent.node->id);
    if (owner == nullptr) {
        if (missingChild_ == MissingChild::fail) {
            throw DesignDocumentError::nodeNotFound(parent.node->id);
        }
        return;
    }
    listedChildren_.clear();
    for (const NodeID& childId : owner->children) {
        if (!isWalked(childId)) {
            continue;
        }
        const DesignNode* child = document_.find(childId);
        if (child == nullptr) {
            if (missingChild_ == MissingChild::fail) {
                throw DesignDocumentError::childNotFound(childId);
            }
            continue;
        }
        listedChildren_.push_back(step(child, parent.depth + 1, child->id == childId));
    }
    pending_.insert(pending_.end(), listedChildren_.rbegin(), listedChildren_.rend());
}

// A restricted walk leaves the other entries out before they are looked up.
ChildLists TreeWalk::readWalkedChildLists(const Step& parent) const {
    if (within_ == nullptr) {
        return readChildLists(document_, *parent.node, parent.listedUnderOwnId);
    }
    const DesignNode* owner = parent.listedUnderOwnId ? parent.node : document_.find(parent.node->id);
    if (owner == nullptr) {
        return readChildLists(document_, *parent.node, false); // reports the missing node
    }
    return readKeptChildLists(document_, *owner, [this](const NodeID& childId) { return isWalked(childId); });
}

void TreeWalk::pushFrontmostChildren(const Step& parent) {
    if (parent.listedUnderOwnId && parent.node->children.empty()) {
        return;
    }
    ChildLists children = readWalkedChildLists(parent);
    if (!children.readable()) {
        if (missingChild_ == MissingChild::fail) {
            throw children.failure();
        }
        if (children.missingIsNode) {
            return;
        }
        // Read again as if the missing entries were not listed. Rare, so the copied list does not matter.
        const DesignNode& owner = parent.listedUnderOwnId ? *parent.node : *document_.find(parent.node->id);
        children = readKeptChildLists(document_, owner, [this](const NodeID& childId) {
            return document_.contains(childId) && isWalked(childId);
        });
    }
    std::stable_partition(children.floating.begin(), children.floating.end(), isAbsolute);
    // Pushed in drawing order (in-flow, absolute, overlay), so the stack hands back the frontmost first.
    const std::size_t depth = parent.depth + 1;
    for (const DesignNode* child : children.inFlow) {
        pending_.push_back(step(child, depth, children.listedUnderOwnIds));
    }
    for (const DesignNode* child : children.floating) {
        pending_.push_back(step(child, depth, children.listedUnderOwnIds));
    }
}

} // namespace zentik
