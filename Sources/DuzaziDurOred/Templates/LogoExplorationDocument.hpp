#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <string>
#include <string_view>

namespace zentik {

// The second document of a brand workspace: one 1920 x 1080 strategy page "logo-exploration" whose root holds
// three route cards side by side (warm, precise, organic). The slug does not show in the content. Never
// throws.
DesignDocument logoExplorationDocument(const std::string& brandName, std::string_view slug);

// Adds the route card `id` at (x, y) under the parent: a bordered white card of 520 x 720 with the route's
// name and rationale, five transparent group frames ("Strategy Notes", "Background", "Core Mark",
// "Color System", "Small Size Strip"), a seed mark in the Core Mark chosen by `style` ("warm", "precise",
// "organic", matched exactly; anything else gets a neutral fallback), four colour swatches and four round
// previews of falling size. Never throws: the first node the document refuses (an id already taken) ends the
// card, and what was added stays.
void addRouteFrame(DesignDocument& document, const NodeID& parentId, std::string_view id,
                   const std::string& name, double x, double y, const Paint& accent, const Paint& ink,
                   const std::string& rationale, std::string_view style);

} // namespace zentik
