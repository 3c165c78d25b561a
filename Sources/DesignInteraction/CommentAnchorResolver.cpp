#include "DesignInteraction/CommentAnchorResolver.hpp"

#include "DesignInteraction/TreeWalk.hpp"
#include "DesignLayout/TextMeasure.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// Travel below this on both axes is a click; a region is never smaller on either side.
constexpr double clickTravel = 8;
// How far a text node's hit box reaches beyond its estimated glyphs.
constexpr double textHitMargin = 8;
// How much a frame may differ from its page's size and still count as the page's background.
constexpr double backgroundTolerance = 1;

// A node a comment could attach to. `walkOrder` numbers the nodes in walk order: among nodes of one depth it
// orders exactly as their positions compared level by level (page, then child position per level), without
// a key that grows with depth.
struct Candidate {
    const DesignNode* node;
    Rect frame;
    std::size_t depth;
    std::size_t walkOrder;
};

struct RankedCandidate {
    const Candidate* candidate;
    double distance;
    bool contains;
};

// A frame directly on a page that fills it, give or take a point: clicks on it mean the page itself.
bool isPageBackground(const DesignNode& node, const Rect& frame, const DesignDocument& document,
                      const ResolvedLayout& layout) {
    if (node.type != NodeType::frame || !node.parentId) {
        return false;
    }
    const DesignNode* parent = document.find(*node.parentId);
    if (parent == nullptr || parent->type != NodeType::page) {
        return false;
    }
    const ResolvedNodeLayout* page = layout[*node.parentId];
    return page != nullptr && std::abs(frame.width - page->globalFrame.width) <= backgroundTolerance &&
           std::abs(frame.height - page->globalFrame.height) <= backgroundTolerance;
}

class CandidateCollector {
  public:
    CandidateCollector(const DesignDocument& document, const ResolvedLayout& layout)
        : document_(document), layout_(layout) {}

    WalkControl enter(const WalkedNode& walked) {
        const DesignNode& node = walked.node;
        if (node.authored.isHidden || walked.layout == nullptr) {
            return WalkControl::pastChildren;
        }
        const std::size_t walkOrder = entered_++;
        const Rect& frame = walked.layout->globalFrame;
        if (node.type != NodeType::page && !isPageBackground(node, frame, document_, layout_)) {
            candidates_.push_back(Candidate{&node, frame, walked.depth, walkOrder});
        }
        return WalkControl::intoChildren;
    }

    const std::vector<Candidate>& candidates() const { return candidates_; }

  private:
    const DesignDocument& document_;
    const ResolvedLayout& layout_;
    std::size_t entered_ = 0;
    std::vector<Candidate> candidates_;
};

// Without area a node cannot be pointed at; a NaN coordinate would make the ranking meaningless.
bool hasArea(const Rect& frame) {
    return frame.width > 0 && frame.height > 0 && !std::isnan(frame.x) && !std::isnan(frame.y);
}

// Distance from the point to the box, 0 inside it.
double distanceOutside(const Rect& box, Point point) {
    const double dx = std::max({box.minX() - point.x, point.x - box.maxX(), 0.0});
    const double dy = std::max({box.minY() - point.y, point.y - box.maxY(), 0.0});
    return std::sqrt(dx * dx + dy * dy);
}

bool ranksBefore(const RankedCandidate& lhs, const RankedCandidate& rhs) {
    if (lhs.contains != rhs.contains) {
        return lhs.contains;
    }
    if (lhs.distance != rhs.distance) {
        return lhs.distance < rhs.distance;
    }
    if (lhs.candidate->depth != rhs.candidate->depth) {
        return lhs.candidate->depth > rhs.candidate->depth;
    }
    return lhs.candidate->walkOrder > rhs.candidate->walkOrder;
}

} // namespace

Rect commentHitBox(const DesignNode& node, const Rect& globalFrame) {
    if (node.type != NodeType::text) {
        return globalFrame;
    }
    const Size glyphs = textContentSize(node);
    double width = 0;
    double height = 0;
    if (glyphs.width <= globalFrame.width) {
        width = std::max(glyphs.width, 1.0);
        height = glyphs.height;
    } else {
        // Wrapped at the frame's width: as many lines as the estimate needs.
        width = globalFrame.width;
        height = glyphs.height * std::ceil(glyphs.width / std::max(globalFrame.width, 1.0));
    }
    height = std::min(height, globalFrame.height);
    return {globalFrame.x - textHitMargin, globalFrame.y - textHitMargin, width + 2 * textHitMargin,
            height + 2 * textHitMargin};
}

CommentAnchor CommentAnchorResolver::anchor(Point from, Point to, const DesignDocument& document,
                                            const ResolvedLayout& layout) const {
    std::optional<NodeID> target = targetNodeId(from, document, layout);
    const double dx = std::abs(to.x - from.x);
    const double dy = std::abs(to.y - from.y);
    if (dx < clickTravel && dy < clickTravel) {
        return target ? CommentAnchor::pointOnNode(from, std::move(*target)) : CommentAnchor::point(from);
    }
    const Rect region{std::min(from.x, to.x), std::min(from.y, to.y), dx > clickTravel ? dx : clickTravel,
                      dy > clickTravel ? dy : clickTravel};
    return target ? CommentAnchor::rectOnNode(region, std::move(*target)) : CommentAnchor::rect(region);
}

std::optional<NodeID> CommentAnchorResolver::targetNodeId(Point point, const DesignDocument& document,
                                                          const ResolvedLayout& layout) const {
    CandidateCollector collector(document, layout);
    TreeWalk(document, layout, WalkOrder::listed, MissingChild::skip).run(collector);
    std::vector<RankedCandidate> kept;
    for (const Candidate& candidate : collector.candidates()) {
        if (!hasArea(candidate.frame)) {
            continue;
        }
        const Rect box = commentHitBox(*candidate.node, candidate.frame);
        const bool contains = box.contains(point);
        const double distance = contains ? 0.0 : distanceOutside(box, point);
        // A distance that is not a number is never near.
        if (contains || distance <= nearbyThreshold) {
            kept.push_back(RankedCandidate{&candidate, distance, contains});
        }
    }
    if (kept.empty()) {
        return std::nullopt;
    }
    std::stable_sort(kept.begin(), kept.end(), ranksBefore);
    return kept.front().candidate->node->id;
}

} // namespace zentik
