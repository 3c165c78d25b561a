#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zentik {

// The six lines of a frame: its left edge, middle and right edge, then its top edge, middle and bottom edge,
// computed as snapping and measuring compute them (x, x + width * 0.5, x + width, and the same for y).
enum class FrameLine { minX, midX, maxX, minY, midY, maxY };

// The entries of one layout sorted by each of their six lines, so that a question about the frames whose
// line lies near a position reads those frames only, not the whole layout: a gesture step asks it many times
// over a layout that stays the same from its first step to its last. Building costs a sort per line. An entry
// whose line is not a number is left out of that line's order, as no distance to it is ever in reach. Where
// the document keeps its integrity proof (see walksAlongParentLinks) it also holds the order in which the
// canvas's walk over the pages meets each laid-out node, so that a search that breaks ties by that order need
// not walk. Holds pointers into the layout and the document, which must outlive it unchanged.
class LayoutLineIndex {
  public:
    using Entry = FlatNodeMapEntry<ResolvedNodeLayout>;
    // Where the walk meets an entry's node: its place in the walk's order, and whether it lies in a hidden
    // subtree (itself hidden or below a hidden node).
    struct WalkPlace {
        std::uint32_t order = 0;
        bool inHiddenSubtree = false;
    };

    LayoutLineIndex(const ResolvedLayout& layout, const DesignDocument& document);

    // The layout and document it orders; a caller holding others asks them instead.
    const ResolvedLayout& layout() const noexcept { return *layout_; }
    const DesignDocument& document() const noexcept { return *document_; }
    // Whether it holds the walk's order, and where the walk meets the node of `entry` (an entry of its
    // layout): none for a node the walk never meets.
    bool hasWalkOrder() const noexcept { return !walkPlaces_.empty(); }
    std::optional<WalkPlace> walkPlace(const Entry& entry) const;

    // Every entry whose `line` lies within [low, high], ordered by it; none where the bounds are not numbers.
    template <class Visit> void visitWithin(FrameLine line, double low, double high, Visit&& visit) const {
        if (!(low <= high)) {
            return;
        }
        const std::vector<Placed>& order = orders_[static_cast<std::size_t>(line)];
        for (auto placed = firstAtOrAbove(order, low); placed != order.end() && placed->position <= high;
             ++placed) {
            visit(*placed->entry);
        }
    }

    // The entries whose `line` lies at `from` or beyond it (above it when `upward`, below it otherwise),
    // nearest first, for as long as `visit(entry, distance)` answers true; distance is the line's distance to
    // `from`, computed as `line - from` upward and `from - line` downward.
    template <class Visit> void visitOutward(FrameLine line, double from, bool upward, Visit&& visit) const {
        if (from != from) {
            return;
        }
        const std::vector<Placed>& order = orders_[static_cast<std::size_t>(line)];
        if (upward) {
            for (auto placed = firstAtOrAbove(order, from); placed != order.end(); ++placed) {
                if (!visit(*placed->entry, placed->position - from)) {
                    return;
                }
            }
            return;
        }
        for (auto placed = firstAbove(order, from); placed != order.begin();) {
            --placed;
            if (!visit(*placed->entry, from - placed->position)) {
                return;
            }
        }
    }

  private:
    struct Placed {
        double position;
        const Entry* entry;
    };
    using Order = std::vector<Placed>;

    static Order::const_iterator firstAtOrAbove(const Order& order, double position) {
        return std::lower_bound(order.begin(), order.end(), position,
                                [](const Placed& placed, double value) { return placed.position < value; });
    }
    static Order::const_iterator firstAbove(const Order& order, double position) {
        return std::upper_bound(order.begin(), order.end(), position,
                                [](double value, const Placed& placed) { return value < placed.position; });
    }

    const ResolvedLayout* layout_;
    const DesignDocument* document_;
    std::array<Order, 6> orders_;
    // By entry position in the layout; order is never-met where the walk does not meet the node.
    std::vector<WalkPlace> walkPlaces_;
};

// The line of a frame, with the arithmetic the snapping and measuring use.
double frameLine(const Rect& frame, FrameLine line) noexcept;

// The line index of an owner's layout, made at its first use and kept while the owner's version of the
// layout stays the same.
class LayoutLineIndexCache {
  public:
    LayoutLineIndexCache() = default;
    // A copy starts empty: the index it would copy points into another owner's layout.
    LayoutLineIndexCache(const LayoutLineIndexCache& /*other*/) noexcept {}
    LayoutLineIndexCache& operator=(const LayoutLineIndexCache& /*other*/) noexcept {
        index_.reset();
        return *this;
    }
    ~LayoutLineIndexCache() = default;

    // The index of `layout` and `document`, made again when either or the version differ from the last
    // call's.
    const LayoutLineIndex& index(const ResolvedLayout& layout, const DesignDocument& document,
                                 std::uint64_t version) {
        if (!index_ || version_ != version || &index_->layout() != &layout ||
            &index_->document() != &document) {
            index_.emplace(layout, document);
            version_ = version;
        }
        return *index_;
    }

  private:
    std::optional<LayoutLineIndex> index_;
    std::uint64_t version_ = 0;
};

} // namespace zentik
