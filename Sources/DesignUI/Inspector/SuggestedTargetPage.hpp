#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"

#include <optional>
#include <vector>

namespace zentik {

// The page a new prototype link offers while nothing is picked and the layer has no link: the page after the
// active one (the active one itself when it is the last), else the first page; none without pages.
std::optional<NodeID> suggestedTargetPageId(const std::vector<LayerTreeItem>& pageItems,
                                            const std::optional<NodeID>& activePageId);

} // namespace zentik
