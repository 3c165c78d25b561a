/*
 * Hands the error's case, node id and text function to the CaseError base.
 */
#include "DesignRendering/RenderCommandBuilderError.hpp"

#include <string>

namespace zentik {

namespace {

std::string textualForm(RenderCommandBuilderError::Case errorCase, const NodeID& id) {
    // Every case other than nodeNotFound is named layoutMissing, so a new enumerator needs its own
    // branch here.
    const char* name =
        errorCase == RenderCommandBuilderError::Case::nodeNotFound ? "nodeNotFound" : "layoutMissing";
    return std::string(name) + "(" + id.rawValue() + ")";
}

} // namespace

RenderCommandBuilderError::RenderCommandBuilderError(Case errorCase, NodeID id)
    : CaseError(errorCase, std::move(id), textualForm) {}

} // namespace zentik
