#include "DesignRendering/RenderCommandBuilderError.hpp"

#include <string>
#include <utility>

namespace zentik {

namespace {

std::string textualForm(RenderCommandBuilderError::Case errorCase, const NodeID& id) {
    const char* name =
        errorCase == RenderCommandBuilderError::Case::nodeNotFound ? "nodeNotFound" : "layoutMissing";
    return std::string(name) + "(" + id.rawValue() + ")";
}

} // namespace

RenderCommandBuilderError::RenderCommandBuilderError(Case errorCase, NodeID id)
    : Error(textualForm(errorCase, id)), case_(errorCase), nodeId_(std::move(id)) {}

RenderCommandBuilderError RenderCommandBuilderError::nodeNotFound(NodeID id) {
    return RenderCommandBuilderError(Case::nodeNotFound, std::move(id));
}

RenderCommandBuilderError RenderCommandBuilderError::layoutMissing(NodeID id) {
    return RenderCommandBuilderError(Case::layoutMissing, std::move(id));
}

} // namespace zentik
