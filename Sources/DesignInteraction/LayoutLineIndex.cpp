/*
 * Sorts a layout's frames by each of six edge and middle lines and, where walksAlongParentLinks()
 * allows it, records the order in which a tree walk meets the nodes. The constructor does both:
 * the walk fills walkPlaces_, one slot per layout entry, then each line gets its own sorted list.
 * walkPlace() reads a slot back by the entry's offset in nodesById, so the entry must belong to
 * this same layout.
 */
#include "DesignInteraction/LayoutLineIndex.hpp"

#include "DesignInteraction/TreeWalk.hpp"

#include <cmath>
#include <limits>

namespace zentik {

double frameLine(const Rect& frame, FrameLine line) noexcept {
    switch (line) {
    case FrameLine::minX:
        return frame.x;
    case FrameLine::midX:
        return frame.x + frame.width * 0.5;
    case FrameLine::maxX:
        return frame.x + frame.width;
    case FrameLine::minY:
        return frame.y;
    case FrameLine::midY:
        return frame.y + frame.height * 0.5;
    case FrameLine::maxY:
        return frame.y + frame.height;
    }
    return frame.x;
}

namespace {

constexpr std::uint32_t neverMet = std::numeric_limits<std::uint32_t>::max();

// Numbers the laid-out nodes in the order the walk meets them, noting those in hidden subtrees.
class WalkPlaces {
  public:
    WalkPlaces(const ResolvedLayout& layout, std::vector<LayoutLineIndex::WalkPlace>& places)
        : layout_(layout), places_(places) {}

    WalkControl enter(const WalkedNode& walked) {
        const bool hidden = walked.node.authored.isHidden || (walked.depth > 0 && hiddenAbove(walked.depth));
        // Drops flags left by a deeper, finished branch; slot depth - 1 still holds the parent's
        // flag, as a parent is met before its children.
        hiddenAtDepth_.resize(walked.depth + 1);
        hiddenAtDepth_[walked.depth] = hidden;
        if (walked.layout != nullptr) {
            const auto entry = layout_.nodesById.find(walked.node.id);
            if (entry != layout_.nodesById.end()) {
                places_[static_cast<std::size_t>(entry - layout_.nodesById.begin())] = {order_, hidden};
            }
        }
        // Nodes without a layout entry are counted too, so the stored numbers may have gaps but
        // still rise in walk order.
        ++order_;
        return WalkControl::intoChildren;
    }

  private:
    bool hiddenAbove(std::size_t depth) const {
        return depth - 1 < hiddenAtDepth_.size() && hiddenAtDepth_[depth - 1];
    }

    const ResolvedLayout& layout_;
    std::vector<LayoutLineIndex::WalkPlace>& places_;
    std::vector<bool> hiddenAtDepth_;
    std::uint32_t order_ = 0;
};

} // namespace

std::optional<LayoutLineIndex::WalkPlace> LayoutLineIndex::walkPlace(const Entry& entry) const {
    if (walkPlaces_.empty()) {
        return std::nullopt;
    }
    // Pointer subtraction gives the same offset that WalkPlaces stored under, as long as nodesById
    // has not changed since.
    const auto position = static_cast<std::size_t>(&entry - &*layout_->nodesById.begin());
    if (position >= walkPlaces_.size() || walkPlaces_[position].order == neverMet) {
        return std::nullopt;
    }
    return walkPlaces_[position];
}

LayoutLineIndex::LayoutLineIndex(const ResolvedLayout& layout, const DesignDocument& document)
    : layout_(&layout), document_(&document) {
    if (walksAlongParentLinks(document) && layout.nodesById.size() < neverMet) {
        walkPlaces_.assign(layout.nodesById.size(), WalkPlace{neverMet, false});
        WalkPlaces places(layout, walkPlaces_);
        TreeWalk(document, layout, WalkOrder::listed, MissingChild::skip).run(places);
    }
    for (std::size_t line = 0; line < orders_.size(); ++line) {
        Order& order = orders_[line];
        order.reserve(layout.nodesById.size());
        for (const Entry& entry : layout.nodesById) {
            const double position = frameLine(entry.second.globalFrame, static_cast<FrameLine>(line));
            // A NaN would break the ordering that std::sort and the later binary searches rely on.
            if (!std::isnan(position)) {
                order.push_back({position, &entry});
            }
        }
        // Entries at equal positions end up in no fixed order among themselves.
        std::sort(order.begin(), order.end(),
                  [](const Placed& left, const Placed& right) { return left.position < right.position; });
    }
}

} // namespace zentik
