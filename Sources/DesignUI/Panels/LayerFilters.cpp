/*
 * Narrows a layer tree to the rows that pass a text, state and kind test, together with the
 * ancestors leading to them. The matcher prepares the query once, and each page is then walked
 * from the leaves up, so a row is decided only after its children. Kept rows are built anew with
 * just their kept children, and a page that keeps nothing is dropped. When the filter asks for
 * nothing, the tree goes back unchanged.
 */
#include "DesignUI/Panels/LayerFilters.hpp"

#include "DesignDocument/NodeTypeGroups.hpp"
#include "Platform/LetterCase.hpp"
#include "Platform/Text.hpp"

#include <cstddef>
#include <utility>

namespace zentik {

namespace {

// The needle must already be in its search form; only the text is converted here, on each call.
bool containsNeedle(std::string_view text, const std::string& needle) {
    return searchForm(text).find(needle) != std::string::npos;
}

// A page is the tree's root, kept only for what it holds, so it never matches as a container itself.
bool isContainer(NodeType type) noexcept {
    return type != NodeType::page && isContainerType(type);
}

bool isShape(NodeType type) noexcept {
    switch (type) {
    case NodeType::rect:
    case NodeType::ellipse:
    case NodeType::path:
    case NodeType::icon:
    case NodeType::svg:
        return true;
    // A node type not listed above counts as no shape, so a new one has to be added here to be
    // found by that filter.
    default:
        return false;
    }
}

// One row being filtered: its children are visited in order, the kept ones collected.
struct FilterFrame {
    // Points into the tree being filtered, which must stay unchanged during the walk.
    const LayerTreeItem* item;
    std::size_t nextChild = 0;
    std::vector<LayerTreeItem> keptChildren;
};

// Copies field by field, so a field added to LayerTreeItem has to be passed on here too or
// filtered rows lose it.
LayerTreeItem withChildren(const LayerTreeItem& item, std::vector<LayerTreeItem> children) {
    return LayerTreeItem(item.id, item.name, item.type, item.parentId, item.positioning, item.layoutDirection,
                         item.isHidden, item.isLocked, std::move(children));
}

// The page filtered; a work list instead of recursion, since a tree may be as deep as the file makes it.
std::optional<LayerTreeItem> filteredPage(const LayerTreeItem& page, const LayerMatcher& matcher) {
    std::vector<FilterFrame> stack;
    stack.push_back(FilterFrame{&page});
    std::optional<LayerTreeItem> result;
    while (!stack.empty()) {
        FilterFrame& top = stack.back();
        if (top.nextChild < top.item->children.size()) {
            const LayerTreeItem* child = &top.item->children[top.nextChild++];
            // May move the stack's storage and leave `top` dangling, so the loop starts over and
            // fetches it again.
            stack.push_back(FilterFrame{child});
            continue;
        }
        // Taken off the stack before it is judged, so that the back of the stack is then its
        // parent.
        FilterFrame finished = std::move(stack.back());
        stack.pop_back();
        // A kept child is enough to keep its parent. With a group Box holding Title and Line, the
        // query "title" keeps Box with Title alone, while "box" keeps Box without children, since
        // a match does not bring its children along.
        if (finished.keptChildren.empty() && !matcher.matches(*finished.item)) {
            continue;
        }
        LayerTreeItem kept = withChildren(*finished.item, std::move(finished.keptChildren));
        // An empty stack means the finished row was the page itself, so it is the result and has
        // no parent to join.
        if (stack.empty()) {
            result.emplace(std::move(kept));
        } else {
            stack.back().keptChildren.push_back(std::move(kept));
        }
    }
    return result;
}

} // namespace

bool matches(const LayerTreeItem& item, LayerStateFilter filter) noexcept {
    switch (filter) {
    case LayerStateFilter::all:
        return true;
    case LayerStateFilter::visible:
        return !item.isHidden;
    case LayerStateFilter::hidden:
        return item.isHidden;
    case LayerStateFilter::locked:
        return item.isLocked;
    case LayerStateFilter::unlocked:
        return !item.isLocked;
    }
    return false;
}

bool matches(const LayerTreeItem& item, LayerKindFilter filter) noexcept {
    switch (filter) {
    case LayerKindFilter::all:
        return true;
    case LayerKindFilter::containers:
        return isContainer(item.type);
    case LayerKindFilter::shapes:
        return isShape(item.type);
    case LayerKindFilter::text:
        return item.type == NodeType::text;
    case LayerKindFilter::images:
        return item.type == NodeType::image;
    }
    return false;
}

LayerMatcher::LayerMatcher(const LayerFilter& filter)
    : needle_(searchForm(trimmed(filter.query))), state_(filter.state), kind_(filter.kind) {}

bool LayerMatcher::isFiltering() const noexcept {
    return !needle_.empty() || state_ != LayerStateFilter::all || kind_ != LayerKindFilter::all;
}

bool LayerMatcher::matchesText(const LayerTreeItem& item) const {
    return needle_.empty() || containsNeedle(item.name, needle_) ||
           containsNeedle(item.id.rawValue(), needle_) || containsNeedle(toText(item.type), needle_) ||
           containsNeedle(toText(item.positioning), needle_);
}

bool LayerMatcher::matches(const LayerTreeItem& item) const {
    // The flag and type tests come first because they are cheap, while the text test converts
    // strings. The namespace is spelled out since the member of the same name hides the free
    // functions.
    return zentik::matches(item, state_) && zentik::matches(item, kind_) && matchesText(item);
}

bool isFilteringLayers(const LayerFilter& filter) {
    // Asks a matcher rather than the filter's fields, so the answer agrees with filteredLayerTree
    // on a query of only white space.
    return LayerMatcher(filter).isFiltering();
}

std::vector<LayerTreeItem> filteredLayerTree(std::vector<LayerTreeItem> tree, const LayerFilter& filter) {
    const LayerMatcher matcher(filter);
    if (!matcher.isFiltering()) {
        return tree;
    }
    std::vector<LayerTreeItem> kept;
    for (const LayerTreeItem& page : tree) {
        if (std::optional<LayerTreeItem> filtered = filteredPage(page, matcher)) {
            kept.push_back(std::move(*filtered));
        }
    }
    return kept;
}

} // namespace zentik
