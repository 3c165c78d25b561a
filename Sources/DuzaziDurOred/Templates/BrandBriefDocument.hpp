#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DuzaziDurOred/Templates/ZentikBrandBriefInput.hpp"

#include <string>
#include <string_view>

namespace zentik {

// The first document of a brand workspace: ten strategy pages in one row (x = 1520 k), filled from the brief
// with a written assumption wherever it is silent, the last of them holding the visual reference principles.
// The slug does not show in the content. Never throws.
DesignDocument brandBriefDocument(const std::string& brandName, std::string_view slug,
                                  const ZentikBrandBriefInput& brief);

// Appends the fixed "ref-title", "ref-intro" and five principle titles and bodies ("principle-<i>-title",
// "principle-<i>-body", i from 0) to the root's children. Their ids are fixed, so a document takes them once.
// Never throws: the first node the document refuses ends the list, and what was added stays.
void addBrandVisualReferences(DesignDocument& document, const NodeID& rootId);

} // namespace zentik
