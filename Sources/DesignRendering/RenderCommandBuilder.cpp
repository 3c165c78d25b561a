#include "DesignRendering/RenderCommandBuilder.hpp"

#include "DesignLayout/ChildLists.hpp"
#include "DesignRendering/NodeCommand.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// prefetchNode, and the lines a node's command is made from.
void prefetchForDrawing(const DesignNode* node) noexcept {
    prefetchNode(node);
    const AuthoredProperties& authored = node->authored;
    __builtin_prefetch(&authored.style.fill);
    __builtin_prefetch(&authored.style.opacity);
    __builtin_prefetch(&authored.isHidden);
}

// The ids drawn so far, held where they lie in the document and compared by value. No walk draws more ids
// than the document has nodes, so one flat table of twice that size, made up front, never fills, rehashes or
// allocates again. Each slot keeps its id's hash, so a probe reads another node's id only when the hashes
// match: a walk over many nodes would otherwise wait on memory for the nodes it passes on the way.
class DrawnIds {
  public:
    explicit DrawnIds(std::size_t nodeCount)
        : slots_(std::bit_ceil(std::max<std::size_t>(16, 2 * nodeCount))) {}

    // True the first time an id of this value is offered.
    bool insert(const NodeID* id) {
        const std::size_t mask = slots_.size() - 1;
        const std::uint64_t hash = id->text().hash();
        for (auto slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
            Slot& taken = slots_[slot];
            if (taken.id == nullptr) {
                taken = Slot{id, hash};
                return true;
            }
            if (taken.hash == hash && *taken.id == *id) {
                return false;
            }
        }
    }

    // Asks for the slot where insert(&id) starts probing.
    void prefetch(const NodeID& id) const {
        __builtin_prefetch(&slots_[static_cast<std::size_t>(id.text().hash()) & (slots_.size() - 1)]);
    }

  private:
    struct Slot {
        const NodeID* id = nullptr;
        std::uint64_t hash = 0;
    };
    std::vector<Slot> slots_;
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
            prefetchAhead();
            visit(step);
        }
    }

    // The commands drawn; the handed-in list's entries beyond them are dropped.
    std::vector<RenderCommand> takeCommands() {
        commands_.erase(commands_.begin() + static_cast<std::ptrdiff_t>(written_), commands_.end());
        return std::move(commands_);
    }

  private:
    // In two stages: a node's lines first, and once they have had time to arrive, its slot among the drawn
    // ids, which its id's hash locates.
    void prefetchAhead() const {
        const std::size_t count = pending_.size();
        if (count >= 2 * prefetchDistance) {
            prefetchForDrawing(pending_[count - 2 * prefetchDistance].node);
        }
        if (count >= prefetchDistance) {
            drawn_.prefetch(pending_[count - prefetchDistance].node->id);
        }
    }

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
