#include "DesignInteraction/MultiSelection.hpp"

#include "DesignInteraction/TreeWalk.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace zentik {

namespace {

// The kinds a marquee can take whole, children and all.
bool isGroupingType(NodeType type) noexcept {
    switch (type) {
    case NodeType::frame:
    case NodeType::row:
    case NodeType::column:
    case NodeType::group:
    case NodeType::button:
    case NodeType::card:
        return true;
    default:
        return false;
    }
}

// Overlap along one axis, 0 when the spans are apart.
double overlap(double minA, double maxA, double minB, double maxB) noexcept {
    const double length = std::min(maxA, maxB) - std::max(minA, minB);
    return length > 0 ? length : 0.0;
}

// Each node learns whether something below it was taken before it decides about itself.
class MarqueeSearch {
  public:
    MarqueeSearch(const Rect& marquee, const ResolvedLayout& layout) : marquee_(marquee), layout_(layout) {}

    WalkControl enter(const DesignNode& node, std::size_t /*depth*/) {
        if (node.authored.isHidden) {
            return WalkControl::pastChildren;
        }
        const ResolvedNodeLayout* entry = layout_[node.id];
        if (isGroupingType(node.type) && !node.children.empty() && entry != nullptr &&
            substantiallyContains(marquee_, entry->globalFrame,
                                  MarqueeSelectionEngine::wholeContainerShare)) {
            take(node.id);
            return WalkControl::pastChildren;
        }
        open_.push_back(Open{entry, false});
        return WalkControl::intoChildren;
    }

    WalkControl leave(const DesignNode& node) {
        const Open open = open_.back();
        open_.pop_back();
        if (open.somethingTaken) {
            markTakenBelowParent();
        } else if (node.type != NodeType::page && open.entry != nullptr &&
                   open.entry->globalFrame.intersects(marquee_)) {
            take(node.id);
        }
        return WalkControl::pastChildren;
    }

    std::vector<NodeID> takeSelected() { return std::move(selected_); }

  private:
    // A node whose children are being visited: its layout entry and whether anything below it was taken.
    struct Open {
        const ResolvedNodeLayout* entry;
        bool somethingTaken;
    };

    void take(const NodeID& id) {
        selected_.push_back(id);
        markTakenBelowParent();
    }
    void markTakenBelowParent() {
        if (!open_.empty()) {
            open_.back().somethingTaken = true;
        }
    }

    const Rect& marquee_;
    const ResolvedLayout& layout_;
    std::vector<Open> open_;
    std::vector<NodeID> selected_;
};

} // namespace

Rect rectContaining(Point a, Point b) noexcept {
    const double x = std::min(a.x, b.x);
    const double y = std::min(a.y, b.y);
    return {x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y};
}

bool substantiallyContains(const Rect& receiver, const Rect& other, double threshold) noexcept {
    if (receiver.width <= 0 || receiver.height <= 0 || other.width <= 0 || other.height <= 0) {
        return false;
    }
    const double width = overlap(receiver.minX(), receiver.maxX(), other.minX(), other.maxX());
    const double height = overlap(receiver.minY(), receiver.maxY(), other.minY(), other.maxY());
    return (width * height) / (other.width * other.height) >= threshold;
}

std::optional<SelectionBounds> SelectionGeometry::boundingBox(const std::vector<NodeID>& nodeIds,
                                                              const ResolvedLayout& layout) const {
    std::optional<SelectionBounds> bounds;
    double maxX = 0;
    double maxY = 0;
    for (const NodeID& id : nodeIds) {
        const ResolvedNodeLayout* entry = layout[id];
        if (entry == nullptr) {
            continue;
        }
        const Rect& frame = entry->globalFrame;
        if (!bounds) {
            bounds = SelectionBounds{{}, frame};
            maxX = frame.maxX();
            maxY = frame.maxY();
        } else {
            bounds->frame.x = std::min(bounds->frame.x, frame.x);
            bounds->frame.y = std::min(bounds->frame.y, frame.y);
            maxX = std::max(maxX, frame.maxX());
            maxY = std::max(maxY, frame.maxY());
        }
        bounds->nodeIds.push_back(id);
    }
    if (bounds) {
        bounds->frame.width = maxX - bounds->frame.x;
        bounds->frame.height = maxY - bounds->frame.y;
    }
    return bounds;
}

std::vector<NodeID> MarqueeSelectionEngine::selectNodes(const Rect& marquee, const DesignDocument& document,
                                                        const ResolvedLayout& layout) const {
    MarqueeSearch search(marquee, layout);
    TreeWalk(document, WalkOrder::listed, MissingChild::fail).run(search);
    return search.takeSelected();
}

} // namespace zentik
