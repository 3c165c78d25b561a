#pragma once

#include "DesignAI/NodePayloads.hpp"
#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"

namespace zentik {

// The x at which a new page of `width` goes: 120 points right of the right-most page. A page without x
// counts at the running right edge, one whose width is not fixed counts with `width`; 0 without pages.
double nextPageX(const DesignDocument& document, double width);

// A page with its root frame, added as one whole-document replacement because a page must also enter the
// document's page list. Ids given in the payload are used verbatim; one that a node already uses (or a page
// id equal to the root frame id) throws CommandError::nodeAlreadyExists, and a generated page id avoids an
// explicit root frame id. Throws AIPatchError::invalidPayload for a width or height that is not greater
// than 0, and the integrity error of the resulting document unchanged; only then invalidPayload with the
// length rule's reason for a width or height beyond the largest length a node may store.
ReplaceDocumentCommand createSlidePageCommand(const CreateSlidePagePayload& payload,
                                              const DesignDocument& document);

} // namespace zentik
