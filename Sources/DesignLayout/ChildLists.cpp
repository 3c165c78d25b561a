#include "DesignLayout/ChildLists.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentik {

namespace {

// Short lists are searched directly; longer ones keep a set of slots so a 10,000-child row stays linear.
constexpr std::size_t directSearchLimit = 16;

class FirstOccurrenceFilter {
  public:
    // Long lists use `slots`, whose memory a caller may keep from one list to the next.
    FirstOccurrenceFilter(std::size_t listLength, std::vector<const DesignNode*>& slots)
        : slots_(slots), useSlots_(listLength > directSearchLimit) {
        if (useSlots_) {
            const std::size_t capacity = std::bit_ceil(2 * listLength);
            shift_ = 64U - static_cast<unsigned>(std::countr_zero(capacity));
            slots_.assign(capacity, nullptr);
        }
    }

    // True the first time a node is offered. Equal ids find the same table entry, so the entry's address
    // stands for the id.
    bool admit(const DesignNode* node) {
        if (useSlots_) {
            return admitToSlots(node);
        }
        const auto end = listed_.begin() + static_cast<std::ptrdiff_t>(listedCount_);
        if (std::find(listed_.begin(), end, node) != end) {
            return false;
        }
        listed_[listedCount_++] = node;
        return true;
    }

  private:
    // Open addressing over one array at most half full: one allocation per list instead of one per child.
    bool admitToSlots(const DesignNode* node) {
        const std::size_t mask = slots_.size() - 1;
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
        // The multiplication moves the address bits that differ to the top, where the shift takes them.
        std::size_t position = static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ULL) >> shift_) & mask;
        while (slots_[position] != nullptr) {
            if (slots_[position] == node) {
                return false;
            }
            position = (position + 1) & mask;
        }
        slots_[position] = node;
        return true;
    }

    // Short lists, the common case, need no allocation.
    std::array<const DesignNode*, directSearchLimit> listed_{};
    std::size_t listedCount_ = 0;
    std::vector<const DesignNode*>& slots_;
    bool useSlots_;
    unsigned shift_ = 64; // keeps the top bits that index the slots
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
    std::vector<const DesignNode*> filterSlots;
    readChildLists(document, node, listedUnderOwnId, lists, filterSlots, false);
    return lists;
}

void readChildLists(const DesignDocument& document, const DesignNode& node, bool listedUnderOwnId,
                    ChildLists& lists, std::vector<const DesignNode*>& filterSlots, bool eachListedOnce) {
    lists.inFlow.clear();
    lists.floating.clear();
    lists.listedUnderOwnIds = true;
    lists.missingId = nullptr;
    lists.missingIsNode = false;
    const DesignNode* owner = listedUnderOwnId ? &node : document.find(node.id);
    if (owner == nullptr) {
        lists.missingId = &node.id;
        lists.missingIsNode = true;
        return;
    }
    // All lookups first, into `inFlow`: they do not depend on each other, so they are under way together. The
    // list is then filtered in place.
    const std::vector<NodeID>& listed = owner->children;
    std::vector<const DesignNode*>& inFlow = lists.inFlow;
    inFlow.resize(listed.size());
    document.findEach(listed, inFlow.data());
    const auto missing = std::find(inFlow.begin(), inFlow.end(), nullptr);
    if (missing != inFlow.end()) {
        lists.missingId = &listed[static_cast<std::size_t>(missing - inFlow.begin())];
        inFlow.clear();
        return;
    }
    // A list known to repeat nothing is not filtered: for a long one the filter's table is as large as the
    // list, and each child would be looked for at a random place in it.
    FirstOccurrenceFilter filter(eachListedOnce ? 0 : listed.size(), filterSlots);
    std::size_t kept = 0;
    for (std::size_t index = 0; index < listed.size(); ++index) {
        prefetchAhead(inFlow, index);
        const DesignNode* child = inFlow[index];
        // A list known to repeat nothing also names each child by the id it is stored under.
        if (!eachListedOnce) {
            if (!filter.admit(child)) {
                continue;
            }
            lists.listedUnderOwnIds = lists.listedUnderOwnIds && child->id == listed[index];
        }
        if (isFloating(*child)) {
            lists.floating.push_back(child);
        } else {
            inFlow[kept++] = child;
        }
    }
    inFlow.resize(kept);
}

} // namespace zentik
