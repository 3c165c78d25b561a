#include "DesignInteraction/HitTestEngine.hpp"

#include "DesignInteraction/TreeWalk.hpp"

namespace zentik {

namespace {

// Only a node whose own laid-out frame holds the point can be the answer, so one pass over the frames
// finds every node the walk has to reach. Over empty canvas, where the pointer rests most of the time, that
// pass answers and the tree is not walked.
struct FramesHolding {
    bool any = false;
    NodesOnPaths onPaths;
};

// `onPaths` is filled only where the walk may be restricted to it.
FramesHolding framesHolding(Point point, const DesignDocument& document, const ResolvedLayout& layout,
                            bool restrictable) {
    FramesHolding holding{false, NodesOnPaths(document)};
    for (const auto& [id, entry] : layout.nodesById) {
        if (!entry.globalFrame.contains(point)) {
            continue;
        }
        holding.any = true;
        if (!restrictable) {
            break;
        }
        if (const DesignNode* node = document.find(id)) {
            holding.onPaths.addWithAncestors(*node);
        }
    }
    return holding;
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
    // The check just passed; where it also kept its proof, the walk may keep to the paths down to the frames
    // that hold the point (see walksAlongParentLinks).
    const bool restrictable = document.integrityProof.holds();
    const FramesHolding holding = framesHolding(point, document, layout, restrictable);
    if (!holding.any) {
        return std::nullopt;
    }
    HitSearch search(point, options);
    TreeWalk(document, layout, WalkOrder::frontmostFirst, MissingChild::fail,
             restrictable ? &holding.onPaths : nullptr)
        .run(search);
    return search.result();
}

} // namespace zentik
