/*
 * Builds the message text for each layout error case; the constructor hands that function to the
 * base class with the case and payload.
 */
#include "DesignLayout/LayoutErrors.hpp"

#include <string>

namespace zentik {

namespace {

// Ids are inserted as their raw text, nothing escaped or trimmed.
std::string description(LayoutError::Case errorCase, const std::optional<NodeID>& nodeId) {
    switch (errorCase) {
    case LayoutError::Case::nodeNotFound:
        // The id is read unchecked: the factories for this case and invalidPage supply one, while
        // missingPage carries none.
        return "Layout could not find node '" + nodeId->rawValue() + "'.";
    case LayoutError::Case::invalidPage:
        return "Node '" + nodeId->rawValue() + "' is listed as a page but is not a Page node.";
    case LayoutError::Case::missingPage:
        return "Layout requires at least one page.";
    }
    return {};
}

} // namespace

LayoutError::LayoutError(Case errorCase, Payload nodeId)
    : CaseError(errorCase, std::move(nodeId), description) {}

} // namespace zentik
