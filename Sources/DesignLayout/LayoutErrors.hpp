#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

#include <optional>
#include <utility>

namespace zentik {

enum class LayoutErrorCase { nodeNotFound, invalidPage, missingPage };

// The layout engine's own error. A document that fails its integrity check reports that DesignDocumentError
// instead, unchanged. The payload is the listed page id of nodeNotFound and invalidPage; none for
// missingPage.
class LayoutError : public CaseError<LayoutErrorCase, std::optional<NodeID>> {
  public:
    static LayoutError nodeNotFound(NodeID id) { return {Case::nodeNotFound, std::move(id)}; }
    static LayoutError invalidPage(NodeID id) { return {Case::invalidPage, std::move(id)}; }
    static LayoutError missingPage() { return {Case::missingPage, std::nullopt}; }

  private:
    LayoutError(Case errorCase, Payload nodeId);
};

} // namespace zentik
