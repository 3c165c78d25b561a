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

} // namespace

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

TreeWalk::TreeWalk(const DesignDocument& document, const ResolvedLayout& layout, WalkOrder order,
                   MissingChild missingChild)
    : document_(document), layout_(layout), order_(order), missingChild_(missingChild),
      entered_(document.nodesById.size()) {}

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

void TreeWalk::pushFrontmostChildren(const Step& parent) {
    if (parent.listedUnderOwnId && parent.node->children.empty()) {
        return;
    }
    ChildLists children = readChildLists(document_, *parent.node, parent.listedUnderOwnId);
    if (!children.readable()) {
        if (missingChild_ == MissingChild::fail) {
            throw children.failure();
        }
        if (children.missingIsNode) {
            return;
        }
        // Read again as if the missing entries were not listed. Rare, so the copied list does not matter.
        const DesignNode& owner = parent.listedUnderOwnId ? *parent.node : *document_.find(parent.node->id);
        DesignNode present;
        present.id = owner.id;
        std::copy_if(owner.children.begin(), owner.children.end(), std::back_inserter(present.children),
                     [this](const NodeID& childId) { return document_.contains(childId); });
        children = readChildLists(document_, present, true);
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
