#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

#include <optional>

namespace zentik {

// The layout engine's own error. A document that fails its integrity check reports that DesignDocumentError
// instead, unchanged. Two errors are equal when case and node id are equal.
class LayoutError : public Error {
  public:
    enum class Case { nodeNotFound, invalidPage, missingPage };

    static LayoutError nodeNotFound(NodeID id);
    static LayoutError invalidPage(NodeID id);
    static LayoutError missingPage();

    Case errorCase() const noexcept { return case_; }
    // The listed page id of nodeNotFound and invalidPage; none for missingPage.
    const std::optional<NodeID>& nodeId() const noexcept { return nodeId_; }

    friend bool operator==(const LayoutError& lhs, const LayoutError& rhs) {
        return lhs.case_ == rhs.case_ && lhs.nodeId_ == rhs.nodeId_;
    }

  private:
    LayoutError(Case errorCase, std::optional<NodeID> nodeId);

    Case case_;
    std::optional<NodeID> nodeId_;
};

} // namespace zentik
