#include "DesignInteraction/HitTestEngine.hpp"

#include "DesignInteraction/TreeWalk.hpp"

#include <vector>

namespace zentik {

namespace {

// Frontmost first, a node after its children: the first node that qualifies is the answer.
class HitSearch {
  public:
    HitSearch(Point point, const ResolvedLayout& layout, HitTestOptions options)
        : point_(point), layout_(layout), options_(options) {}

    WalkControl enter(const DesignNode& node, std::size_t /*depth*/) {
        if (node.authored.isHidden) {
            return WalkControl::pastChildren;
        }
        const ResolvedNodeLayout* entry = layout_[node.id];
        if (entry == nullptr) {
            return WalkControl::pastChildren;
        }
        open_.push_back(entry);
        return WalkControl::intoChildren;
    }

    WalkControl leave(const DesignNode& node) {
        const Rect frame = open_.back()->globalFrame;
        open_.pop_back();
        if (!canAnswer(node) || !frame.contains(point_)) {
            return WalkControl::pastChildren;
        }
        result_ = HitTestResult{node.id, frame};
        return WalkControl::stop;
    }

    const std::optional<HitTestResult>& result() const { return result_; }

  private:
    bool canAnswer(const DesignNode& node) const {
        return (node.type != NodeType::page || options_.canSelectPages) &&
               (!node.authored.isLocked || options_.canSelectLockedNodes);
    }

    Point point_;
    const ResolvedLayout& layout_;
    HitTestOptions options_;
    // The layout entries of the nodes whose children are being tried, innermost last.
    std::vector<const ResolvedNodeLayout*> open_;
    std::optional<HitTestResult> result_;
};

} // namespace

std::optional<HitTestResult> HitTestEngine::hitTest(Point point, const DesignDocument& document,
                                                    const ResolvedLayout& layout,
                                                    HitTestOptions options) const {
    document.validateTreeIntegrity();
    HitSearch search(point, layout, options);
    TreeWalk(document, WalkOrder::frontmostFirst, MissingChild::fail).run(search);
    return search.result();
}

} // namespace zentik
