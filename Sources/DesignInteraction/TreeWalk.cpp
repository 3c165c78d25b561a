#include "DesignInteraction/TreeWalk.hpp"

#include "DesignLayout/ChildLists.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace zentik {

namespace {

bool isAbsolute(const DesignNode* node) {
    return node->authored.layout.positioning == PositioningMode::absolute;
}

} // namespace

TreeWalk::TreeWalk(const DesignDocument& document, WalkOrder order, MissingChild missingChild)
    : document_(document), order_(order), missingChild_(missingChild) {}

bool TreeWalk::enterFirstTime(const DesignNode& node) {
    bool& entered = entered_[&node];
    if (entered) {
        return false;
    }
    entered = true;
    return true;
}

// Each page once, at its first place in the list.
void TreeWalk::pushPages() {
    std::vector<Step> pages;
    AddressMap<DesignNode, bool> listed;
    for (const NodeID& pageId : document_.pages) {
        const DesignNode* page = document_.find(pageId);
        if (page == nullptr) {
            continue;
        }
        bool& seen = listed[page];
        if (!seen) {
            seen = true;
            pages.push_back(Step{page, 0, page->id == pageId, false});
        }
    }
    // The stack hands back last what was pushed first.
    if (order_ == WalkOrder::listed) {
        pending_.insert(pending_.end(), pages.rbegin(), pages.rend());
    } else {
        pending_.insert(pending_.end(), pages.begin(), pages.end());
    }
}

void TreeWalk::pushChildren(const Step& step) {
    if (order_ == WalkOrder::listed) {
        pushListedChildren(step);
    } else {
        pushFrontmostChildren(step);
    }
}

// The whole list is read before any child is pushed, so a failing list fails before its first child is
// walked. A repeated child is pushed each time; the visited set lets only its first place count.
void TreeWalk::pushListedChildren(const Step& step) {
    const DesignNode* owner = step.listedUnderOwnId ? step.node : document_.find(step.node->id);
    if (owner == nullptr) {
        if (missingChild_ == MissingChild::fail) {
            throw DesignDocumentError::nodeNotFound(step.node->id);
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
        listedChildren_.push_back(Step{child, step.depth + 1, child->id == childId, false});
    }
    pending_.insert(pending_.end(), listedChildren_.rbegin(), listedChildren_.rend());
}

void TreeWalk::pushFrontmostChildren(const Step& step) {
    ChildLists children = readChildLists(document_, *step.node, step.listedUnderOwnId);
    if (!children.readable()) {
        if (missingChild_ == MissingChild::fail) {
            throw children.failure();
        }
        if (children.missingIsNode) {
            return;
        }
        // Read again as if the missing entries were not listed. Rare, so the copied list does not matter.
        const DesignNode& owner = step.listedUnderOwnId ? *step.node : *document_.find(step.node->id);
        DesignNode present;
        present.id = owner.id;
        std::copy_if(owner.children.begin(), owner.children.end(), std::back_inserter(present.children),
                     [this](const NodeID& childId) { return document_.contains(childId); });
        children = readChildLists(document_, present, true);
    }
    std::stable_partition(children.floating.begin(), children.floating.end(), isAbsolute);
    // Pushed in drawing order (in-flow, absolute, overlay), so the stack hands back the frontmost first.
    for (const DesignNode* child : children.inFlow) {
        pending_.push_back(Step{child, step.depth + 1, children.listedUnderOwnIds, false});
    }
    for (const DesignNode* child : children.floating) {
        pending_.push_back(Step{child, step.depth + 1, children.listedUnderOwnIds, false});
    }
}

} // namespace zentik
