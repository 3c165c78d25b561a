#include "DesignRendering/RenderCommandBuilder.hpp"

#include "DesignLayout/ChildLists.hpp"
#include "DesignRendering/NodeCommand.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// Ids that point into the document, so none is copied; they compare by value.
struct PointedIDHash {
    std::size_t operator()(const NodeID* id) const noexcept { return std::hash<NodeID>{}(*id); }
};
struct PointedIDEqual {
    bool operator()(const NodeID* lhs, const NodeID* rhs) const noexcept { return *lhs == *rhs; }
};

// The walk keeps its own stack, so a deep tree costs no call stack.
class CommandWalk {
  public:
    CommandWalk(const DesignDocument& document, const ResolvedLayout& layout)
        : document_(document), layout_(layout) {
        // Each node draws at most one command; reserving spares the moves of a growing list of large records.
        drawn_.reserve(document.nodesById.size());
        commands_.reserve(document.nodesById.size());
    }

    void visitPage(const NodeID& pageId) {
        const DesignNode* page = document_.find(pageId);
        if (page == nullptr) {
            throw RenderCommandBuilderError::nodeNotFound(pageId);
        }
        pending_.push_back(Step{page, page->id == pageId});
        while (!pending_.empty()) {
            const Step step = pending_.back();
            pending_.pop_back();
            visit(step);
        }
    }

    std::vector<RenderCommand> takeCommands() { return std::move(commands_); }

  private:
    // A node already found under the id its parent (or the page list) names.
    struct Step {
        const DesignNode* node;
        bool listedUnderOwnId;
    };

    void visit(const Step& step) {
        const DesignNode* node = step.node;
        // Each id is drawn at its first place in the walk only, as the layout records it there.
        if (!drawn_.insert(&node->id).second || node->authored.isHidden) {
            return;
        }
        const ResolvedNodeLayout* entry = layout_[node->id];
        if (entry == nullptr) {
            throw RenderCommandBuilderError::layoutMissing(node->id);
        }
        if (std::optional<RenderCommand> command = nodeCommand(*node, entry->globalFrame)) {
            commands_.push_back(std::move(*command));
        }
        pushChildren(*node, step.listedUnderOwnId);
    }

    // In-flow children first, then absolute, then overlay, each group in list order; pushed last-first so the
    // stack hands them back in that order.
    void pushChildren(const DesignNode& node, bool listedUnderOwnId) {
        ChildLists children = readChildLists(document_, node, listedUnderOwnId);
        if (!children.readable()) {
            throw children.failure();
        }
        std::stable_partition(children.floating.begin(), children.floating.end(),
                              [](const DesignNode* child) {
                                  return child->authored.layout.positioning == PositioningMode::absolute;
                              });
        for (std::size_t index = children.floating.size(); index-- > 0;) {
            pending_.push_back(Step{children.floating[index], children.listedUnderOwnIds});
        }
        for (std::size_t index = children.inFlow.size(); index-- > 0;) {
            pending_.push_back(Step{children.inFlow[index], children.listedUnderOwnIds});
        }
    }

    const DesignDocument& document_;
    const ResolvedLayout& layout_;
    std::vector<Step> pending_;
    std::unordered_set<const NodeID*, PointedIDHash, PointedIDEqual> drawn_;
    std::vector<RenderCommand> commands_;
};

} // namespace

std::vector<RenderCommand> RenderCommandBuilder::buildCommands(const DesignDocument& document,
                                                               const ResolvedLayout& layout) const {
    document.validateTreeIntegrity();
    CommandWalk walk(document, layout);
    for (const NodeID& pageId : document.pages) {
        walk.visitPage(pageId);
    }
    return walk.takeCommands();
}

} // namespace zentik
