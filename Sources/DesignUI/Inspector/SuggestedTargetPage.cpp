/*
 * Looks up the active page in the list and steps one further, without wrapping round at the end.
 */
#include "DesignUI/Inspector/SuggestedTargetPage.hpp"

#include <algorithm>

namespace zentik {

std::optional<NodeID> suggestedTargetPageId(const std::vector<LayerTreeItem>& pageItems,
                                            const std::optional<NodeID>& activePageId) {
    if (pageItems.empty()) {
        return std::nullopt;
    }
    // The end iterator stands for both no active page and an id that is not in the list, so one
    // test covers them. With pages A, B, C, active A gives B and active C gives C.
    const auto active =
        activePageId ? std::find_if(pageItems.begin(), pageItems.end(),
                                    [&](const LayerTreeItem& page) { return page.id == *activePageId; })
                     : pageItems.end();
    if (active == pageItems.end()) {
        return pageItems.front().id;
    }
    return std::next(active) == pageItems.end() ? active->id : std::next(active)->id;
}

} // namespace zentik
