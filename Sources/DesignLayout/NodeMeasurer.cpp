#include "DesignLayout/NodeMeasurer.hpp"

#include "DesignLayout/ChildLists.hpp"
#include "DesignLayout/ContentSize.hpp"
#include "DesignLayout/LayoutMath.hpp"
#include "DesignLayout/TextMeasure.hpp"

#include <bit>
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

// A container whose children are being measured; `childSizes` grows to the length of `children`.
struct NodeMeasurer::PendingContainer {
    const DesignNode* node;
    Size available;
    Size inner;
    std::vector<const DesignNode*> children;
    std::vector<Size> childSizes;
    bool childrenListedUnderOwnIds = false;
    bool dependsOnAvailable = false;
};

Size sizeFromRules(const LayoutProperties& layout, Size available, Size content) {
    return {axisLength(layout.width, available.width, content.width),
            axisLength(layout.height, available.height, content.height)};
}

bool hugsOnSomeAxis(const LayoutProperties& layout) noexcept {
    return layout.width.isHug() || layout.height.isHug();
}

NodeMeasurer::NodeMeasurer(const DesignDocument& document, const LayoutContext& context)
    : document_(document), context_(context) {}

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
        return textContentSize(node);
    default:
        return intrinsicContainerSize(node, available);
    }
}

Size NodeMeasurer::intrinsicContainerSize(const DesignNode& node, Size available) {
    if (const std::optional<Size> known = knownContainerSize(node, available)) {
        return *known;
    }
    return evaluate(node, available);
}

std::optional<Size> NodeMeasurer::knownContainerSize(const DesignNode& node, Size available) const {
    const auto facts = facts_.find(&node);
    if (facts == facts_.end() || !facts->second.measured) {
        return std::nullopt;
    }
    if (!facts->second.dependsOnAvailable) {
        return facts->second.size;
    }
    const auto sized = sizesByAvailable_.find(keyOf(node, available));
    if (sized == sizesByAvailable_.end()) {
        return std::nullopt;
    }
    return sized->second;
}

// Whether a child's measured size, once known, changes with the space its parent offers.
bool NodeMeasurer::dependsOnAvailable(const DesignNode& child) const {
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
    const auto facts = facts_.find(&child);
    return facts != facts_.end() && facts->second.measured && facts->second.dependsOnAvailable;
}

void NodeMeasurer::remember(const DesignNode& node, Size available, Size size, bool dependsOnAvailable) {
    ContainerFacts& facts = facts_[&node];
    facts.inProgress = false;
    facts.measured = true;
    facts.dependsOnAvailable = dependsOnAvailable;
    if (dependsOnAvailable) {
        sizesByAvailable_.insert_or_assign(keyOf(node, available), size);
    } else {
        facts.size = size;
    }
}

std::optional<NodeMeasurer::PendingContainer> NodeMeasurer::open(const DesignNode& node, Size available,
                                                                 bool listedUnderOwnId) {
    ChildLists lists = readChildLists(document_, node, listedUnderOwnId);
    if (!lists.readable()) {
        remember(node, available, Size{0, 0}, false);
        return std::nullopt;
    }
    facts_[&node].inProgress = true;
    PendingContainer pending{&node,
                             available,
                             innerSize(available, node.authored.layout.padding),
                             std::move(lists.inFlow),
                             {},
                             lists.listedUnderOwnIds,
                             false};
    pending.childSizes.reserve(pending.children.size());
    return pending;
}

// Post-order over the containers that need measuring: a container is finished once every in-flow child has a
// size, and its result is handed to the container below it on the stack.
Size NodeMeasurer::evaluate(const DesignNode& root, Size available) {
    std::vector<PendingContainer> stack;
    if (std::optional<PendingContainer> first = open(root, available, false)) {
        stack.push_back(std::move(*first));
    } else {
        return Size{0, 0};
    }
    while (true) {
        PendingContainer& top = stack.back();
        if (top.childSizes.size() < top.children.size()) {
            const DesignNode& child = *top.children[top.childSizes.size()];
            const LayoutProperties& layout = child.authored.layout;
            Size content;
            if (hugsOnSomeAxis(layout)) {
                if (!hugsChildren(child)) {
                    content = contentSize(child, top.inner);
                } else if (const std::optional<Size> known = knownContainerSize(child, top.inner)) {
                    content = *known;
                } else if (const auto facts = facts_.find(&child);
                           facts != facts_.end() && facts->second.inProgress) {
                    // A container inside itself (only an unchecked document has one) adds nothing.
                    content = Size{0, 0};
                } else if (std::optional<PendingContainer> pending =
                               open(child, top.inner, top.childrenListedUnderOwnIds)) {
                    stack.push_back(std::move(*pending)); // `top` is not used past this point
                    continue;
                }
            }
            top.childSizes.push_back(sizeFromRules(layout, top.inner, content));
            top.dependsOnAvailable = top.dependsOnAvailable || dependsOnAvailable(child);
            continue;
        }
        const Size size = containerContentSize(top.node->authored.layout, top.children, top.childSizes);
        const DesignNode& finished = *top.node;
        remember(finished, top.available, size, top.dependsOnAvailable);
        stack.pop_back();
        if (stack.empty()) {
            return size;
        }
        PendingContainer& parent = stack.back();
        parent.childSizes.push_back(sizeFromRules(finished.authored.layout, parent.inner, size));
        parent.dependsOnAvailable = parent.dependsOnAvailable || dependsOnAvailable(finished);
    }
}

} // namespace zentik
