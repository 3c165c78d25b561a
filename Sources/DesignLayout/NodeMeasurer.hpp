#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/AddressMap.hpp"
#include "DesignLayout/ChildLists.hpp"
#include "DesignLayout/LayoutContext.hpp"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace zentik {

// The memory measurers read child lists into, kept by a caller from one layout pass to the next. One measurer
// at a time uses it: each starts over from the first list.
struct MeasureScratch {
    // A deque, so the lists handed out stay in place while more are added.
    std::deque<ChildLists> childLists;
    std::vector<const DesignNode*> filterSlots;
    std::vector<Size> childSizes;
    // The sizes of each measured container's in-flow children, container after container, as its last
    // measuring gave them: arranging the container reads them in order instead of measuring every child
    // again.
    std::vector<Size> keptChildSizes;
    // The sizes handed out for a container whose kept sizes do not all hold.
    std::vector<Size> remeasuredSizes;
    // The sizes of the texts that fill on some axis, the only ones measured more than once in a pass: a
    // document of many such texts keeps a large table, which would otherwise be grown anew on each pass.
    AddressMap<DesignNode, std::optional<Size>> textSizes;
    // The child lists read in the pass, by the node they were read for (the lists themselves are the first
    // ones of `childLists`). Kept after the pass, so that a draw walk over the same document can take them.
    AddressMap<DesignNode, const ChildLists*> listsByNode;
};

// Sizes of nodes for one layout pass. Measuring a container needs its children's sizes first, so content
// sizes are worked out bottom-up with an explicit stack (a 100,000-deep chain does not touch the call stack)
// and kept for the rest of the pass: per node when nothing below it reads the available size, per node and
// exact available size (compared bit for bit, so NaN and -0 are keys like any other) otherwise. Text
// estimates and the child lists read are kept likewise. A kept value is the value a fresh computation gives,
// so keeping it changes no result.
//
// The document must outlive the measurer and must not change while it is in use.
class NodeMeasurer {
  public:
    NodeMeasurer(const DesignDocument& document, const LayoutContext& context);
    // `eachListedOnce`: eachNodeIsListedOnce of the document, which the caller has just checked.
    NodeMeasurer(const DesignDocument& document, const LayoutContext& context, MeasureScratch& scratch,
                 bool eachListedOnce);
    NodeMeasurer(const NodeMeasurer&) = delete;
    NodeMeasurer& operator=(const NodeMeasurer&) = delete;

    const DesignDocument& document() const noexcept { return document_; }
    const LayoutContext& context() const noexcept { return context_; }

    // The size of a node given the space available to it, per axis: fixed(v) gives v, fill the available
    // length clamped at 0, hug the content size. The content is worked out only when an axis hugs.
    Size measuredSize(const DesignNode& node, Size available);

    // A page's content is the available size, a text's its estimate, any other node's intrinsicContainerSize.
    Size contentSize(const DesignNode& node, Size available);

    // The hug size of a node that is neither page nor text: its padding around its in-flow children measured
    // against the inner available size. A child list that cannot be read counts as 0 x 0.
    Size intrinsicContainerSize(const DesignNode& node, Size available);

    // The measured sizes of `container`'s in-flow `children` (its child lists' in-flow list) against its
    // inner size `inner`, in list order: those its content measuring kept where they still hold, the others
    // measured. Valid until the measurer measures again.
    std::span<const Size> inFlowSizes(const DesignNode& container,
                                      const std::vector<const DesignNode*>& children, Size inner);

    // The child lists of `node` as readChildLists gives them, read once per pass: measuring a container and
    // arranging it share them. Valid as long as the measurer.
    const ChildLists& childLists(const DesignNode& node, bool listedUnderOwnId);

  private:
    struct AvailableKey {
        const DesignNode* node;
        std::uint64_t widthBits;
        std::uint64_t heightBits;

        friend bool operator==(const AvailableKey&, const AvailableKey&) = default;
    };
    struct AvailableKeyHash {
        std::size_t operator()(const AvailableKey& key) const noexcept;
    };
    // What is known of one container within the pass.
    struct ContainerFacts {
        bool measured = false;
        // True when some in-flow descendant reads the available size (fill, a page, or such a container).
        bool dependsOnAvailable = false;
        // The content size when it does not depend on the available size.
        Size size;
        // True while the container is being measured; meeting it again below itself means a cycle.
        bool inProgress = false;
        // Where its in-flow children's sizes start in the scratch's kept sizes, and the inner size they were
        // measured against; noKeptSizes when they were not kept.
        std::size_t keptSizesAt = noKeptSizes;
        std::size_t keptCount = 0;
        Size keptInner;
    };
    static constexpr std::size_t noKeptSizes = static_cast<std::size_t>(-1);
    struct PendingContainer;

    static AvailableKey keyOf(const DesignNode& node, Size available) noexcept;
    Size textSize(const DesignNode& text);
    Size keptTextSize(const DesignNode& text);
    // Whether the measured size of `child`, an in-flow child of a measured container, changes with the space
    // the container offers.
    bool changesWithAvailable(const DesignNode& child) const;
    void keepChildSizes(ContainerFacts& facts, Size inner, std::span<const Size> sizes);
    // The kept size of a container, if any, for this available size.
    std::optional<Size> knownSize(const DesignNode& node, const ContainerFacts& facts, Size available) const;
    // Whether a child's measured size changes with the space its parent offers; `facts` are the child's when
    // it is a measured container.
    static bool dependsOnAvailable(const DesignNode& child, const ContainerFacts* facts);
    void remember(const DesignNode& node, ContainerFacts& facts, Size available, Size size,
                  bool dependsOnAvailable);
    // Starts measuring a container; none when its size is settled at once (its child list cannot be read).
    std::optional<PendingContainer> open(const DesignNode& node, ContainerFacts& facts, Size available,
                                         bool listedUnderOwnId, std::size_t firstSize);
    Size evaluate(const DesignNode& root, ContainerFacts& facts, Size available);

    const DesignDocument& document_;
    const LayoutContext& context_;
    AddressMap<DesignNode, ContainerFacts> facts_;
    std::unique_ptr<MeasureScratch> ownScratch_;
    MeasureScratch& scratch_;
    // The lists of the pass are the first `listsInUse_` of the scratch's.
    std::size_t listsInUse_ = 0;
    bool eachListedOnce_ = false;
    std::unordered_map<AvailableKey, Size, AvailableKeyHash> sizesByAvailable_;
};

// The measured size from a node's size rules, the available size and its content size (read only for hug
// axes).
Size sizeFromRules(const LayoutProperties& layout, Size available, Size content);

// True when a hug axis makes the measured size read the content size.
bool hugsOnSomeAxis(const LayoutProperties& layout) noexcept;

} // namespace zentik
