#include "DesignLayout/LayoutErrors.hpp"

#include <string>
#include <utility>

namespace zentik {

namespace {

// Ids are inserted as their raw text, nothing escaped or trimmed.
std::string description(LayoutError::Case errorCase, const std::optional<NodeID>& nodeId) {
    switch (errorCase) {
    case LayoutError::Case::nodeNotFound:
        return "Layout could not find node '" + nodeId->rawValue() + "'.";
    case LayoutError::Case::invalidPage:
        return "Node '" + nodeId->rawValue() + "' is listed as a page but is not a Page node.";
    case LayoutError::Case::missingPage:
        return "Layout requires at least one page.";
    }
    return {};
}

} // namespace

LayoutError::LayoutError(Case errorCase, std::optional<NodeID> nodeId)
    : Error(description(errorCase, nodeId)), case_(errorCase), nodeId_(std::move(nodeId)) {}

LayoutError LayoutError::nodeNotFound(NodeID id) {
    return LayoutError(Case::nodeNotFound, std::move(id));
}

LayoutError LayoutError::invalidPage(NodeID id) {
    return LayoutError(Case::invalidPage, std::move(id));
}

LayoutError LayoutError::missingPage() {
    return LayoutError(Case::missingPage, std::nullopt);
}

} // namespace zentik
