#include "DesignLayout/ChildLists.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_set>

namespace zentik {

namespace {

// Short lists are searched directly; longer ones keep a set so a 10,000-child row stays linear.
constexpr std::size_t directSearchLimit = 16;

class FirstOccurrenceFilter {
  public:
    explicit FirstOccurrenceFilter(std::size_t listLength) : useSet_(listLength > directSearchLimit) {
        if (useSet_) {
            seen_.reserve(listLength);
        }
    }

    // True the first time a node is offered. Equal ids find the same table entry, so the entry's address
    // stands for the id.
    bool admit(const DesignNode* node) {
        if (useSet_) {
            return seen_.insert(node).second;
        }
        const auto end = listed_.begin() + static_cast<std::ptrdiff_t>(listedCount_);
        if (std::find(listed_.begin(), end, node) != end) {
            return false;
        }
        listed_[listedCount_++] = node;
        return true;
    }

  private:
    bool useSet_;
    // Short lists, the common case, need no allocation.
    std::array<const DesignNode*, directSearchLimit> listed_{};
    std::size_t listedCount_ = 0;
    std::unordered_set<const DesignNode*> seen_;
};

} // namespace

DesignDocumentError ChildLists::failure() const {
    return missingIsNode ? DesignDocumentError::nodeNotFound(*missingId)
                         : DesignDocumentError::childNotFound(*missingId);
}

bool isFloating(const DesignNode& node) noexcept {
    return node.authored.layout.positioning != PositioningMode::inFlow;
}

ChildLists readChildLists(const DesignDocument& document, const DesignNode& node, bool listedUnderOwnId) {
    ChildLists lists;
    const DesignNode* owner = listedUnderOwnId ? &node : document.find(node.id);
    if (owner == nullptr) {
        lists.missingId = &node.id;
        lists.missingIsNode = true;
        return lists;
    }
    // All lookups first, into `inFlow`: they do not depend on each other, so they are under way together. The
    // list is then filtered in place.
    const std::vector<NodeID>& listed = owner->children;
    std::vector<const DesignNode*>& inFlow = lists.inFlow;
    inFlow.reserve(listed.size());
    for (const NodeID& childId : listed) {
        const DesignNode* child = document.find(childId);
        if (child == nullptr) {
            return ChildLists{{}, {}, true, &childId, false};
        }
        inFlow.push_back(child);
    }
    FirstOccurrenceFilter filter(listed.size());
    std::size_t kept = 0;
    for (std::size_t index = 0; index < listed.size(); ++index) {
        const DesignNode* child = inFlow[index];
        if (!filter.admit(child)) {
            continue;
        }
        lists.listedUnderOwnIds = lists.listedUnderOwnIds && child->id == listed[index];
        if (isFloating(*child)) {
            lists.floating.push_back(child);
        } else {
            inFlow[kept++] = child;
        }
    }
    inFlow.resize(kept);
    return lists;
}

} // namespace zentik
