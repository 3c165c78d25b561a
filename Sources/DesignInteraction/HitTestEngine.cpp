#include "DesignInteraction/HitTestEngine.hpp"

#include "DesignInteraction/TreeWalk.hpp"

#include <algorithm>

namespace zentik {

namespace {

// Only a node whose own laid-out frame holds the point can be the answer. Over empty canvas, where the
// pointer rests most of the time, one pass over the frames answers and the tree is not walked.
bool someFrameHolds(const ResolvedLayout& layout, Point point) {
    return std::any_of(layout.nodesById.begin(), layout.nodesById.end(),
                       [point](const auto& entry) { return entry.second.globalFrame.contains(point); });
}

// Frontmost first, a node after its children: the first node that qualifies is the answer.
class HitSearch {
  public:
    HitSearch(Point point, HitTestOptions options) : point_(point), options_(options) {}

    WalkControl enter(const WalkedNode& walked) const {
        const bool searched = !walked.node.authored.isHidden && walked.layout != nullptr;
        return searched ? WalkControl::intoChildren : WalkControl::pastChildren;
    }

    WalkControl leave(const WalkedNode& walked) {
        const Rect& frame = walked.layout->globalFrame;
        if (!canAnswer(walked.node) || !frame.contains(point_)) {
            return WalkControl::pastChildren;
        }
        result_ = HitTestResult{walked.node.id, frame};
        return WalkControl::stop;
    }

    const std::optional<HitTestResult>& result() const { return result_; }

  private:
    bool canAnswer(const DesignNode& node) const {
        return (node.type != NodeType::page || options_.canSelectPages) &&
               (!node.authored.isLocked || options_.canSelectLockedNodes);
    }

    Point point_;
    HitTestOptions options_;
    std::optional<HitTestResult> result_;
};

} // namespace

std::optional<HitTestResult> HitTestEngine::hitTest(Point point, const DesignDocument& document,
                                                    const ResolvedLayout& layout,
                                                    HitTestOptions options) const {
    document.validateTreeIntegrity();
    if (!someFrameHolds(layout, point)) {
        return std::nullopt;
    }
    HitSearch search(point, options);
    TreeWalk(document, layout, WalkOrder::frontmostFirst, MissingChild::fail).run(search);
    return search.result();
}

} // namespace zentik
