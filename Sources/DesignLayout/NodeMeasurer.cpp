#include "DesignLayout/NodeMeasurer.hpp"

#include "DesignLayout/ChildLists.hpp"
#include "DesignLayout/ContentSize.hpp"
#include "DesignLayout/LayoutMath.hpp"
#include "DesignLayout/TextMeasure.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// fixed(v) gives v, fill the available length clamped at 0, hug the content length.
double axisLength(const Dimension& dimension, double available, double content) {
    if (const std::optional<double> fixed = dimension.fixedValue()) {
        return *fixed;
    }
    return dimension.isFill() ? clampedAtZero(available) : content;
}

// Pages and texts have a content size of their own; every other type hugs its children.
bool hugsChildren(const DesignNode& node) noexcept {
    return node.type != NodeType::page && node.type != NodeType::text;
}

std::uint64_t mixed(std::uint64_t value) noexcept {
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDULL;
    value ^= value >> 33;
    return value;
}

} // namespace

// A container whose children are being measured. Their sizes so far start at `firstSize` in the sizes that
// the measuring stack shares, and grow to the length of `children`.
struct NodeMeasurer::PendingContainer {
    const DesignNode* node;
    ContainerFacts* facts;
    Size available;
    Size inner;
    // The in-flow children, as the measurer keeps them.
    const std::vector<const DesignNode*>* children;
    std::size_t firstSize;
    bool childrenListedUnderOwnIds = false;
    bool dependsOnAvailable = false;
    // Where the children's sizes from an earlier measuring against another size are kept, if they are.
    std::size_t earlierSizesAt = noKeptSizes;
    // False once a child was met inside itself: its size then stands for nothing it could be measured as.
    bool keepable = true;
};

Size sizeFromRules(const LayoutProperties& layout, Size available, Size content) {
    return {axisLength(layout.width, available.width, content.width),
            axisLength(layout.height, available.height, content.height)};
}

bool hugsOnSomeAxis(const LayoutProperties& layout) noexcept {
    return layout.width.isHug() || layout.height.isHug();
}

NodeMeasurer::NodeMeasurer(const DesignDocument& document, const LayoutContext& context)
    : document_(document), context_(context), ownScratch_(std::make_unique<MeasureScratch>()),
      scratch_(*ownScratch_) {}

NodeMeasurer::NodeMeasurer(const DesignDocument& document, const LayoutContext& context,
                           MeasureScratch& scratch, bool eachListedOnce)
    : document_(document), context_(context), scratch_(scratch), eachListedOnce_(eachListedOnce) {
    scratch_.textSizes.clear();
    scratch_.keptChildSizes.clear();
    scratch_.listsByNode.clear();
}

std::size_t NodeMeasurer::AvailableKeyHash::operator()(const AvailableKey& key) const noexcept {
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key.node));
    return static_cast<std::size_t>(mixed(mixed(address ^ key.widthBits) ^ key.heightBits));
}

NodeMeasurer::AvailableKey NodeMeasurer::keyOf(const DesignNode& node, Size available) noexcept {
    return {&node, std::bit_cast<std::uint64_t>(available.width),
            std::bit_cast<std::uint64_t>(available.height)};
}

Size NodeMeasurer::measuredSize(const DesignNode& node, Size available) {
    const LayoutProperties& layout = node.authored.layout;
    if (!hugsOnSomeAxis(layout)) {
        return sizeFromRules(layout, available, Size{});
    }
    return sizeFromRules(layout, available, contentSize(node, available));
}

Size NodeMeasurer::contentSize(const DesignNode& node, Size available) {
    switch (node.type) {
    case NodeType::page:
        return available;
    case NodeType::text:
        return textSize(node);
    default:
        return intrinsicContainerSize(node, available);
    }
}

// A text that fills on some axis is measured again at every size its parent is measured or arranged against,
// so its estimate (a count of characters) is kept. Any other is measured once per pass: its size is kept with
// its parent's children's sizes.
Size NodeMeasurer::textSize(const DesignNode& text) {
    return dependsOnAvailable(text, nullptr) ? keptTextSize(text) : textContentSize(text);
}

Size NodeMeasurer::keptTextSize(const DesignNode& text) {
    std::optional<Size>& size = scratch_.textSizes[&text];
    if (!size) {
        size = textContentSize(text);
    }
    return *size;
}

Size NodeMeasurer::intrinsicContainerSize(const DesignNode& node, Size available) {
    ContainerFacts& facts = facts_[&node];
    if (const std::optional<Size> known = knownSize(node, facts, available)) {
        return *known;
    }
    return evaluate(node, facts, available);
}

std::optional<Size> NodeMeasurer::knownSize(const DesignNode& node, const ContainerFacts& facts,
                                            Size available) const {
    if (!facts.measured) {
        return std::nullopt;
    }
    if (!facts.dependsOnAvailable) {
        return facts.size;
    }
    const auto sized = sizesByAvailable_.find(keyOf(node, available));
    if (sized == sizesByAvailable_.end()) {
        return std::nullopt;
    }
    return sized->second;
}

bool NodeMeasurer::dependsOnAvailable(const DesignNode& child, const ContainerFacts* facts) {
    const LayoutProperties& layout = child.authored.layout;
    if (layout.width.isFill() || layout.height.isFill()) {
        return true;
    }
    if (!hugsOnSomeAxis(layout) || child.type == NodeType::text) {
        return false;
    }
    if (child.type == NodeType::page) {
        return true;
    }
    return facts != nullptr && facts->measured && facts->dependsOnAvailable;
}

void NodeMeasurer::remember(const DesignNode& node, ContainerFacts& facts, Size available, Size size,
                            bool dependsOnAvailable) {
    facts.inProgress = false;
    facts.measured = true;
    facts.dependsOnAvailable = dependsOnAvailable;
    if (dependsOnAvailable) {
        sizesByAvailable_.insert_or_assign(keyOf(node, available), size);
    } else {
        facts.size = size;
    }
}

bool NodeMeasurer::changesWithAvailable(const DesignNode& child) const {
    const bool measuredAsContainer = hugsOnSomeAxis(child.authored.layout) && hugsChildren(child);
    return dependsOnAvailable(child, measuredAsContainer ? facts_.find(&child) : nullptr);
}

void NodeMeasurer::keepChildSizes(ContainerFacts& facts, Size inner, std::span<const Size> sizes) {
    std::vector<Size>& kept = scratch_.keptChildSizes;
    if (facts.keptSizesAt == noKeptSizes || facts.keptCount != sizes.size()) {
        facts.keptSizesAt = kept.size();
        kept.insert(kept.end(), sizes.begin(), sizes.end());
    } else {
        std::copy(sizes.begin(), sizes.end(), kept.begin() + static_cast<std::ptrdiff_t>(facts.keptSizesAt));
    }
    facts.keptCount = sizes.size();
    facts.keptInner = inner;
}

std::span<const Size> NodeMeasurer::inFlowSizes(const DesignNode& container,
                                                const std::vector<const DesignNode*>& children, Size inner) {
    const ContainerFacts* facts = facts_.find(&container);
    const bool kept = facts != nullptr && facts->measured && facts->keptSizesAt != noKeptSizes &&
                      facts->keptCount == children.size();
    if (kept &&
        (!facts->dependsOnAvailable || keyOf(container, facts->keptInner) == keyOf(container, inner))) {
        return std::span<const Size>(scratch_.keptChildSizes).subspan(facts->keptSizesAt, children.size());
    }
    // Measuring a child may keep more sizes and move them: they are read by place.
    const std::size_t keptAt = kept ? facts->keptSizesAt : noKeptSizes;
    std::vector<Size>& sizes = scratch_.remeasuredSizes;
    sizes.clear();
    for (std::size_t index = 0; index < children.size(); ++index) {
        prefetchAhead(children, index);
        const DesignNode& child = *children[index];
        sizes.push_back(keptAt != noKeptSizes && !changesWithAvailable(child)
                            ? scratch_.keptChildSizes[keptAt + index]
                            : measuredSize(child, inner));
    }
    return sizes;
}

const ChildLists& NodeMeasurer::childLists(const DesignNode& node, bool listedUnderOwnId) {
    const ChildLists*& lists = scratch_.listsByNode[&node];
    if (lists == nullptr) {
        if (listsInUse_ == scratch_.childLists.size()) {
            scratch_.childLists.emplace_back();
        }
        ChildLists& read = scratch_.childLists[listsInUse_++];
        readChildLists(document_, node, listedUnderOwnId, read, scratch_.filterSlots, eachListedOnce_);
        lists = &read;
    }
    return *lists;
}

std::optional<NodeMeasurer::PendingContainer> NodeMeasurer::open(const DesignNode& node,
                                                                 ContainerFacts& facts, Size available,
                                                                 bool listedUnderOwnId,
                                                                 std::size_t firstSize) {
    const ChildLists& lists = childLists(node, listedUnderOwnId);
    if (!lists.readable()) {
        remember(node, facts, available, Size{0, 0}, false);
        return std::nullopt;
    }
    facts.inProgress = true;
    return PendingContainer{&node,
                            &facts,
                            available,
                            innerSize(available, node.authored.layout.padding),
                            &lists.inFlow,
                            firstSize,
                            lists.listedUnderOwnIds,
                            false,
                            facts.keptCount == lists.inFlow.size() ? facts.keptSizesAt : noKeptSizes,
                            true};
}

// Post-order over the containers that need measuring: a container is finished once every in-flow child has a
// size, and its result is handed to the container below it on the stack. The facts the stack points to stay
// where they are while the map grows.
Size NodeMeasurer::evaluate(const DesignNode& root, ContainerFacts& rootFacts, Size available) {
    std::vector<PendingContainer> stack;
    // The measured sizes of the stacked containers' children, container after container, after those of any
    // measuring under way; left as found.
    std::vector<Size>& sizes = scratch_.childSizes;
    if (std::optional<PendingContainer> first = open(root, rootFacts, available, false, sizes.size())) {
        stack.push_back(*first);
    } else {
        return Size{0, 0};
    }
    while (true) {
        PendingContainer& top = stack.back();
        const std::size_t measured = sizes.size() - top.firstSize;
        if (measured < top.children->size()) {
            prefetchAhead(*top.children, measured);
            const DesignNode& child = *(*top.children)[measured];
            const LayoutProperties& layout = child.authored.layout;
            Size content;
            const ContainerFacts* childFacts = nullptr;
            if (hugsOnSomeAxis(layout)) {
                if (!hugsChildren(child)) {
                    if (top.earlierSizesAt != noKeptSizes && !dependsOnAvailable(child, nullptr)) {
                        // A text measured at the earlier size, which it does not depend on.
                        sizes.push_back(scratch_.keptChildSizes[top.earlierSizesAt + measured]);
                        continue;
                    }
                    content = contentSize(child, top.inner);
                } else {
                    ContainerFacts& facts = facts_[&child];
                    childFacts = &facts;
                    if (const std::optional<Size> known = knownSize(child, facts, top.inner)) {
                        content = *known;
                    } else if (facts.inProgress) {
                        // A container inside itself (only an unchecked document has one) adds nothing.
                        content = Size{0, 0};
                        top.keepable = false;
                    } else if (top.childrenListedUnderOwnIds && child.children.empty()) {
                        // Nothing listed: it hugs its padding, with no list to read.
                        content = paddingOnlySize(layout.padding);
                        remember(child, facts, top.inner, content, false);
                    } else if (std::optional<PendingContainer> pending = open(
                                   child, facts, top.inner, top.childrenListedUnderOwnIds, sizes.size())) {
                        stack.push_back(*pending); // `top` is not used past this point
                        continue;
                    }
                }
            }
            sizes.push_back(sizeFromRules(layout, top.inner, content));
            top.dependsOnAvailable = top.dependsOnAvailable || dependsOnAvailable(child, childFacts);
            continue;
        }
        const PendingContainer finished = top;
        const std::span<const Size> childSizes = std::span<const Size>(sizes).subspan(finished.firstSize);
        const Size size =
            containerContentSize(finished.node->authored.layout, *finished.children, childSizes);
        if (finished.keepable) {
            keepChildSizes(*finished.facts, finished.inner, childSizes);
        } else {
            finished.facts->keptSizesAt = noKeptSizes;
        }
        remember(*finished.node, *finished.facts, finished.available, size, finished.dependsOnAvailable);
        stack.pop_back();
        sizes.resize(finished.firstSize);
        if (stack.empty()) {
            return size;
        }
        PendingContainer& parent = stack.back();
        sizes.push_back(sizeFromRules(finished.node->authored.layout, parent.inner, size));
        parent.dependsOnAvailable =
            parent.dependsOnAvailable || dependsOnAvailable(*finished.node, finished.facts);
    }
}

} // namespace zentik
