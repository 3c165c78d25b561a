#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

#include <optional>

namespace zentik {

// What the document's page list answers.
std::optional<NodeID> firstPageOf(const DesignDocument& document);
bool listsPage(const DesignDocument& document, const NodeID& pageId);
// The first page's fixed width and height; fill and hug keep the current ones.
Size viewportSizeFor(const EditorState& state, const DesignDocument& document);

} // namespace zentik
