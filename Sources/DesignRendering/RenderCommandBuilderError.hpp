#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

#include <utility>

namespace zentik {

enum class RenderCommandBuilderErrorCase { nodeNotFound, layoutMissing };

// The render-command builder's own error. It has no sentence of its own: what() is its textual form,
// "nodeNotFound(<id>)" or "layoutMissing(<id>)", which callers print as it is. The payload is the node id.
class RenderCommandBuilderError : public CaseError<RenderCommandBuilderErrorCase, NodeID> {
  public:
    // A node to be drawn is not in the document.
    static RenderCommandBuilderError nodeNotFound(NodeID id) { return {Case::nodeNotFound, std::move(id)}; }
    // A visible node has no entry in the resolved layout.
    static RenderCommandBuilderError layoutMissing(NodeID id) { return {Case::layoutMissing, std::move(id)}; }

  private:
    RenderCommandBuilderError(Case errorCase, NodeID id);
};

} // namespace zentik
