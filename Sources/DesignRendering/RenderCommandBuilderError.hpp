#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

namespace zentik {

// The render-command builder's own error. It has no sentence of its own: what() is its textual form,
// "nodeNotFound(<id>)" or "layoutMissing(<id>)", which callers print as it is. Equal by case and node id.
class RenderCommandBuilderError : public Error {
  public:
    enum class Case { nodeNotFound, layoutMissing };

    // A node to be drawn is not in the document.
    static RenderCommandBuilderError nodeNotFound(NodeID id);
    // A visible node has no entry in the resolved layout.
    static RenderCommandBuilderError layoutMissing(NodeID id);

    Case errorCase() const noexcept { return case_; }
    const NodeID& nodeId() const noexcept { return nodeId_; }

    friend bool operator==(const RenderCommandBuilderError& lhs, const RenderCommandBuilderError& rhs) {
        return lhs.case_ == rhs.case_ && lhs.nodeId_ == rhs.nodeId_;
    }

  private:
    RenderCommandBuilderError(Case errorCase, NodeID id);

    Case case_;
    NodeID nodeId_;
};

} // namespace zentik
