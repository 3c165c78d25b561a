#include "DesignRendering/RenderCommandBuilder.hpp"

#include "DesignLayout/ChildLists.hpp"
#include "DesignLayout/LayoutScratch.hpp"
#include "DesignRendering/NodeCommand.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// Asks for the lines the walk reads of a node: its id, child list, positioning and hidden flag, and what its
// command is made from.
void prefetchForDrawing(const DesignNode* node) noexcept {
    const AuthoredProperties& authored = node->authored;
    __builtin_prefetch(&node->id);
    __builtin_prefetch(&node->children);
    __builtin_prefetch(&authored.layout.positioning);
    __builtin_prefetch(&authored.style.fill);
    __builtin_prefetch(&authored.style.stroke);
    __builtin_prefetch(&authored.style.opacity);
    __builtin_prefetch(&authored.style.fontWeight);
    __builtin_prefetch(&authored.text);
    __builtin_prefetch(&authored.isHidden);
}

// The ids drawn so far, held where they lie in the document and compared by value. The walk knows how many
// ids it may offer at most (the document's nodes, or its pages), so one flat table of twice that size, made
// up front, never fills, rehashes or allocates again. Each slot keeps its id's hash, so a probe reads another
// node's id only when the hashes match: a walk over many nodes would otherwise wait on memory for the nodes
// it passes on the way.
class DrawnIds {
  public:
    explicit DrawnIds(std::size_t mostIds) : slots_(std::bit_ceil(std::max<std::size_t>(16, 2 * mostIds))) {}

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

  private:
    struct Slot {
        const NodeID* id = nullptr;
        std::uint64_t hash = 0;
    };
    std::vector<Slot> slots_;
};

// The layout's entries in the order the engine placed them, which is the order of this walk but for
// absolute children listed after overlay ones: each lookup tries the entry after the last one found before it
// hashes the id, so the walk reads the entries one after the other.
class LayoutEntries {
  public:
    explicit LayoutEntries(const ResolvedLayout& layout) : entries_(layout.nodesById) {}

    // The entry of `id`, as the layout's subscript finds it; null when there is none.
    const ResolvedNodeLayout* find(const NodeID& id) {
        const auto begin = entries_.begin();
        if (next_ < entries_.size() && begin[static_cast<std::ptrdiff_t>(next_)].first == id) {
            return &begin[static_cast<std::ptrdiff_t>(next_++)].second;
        }
        const auto found = entries_.find(id);
        if (found == entries_.end()) {
            return nullptr;
        }
        next_ = static_cast<std::size_t>(found - begin) + 1;
        return &found->second;
    }

  private:
    const FlatNodeMap<ResolvedNodeLayout>& entries_;
    std::size_t next_ = 0;
};

// The walk keeps its own stack, so a deep tree costs no call stack. A node's list is read a few children at
// a time, and each in-flow child is drawn as soon as it is read: the child's lines are still cached when it
// is drawn, where reading a long list whole first would fetch every child twice. A list the layout pass read
// already (`layoutPass`, when given) is walked as the pass left it, without looking its children up again.
class CommandWalk {
  public:
    CommandWalk(const DesignDocument& document, const ResolvedLayout& layout,
                std::vector<RenderCommand> storage, const LayoutScratch* layoutPass)
        : document_(document), entries_(layout), listedOnce_(eachNodeIsListedOnce(document)),
          layoutPass_(listedOnce_ ? layoutPass : nullptr),
          drawn_(listedOnce_ ? document.pages.size() : document.nodesById.size()),
          commands_(std::move(storage)) {
        // Each node draws at most one command; reserving spares the moves of a growing list of large records.
        commands_.reserve(document.nodesById.size());
    }

    void visitPage(const NodeID& pageId) {
        const DesignNode* page = document_.find(pageId);
        if (page == nullptr) {
            throw RenderCommandBuilderError::nodeNotFound(pageId);
        }
        // A page listed twice is drawn once however the nodes below it are listed.
        if (listedOnce_ && !drawn_.insert(&page->id)) {
            return;
        }
        visit(Child{page, page->id == pageId});
        while (!frames_.empty()) {
            step();
        }
    }

    // The commands drawn; the handed-in list's entries beyond them are dropped.
    std::vector<RenderCommand> takeCommands() {
        commands_.erase(commands_.begin() + static_cast<std::ptrdiff_t>(written_), commands_.end());
        return std::move(commands_);
    }

  private:
    // How many children of one list are looked up together: their lookups do not depend on each other, so
    // they are under way at once, and the children are drawn while their lines are still cached.
    static constexpr std::size_t lookAhead = 16;

    // A node already found under the id its parent (or the page list) names.
    struct Child {
        const DesignNode* node;
        bool listedUnderOwnId;
    };

    enum class Phase : std::uint8_t { inFlow, absolute, overlay };

    // A drawn node whose children are being drawn: first the in-flow ones in list order, then the floating
    // ones it set aside, absolute before overlay. Its looked-up children are `read_[readBegin...]` and its
    // floating ones `floating_[floatingBegin, floatingEnd)`; the frames above it use what lies after. When
    // the layout pass read its lists (`read`), `nextListed` counts their in-flow children instead.
    struct Frame {
        const std::vector<NodeID>* listed;
        const ChildLists* read;
        std::size_t nextListed;
        std::size_t readBegin;
        std::size_t nextRead;
        std::size_t floatingBegin;
        std::size_t floatingEnd;
        std::size_t nextFloating;
        Phase phase;
    };

    void step() {
        Frame& frame = frames_.back();
        if (frame.phase == Phase::inFlow) {
            stepInFlow(frame);
        } else {
            stepFloating(frame);
        }
    }

    // Draws the frame's next in-flow child, or sets its next floating one aside. The children are looked up
    // before the walk reaches them, and each one's lines are asked for `prefetchDistance` children ahead:
    // asked for a whole batch at once, the first of it would be drawn before its lines arrive.
    void stepInFlow(Frame& frame) {
        if (frame.read != nullptr) {
            stepInFlowOfRead(frame);
            return;
        }
        if (frame.nextRead + prefetchDistance >= read_.size() && frame.nextListed < frame.listed->size()) {
            readNextChildren(frame);
        }
        if (frame.nextRead == read_.size()) {
            frame.phase = Phase::absolute;
            frame.floatingEnd = floating_.size();
            frame.nextFloating = frame.floatingBegin;
            return;
        }
        if (frame.nextRead + prefetchDistance < read_.size()) {
            prefetchForDrawing(read_[frame.nextRead + prefetchDistance].node);
        }
        const Child child = read_[frame.nextRead++];
        if (isFloating(*child.node)) {
            floating_.push_back(child);
        } else {
            visit(child); // may push a frame: `frame` is not used after it
        }
    }

    // stepInFlow over lists the layout pass read: their in-flow children in order, then their floating ones
    // set aside at once, since the lists keep them apart already.
    void stepInFlowOfRead(Frame& frame) {
        const ChildLists& read = *frame.read;
        if (frame.nextListed == read.inFlow.size()) {
            for (const DesignNode* child : read.floating) {
                floating_.push_back(Child{child, read.listedUnderOwnIds});
            }
            frame.phase = Phase::absolute;
            frame.floatingEnd = floating_.size();
            frame.nextFloating = frame.floatingBegin;
            return;
        }
        if (frame.nextListed + prefetchDistance < read.inFlow.size()) {
            prefetchForDrawing(read.inFlow[frame.nextListed + prefetchDistance]);
        }
        visit(Child{read.inFlow[frame.nextListed++], read.listedUnderOwnIds}); // may push a frame
    }

    // Draws the frame's next floating child of the phase's positioning; moves on to the next phase, or ends
    // the frame, when none is left.
    void stepFloating(Frame& frame) {
        const PositioningMode wanted =
            frame.phase == Phase::absolute ? PositioningMode::absolute : PositioningMode::overlay;
        while (frame.nextFloating < frame.floatingEnd) {
            const Child child = floating_[frame.nextFloating++];
            if (child.node->authored.layout.positioning == wanted) {
                visit(child); // may push a frame: `frame` is not used after it
                return;
            }
        }
        if (frame.phase == Phase::absolute) {
            frame.phase = Phase::overlay;
            frame.nextFloating = frame.floatingBegin;
            return;
        }
        read_.resize(frame.readBegin);
        floating_.resize(frame.floatingBegin);
        frames_.pop_back();
    }

    // Drops the frame's drawn children from `read_` (its looked-up children end it), keeps those not drawn
    // yet, and adds the next few of its list; asks for the lines of the added ones the next steps draw.
    void readNextChildren(Frame& frame) {
        read_.erase(read_.begin() + static_cast<std::ptrdiff_t>(frame.readBegin),
                    read_.begin() + static_cast<std::ptrdiff_t>(frame.nextRead));
        frame.nextRead = frame.readBegin;
        const std::size_t kept = read_.size();
        const std::vector<NodeID>& listed = *frame.listed;
        const std::size_t end = std::min(listed.size(), frame.nextListed + lookAhead);
        std::array<const DesignNode*, lookAhead> found;
        document_.findEach(std::span<const NodeID>(listed).subspan(frame.nextListed, end - frame.nextListed),
                           found.data());
        for (std::size_t index = frame.nextListed; index < end; ++index) {
            const DesignNode* child = found[index - frame.nextListed];
            if (child == nullptr) {
                throw DesignDocumentError::childNotFound(listed[index]);
            }
            read_.push_back(Child{child, listedOnce_ || child->id == listed[index]});
        }
        frame.nextListed = end;
        const std::size_t asked = std::min(read_.size(), frame.nextRead + prefetchDistance);
        for (std::size_t index = kept; index < asked; ++index) {
            prefetchForDrawing(read_[index].node);
        }
    }

    void visit(const Child& child) {
        const DesignNode* node = child.node;
        // Each id is drawn at its first place in the walk only, as the layout records it there.
        if ((!listedOnce_ && !drawn_.insert(&node->id)) || node->authored.isHidden) {
            return;
        }
        const ResolvedNodeLayout* entry = entries_.find(node->id);
        if (entry == nullptr) {
            throw RenderCommandBuilderError::layoutMissing(node->id);
        }
        drawCommandOf(*node, entry->globalFrame);
        const DesignNode* owner = child.listedUnderOwnId ? node : document_.find(node->id);
        if (owner == nullptr) {
            throw DesignDocumentError::nodeNotFound(node->id);
        }
        if (!owner->children.empty()) {
            const ChildLists* lists = layoutPass_ != nullptr ? layoutPass_->childListsRead(*owner) : nullptr;
            if (lists != nullptr) {
                for (std::size_t index = 0; index < std::min(prefetchDistance, lists->inFlow.size());
                     ++index) {
                    prefetchForDrawing(lists->inFlow[index]);
                }
            }
            const std::size_t read = read_.size();
            frames_.push_back(
                Frame{&owner->children, lists, 0, read, read, floating_.size(), 0, 0, Phase::inFlow});
        }
    }

    // Over the handed-in list's next entry while there is one: writing into a kept command reuses its memory,
    // where emptying the list first would also walk it to destroy every command.
    void drawCommandOf(const DesignNode& node, const Rect& globalFrame) {
        if (written_ == commands_.size()) {
            commands_.emplace_back();
        }
        if (writeNodeCommand(node, globalFrame, commands_[written_])) {
            ++written_;
        }
    }

    const DesignDocument& document_;
    LayoutEntries entries_;
    const bool listedOnce_;
    // Taken only when each node is listed once: the pass's lists then hold every child, none filtered out.
    const LayoutScratch* layoutPass_;
    // Every id drawn so far; only the pages' when each node below them is listed once.
    DrawnIds drawn_;
    std::vector<RenderCommand> commands_;
    std::size_t written_ = 0;
    // The path from the page to the node being drawn, and the children its frames have read or set aside;
    // their memory is kept from page to page.
    std::vector<Frame> frames_;
    std::vector<Child> read_;
    std::vector<Child> floating_;
};

} // namespace

std::vector<RenderCommand> RenderCommandBuilder::buildCommands(const DesignDocument& document,
                                                               const ResolvedLayout& layout) const {
    return buildCommands(document, layout, {});
}

std::vector<RenderCommand> RenderCommandBuilder::buildCommands(const DesignDocument& document,
                                                               const ResolvedLayout& layout,
                                                               std::vector<RenderCommand> storage) const {
    return build(document, layout, std::move(storage), nullptr);
}

std::vector<RenderCommand> RenderCommandBuilder::buildCommands(const DesignDocument& document,
                                                               const ResolvedLayout& layout,
                                                               std::vector<RenderCommand> storage,
                                                               const LayoutScratch& layoutPass) const {
    return build(document, layout, std::move(storage), &layoutPass);
}

std::vector<RenderCommand> RenderCommandBuilder::build(const DesignDocument& document,
                                                       const ResolvedLayout& layout,
                                                       std::vector<RenderCommand> storage,
                                                       const LayoutScratch* layoutPass) const {
    document.validateTreeIntegrity();
    CommandWalk walk(document, layout, std::move(storage), layoutPass);
    for (const NodeID& pageId : document.pages) {
        walk.visitPage(pageId);
    }
    return walk.takeCommands();
}

} // namespace zentik
