#include "DesignRendering/RenderCommandBuilder.hpp"

#include "DesignLayout/ChildLists.hpp"
#include "DesignRendering/NodeCommand.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// The ids drawn so far, held where they lie in the document and compared by value. No walk draws more ids
// than the document has nodes, so one flat table of twice that size, made up front, never fills, rehashes or
// allocates again.
class DrawnIds {
  public:
    explicit DrawnIds(std::size_t nodeCount)
        : slots_(std::bit_ceil(std::max<std::size_t>(16, 2 * nodeCount))) {}

    // True the first time an id of this value is offered.
    bool insert(const NodeID* id) {
        const std::size_t mask = slots_.size() - 1;
        for (auto slot = static_cast<std::size_t>(std::hash<NodeID>{}(*id)) & mask;;
             slot = (slot + 1) & mask) {
            if (slots_[slot] == nullptr) {
                slots_[slot] = id;
                return true;
            }
            if (*slots_[slot] == *id) {
                return false;
            }
        }
    }

  private:
    std::vector<const NodeID*> slots_;
};

// The walk keeps its own stack, so a deep tree costs no call stack.
class CommandWalk {
  public:
    CommandWalk(const DesignDocument& document, const ResolvedLayout& layout,
                std::vector<RenderCommand> storage)
        : document_(document), layout_(layout), drawn_(document.nodesById.size()),
          commands_(std::move(storage)) {
        // Each node draws at most one command; reserving spares the moves of a growing list of large records.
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

    // The commands drawn; the handed-in list's entries beyond them are dropped.
    std::vector<RenderCommand> takeCommands() {
        commands_.erase(commands_.begin() + static_cast<std::ptrdiff_t>(written_), commands_.end());
        return std::move(commands_);
    }

  private:
    // A node already found under the id its parent (or the page list) names.
    struct Step {
        const DesignNode* node;
        bool listedUnderOwnId;
    };

    void visit(const Step& step) {
        const DesignNode* node = step.node;
        // Each id is drawn at its first place in the walk only, as the layout records it there.
        if (!drawn_.insert(&node->id) || node->authored.isHidden) {
            return;
        }
        const ResolvedNodeLayout* entry = layout_[node->id];
        if (entry == nullptr) {
            throw RenderCommandBuilderError::layoutMissing(node->id);
        }
        if (std::optional<RenderCommand> command = nodeCommand(*node, entry->globalFrame)) {
            write(std::move(*command));
        }
        pushChildren(*node, step.listedUnderOwnId);
    }

    // Over the handed-in list's next entry while there is one: assigning into a kept command writes its
    // memory once, where emptying the list first would also walk it to destroy every command.
    void write(RenderCommand&& command) {
        if (written_ < commands_.size()) {
            commands_[written_] = std::move(command);
        } else {
            commands_.push_back(std::move(command));
        }
        ++written_;
    }

    // In-flow children first, then absolute, then overlay, each group in list order; pushed last-first so the
    // stack hands them back in that order.
    void pushChildren(const DesignNode& node, bool listedUnderOwnId) {
        ChildLists& children = children_;
        readChildLists(document_, node, listedUnderOwnId, children, filterSlots_);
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
    DrawnIds drawn_;
    std::vector<RenderCommand> commands_;
    std::size_t written_ = 0;
    // The lists of the node being visited, their memory kept from node to node: their entries are pushed
    // onto the walk's stack before the next node's are read.
    ChildLists children_;
    std::vector<const DesignNode*> filterSlots_;
};

} // namespace

std::vector<RenderCommand> RenderCommandBuilder::buildCommands(const DesignDocument& document,
                                                               const ResolvedLayout& layout) const {
    return buildCommands(document, layout, {});
}

std::vector<RenderCommand> RenderCommandBuilder::buildCommands(const DesignDocument& document,
                                                               const ResolvedLayout& layout,
                                                               std::vector<RenderCommand> storage) const {
    document.validateTreeIntegrity();
    CommandWalk walk(document, layout, std::move(storage));
    for (const NodeID& pageId : document.pages) {
        walk.visitPage(pageId);
    }
    return walk.takeCommands();
}

} // namespace zentik
