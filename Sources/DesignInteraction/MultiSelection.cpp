/*
 * Finds the nodes a marquee takes and the box around a set of nodes. selectNodes() walks the
 * document with MarqueeSearch: enter() either takes a container whole or opens a level in
 * somethingTakenBelow_, and leave() closes that level and takes the node itself only if nothing
 * below it was taken. The selection therefore never holds both a node and one of its ancestors.
 */
#include "DesignInteraction/MultiSelection.hpp"

#include "DesignDocument/NodeTypeGroups.hpp"
#include "DesignInteraction/TreeWalk.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace zentik {

namespace {

// The kinds a marquee can take whole, children and all.
bool isGroupingType(NodeType type) noexcept {
    return type != NodeType::page && isContainerType(type);
}

// Overlap along one axis, 0 when the spans are apart.
double overlap(double minA, double maxA, double minB, double maxB) noexcept {
    const double length = std::min(maxA, maxB) - std::max(minA, minB);
    return length > 0 ? length : 0.0;
}

// Each node learns whether something below it was taken before it decides about itself.
class MarqueeSearch {
  public:
    explicit MarqueeSearch(const Rect& marquee) : marquee_(marquee) {}

    WalkControl enter(const WalkedNode& walked) {
        const DesignNode& node = walked.node;
        if (node.authored.isHidden) {
            return WalkControl::pastChildren;
        }
        // A container without children is left to the overlap test in leave(), like a leaf; one
        // covered too little has its children tried one by one.
        if (isGroupingType(node.type) && !node.children.empty() && walked.layout != nullptr &&
            substantiallyContains(marquee_, walked.layout->globalFrame,
                                  MarqueeSelectionEngine::wholeContainerShare)) {
            take(node.id);
            return WalkControl::pastChildren;
        }
        // Pushes and pops must pair up: leave() pops this flag, and the paths above that skip the
        // children push none.
        somethingTakenBelow_.push_back(false);
        return WalkControl::intoChildren;
    }

    WalkControl leave(const WalkedNode& walked) {
        const bool somethingTaken = somethingTakenBelow_.back();
        somethingTakenBelow_.pop_back();
        if (somethingTaken) {
            // Passes the mark one level up, so that ancestors further out are not taken either.
            markTakenBelowParent();
        } else if (walked.node.type != NodeType::page && walked.layout != nullptr &&
                   walked.layout->globalFrame.intersects(marquee_)) {
            take(walked.node.id);
        }
        return WalkControl::pastChildren;
    }

    std::vector<NodeID> takeSelected() { return std::move(selected_); }

  private:
    void take(const NodeID& id) {
        selected_.push_back(id);
        markTakenBelowParent();
    }
    void markTakenBelowParent() {
        if (!somethingTakenBelow_.empty()) {
            somethingTakenBelow_.back() = true;
        }
    }

    const Rect& marquee_;
    // Per node whose children are being visited, innermost last: whether anything below it was taken.
    std::vector<bool> somethingTakenBelow_;
    std::vector<NodeID> selected_;
};

} // namespace

// The corners may come in either order: (10, 40) and (4, 50) give x 4, y 40, width 6, height 10.
Rect rectContaining(Point a, Point b) noexcept {
    const double x = std::min(a.x, b.x);
    const double y = std::min(a.y, b.y);
    return {x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y};
}

bool substantiallyContains(const Rect& receiver, const Rect& other, double threshold) noexcept {
    // Also keeps the division below from dividing by a zero area.
    if (receiver.width <= 0 || receiver.height <= 0 || other.width <= 0 || other.height <= 0) {
        return false;
    }
    const double width = overlap(receiver.minX(), receiver.maxX(), other.minX(), other.maxX());
    const double height = overlap(receiver.minY(), receiver.maxY(), other.minY(), other.maxY());
    // The share is of the other frame's area: covering 50 by 100 of a 100 by 100 frame gives 0.5.
    return (width * height) / (other.width * other.height) >= threshold;
}

std::optional<SelectionBounds> SelectionGeometry::boundingBox(const std::vector<NodeID>& nodeIds,
                                                              const ResolvedLayout& layout) const {
    std::optional<SelectionBounds> bounds;
    // The right and bottom edges are tracked apart because the frame's x and y may still move.
    // Frames spanning x 10 to 30 and then 0 to 20 end with x 0 and maxX 30, so the width set at
    // the end is 30.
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
        // Ids without a layout entry never get here, so the result lists just the nodes its frame
        // covers.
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
    MarqueeSearch search(marquee);
    TreeWalk(document, layout, WalkOrder::listed, MissingChild::fail).run(search);
    return search.takeSelected();
}

} // namespace zentik
