#include "DesignInteraction/SnapEngine.hpp"

#include "DesignInteraction/TreeWalk.hpp"

#include <cmath>
#include <utility>

namespace zentik {

namespace {

// Hidden subtrees are skipped; a node without a layout entry or listed in `excluding` offers no lines, but
// its children still do.
template <class Target> class TargetSearch {
  public:
    TargetSearch(const std::unordered_set<NodeID>& excluding, std::vector<Target>& vertical,
                 std::vector<Target>& horizontal)
        : excluding_(excluding), vertical_(vertical), horizontal_(horizontal) {}

    WalkControl enter(const WalkedNode& walked) {
        const DesignNode& node = walked.node;
        if (node.authored.isHidden) {
            return WalkControl::pastChildren;
        }
        if (walked.layout != nullptr && !excluding_.contains(node.id)) {
            const Rect& frame = walked.layout->globalFrame;
            vertical_.push_back({frame.x, SnapAnchor::leading, &node.id});
            vertical_.push_back({frame.x + frame.width * 0.5, SnapAnchor::centerX, &node.id});
            vertical_.push_back({frame.x + frame.width, SnapAnchor::trailing, &node.id});
            horizontal_.push_back({frame.y, SnapAnchor::top, &node.id});
            horizontal_.push_back({frame.y + frame.height * 0.5, SnapAnchor::centerY, &node.id});
            horizontal_.push_back({frame.y + frame.height, SnapAnchor::bottom, &node.id});
        }
        return WalkControl::intoChildren;
    }

  private:
    const std::unordered_set<NodeID>& excluding_;
    std::vector<Target>& vertical_;
    std::vector<Target>& horizontal_;
};

} // namespace

SnapEngine::SnapCandidates SnapEngine::snapCandidates(const std::unordered_set<NodeID>& excluding,
                                                      const DesignDocument& document,
                                                      const ResolvedLayout& layout) const {
    SnapCandidates candidates;
    candidates.vertical.reserve(3 * layout.size());
    candidates.horizontal.reserve(3 * layout.size());
    TargetSearch<SnapTarget> search(excluding, candidates.vertical, candidates.horizontal);
    TreeWalk(document, layout, WalkOrder::listed, MissingChild::fail).run(search);
    return candidates;
}

std::optional<SnapEngine::SnapMatch> SnapEngine::nearestSnap(const std::vector<SnapPoint>& sources,
                                                             const std::vector<SnapTarget>& targets,
                                                             SnapAxis axis) const {
    const SnapPoint* matchedSource = nullptr;
    const SnapTarget* matchedTarget = nullptr;
    double matchedDistance = 0;
    for (const SnapPoint& source : sources) {
        for (const SnapTarget& target : targets) {
            const double distance = std::abs(target.position - source.position);
            // Written so that a distance that is not a number never snaps.
            if (!(distance <= tolerance)) {
                continue;
            }
            if (matchedTarget == nullptr || distance < matchedDistance) {
                matchedSource = &source;
                matchedTarget = &target;
                matchedDistance = distance;
            }
        }
    }
    if (matchedTarget == nullptr) {
        return std::nullopt;
    }
    return SnapMatch{matchedTarget->position - matchedSource->position,
                     SnapGuide{axis, matchedTarget->position, matchedSource->anchor, matchedTarget->anchor,
                               *matchedTarget->nodeId}};
}

SnapResult SnapEngine::snapMove(const Rect& frame, const std::unordered_set<NodeID>& excluding,
                                const DesignDocument& document, const ResolvedLayout& layout) const {
    const SnapCandidates candidates = snapCandidates(excluding, document, layout);
    const std::optional<SnapMatch> x = nearestSnap({{frame.x, SnapAnchor::leading},
                                                    {frame.x + frame.width * 0.5, SnapAnchor::centerX},
                                                    {frame.x + frame.width, SnapAnchor::trailing}},
                                                   candidates.vertical, SnapAxis::vertical);
    const std::optional<SnapMatch> y = nearestSnap({{frame.y, SnapAnchor::top},
                                                    {frame.y + frame.height * 0.5, SnapAnchor::centerY},
                                                    {frame.y + frame.height, SnapAnchor::bottom}},
                                                   candidates.horizontal, SnapAxis::horizontal);
    SnapResult result{frame, {}, {}};
    if (x) {
        result.translation.x = x->offset;
        result.frame.x = frame.x + x->offset;
        result.guides.push_back(x->guide);
    }
    if (y) {
        result.translation.y = y->offset;
        result.frame.y = frame.y + y->offset;
        result.guides.push_back(y->guide);
    }
    return result;
}

SnapResult SnapEngine::snapResize(const Rect& frame, ResizeHandle handle,
                                  const std::unordered_set<NodeID>& excluding, const DesignDocument& document,
                                  const ResolvedLayout& layout, Size minimumSize) const {
    const SnapCandidates candidates = snapCandidates(excluding, document, layout);
    Rect snapped = frame;
    std::vector<SnapGuide> guides;
    if (movesLeftEdge(handle)) {
        if (auto match =
                nearestSnap({{frame.x, SnapAnchor::leading}}, candidates.vertical, SnapAxis::vertical)) {
            snapped.x = frame.x + match->offset;
            snapped.width = frame.width - match->offset;
            guides.push_back(std::move(match->guide));
        }
    } else if (movesRightEdge(handle)) {
        if (auto match = nearestSnap({{frame.x + frame.width, SnapAnchor::trailing}}, candidates.vertical,
                                     SnapAxis::vertical)) {
            snapped.width = frame.width + match->offset;
            guides.push_back(std::move(match->guide));
        }
    }
    if (movesTopEdge(handle)) {
        if (auto match =
                nearestSnap({{frame.y, SnapAnchor::top}}, candidates.horizontal, SnapAxis::horizontal)) {
            snapped.y = frame.y + match->offset;
            snapped.height = frame.height - match->offset;
            guides.push_back(std::move(match->guide));
        }
    } else if (movesBottomEdge(handle)) {
        if (auto match = nearestSnap({{frame.y + frame.height, SnapAnchor::bottom}}, candidates.horizontal,
                                     SnapAxis::horizontal)) {
            snapped.height = frame.height + match->offset;
            guides.push_back(std::move(match->guide));
        }
    }
    snapped = keepingMinimumSize(snapped, handle, minimumSize);
    return SnapResult{snapped, {snapped.x - frame.x, snapped.y - frame.y}, std::move(guides)};
}

} // namespace zentik
