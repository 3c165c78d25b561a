#pragma once

#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// The symbol drawn before a layer's name for its node type.
std::string_view layerIconName(NodeType type) noexcept;

// The short word of the positioning badge: "flow", "abs" or "over".
std::string_view positioningBadgeText(PositioningMode positioning) noexcept;

// The row's help text: id, type, parent, positioning and layout of the node.
std::string layerHelpText(const LayerTreeItem& item);

// Where a layer dropped `localY` below a row's top lands: the upper half (at most 14) before it, else inside.
LayerDropPlacement dropPlacement(double localY) noexcept;

// The name a committed draft sends: the draft without surrounding white space, or none when that is blank
// or equals the current name.
std::optional<std::string> renameToSend(std::string_view draft, std::string_view currentName);

} // namespace zentik
