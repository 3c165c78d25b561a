#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <string>
#include <vector>

namespace zentik::cli::ZentikPipelineValidator {

// The viewport the tool lays documents out at: per axis, the largest fixed page length, counting 1440 × 900
// for a length that is fill or hug; 1440 × 900 without pages. Page ids without a node are skipped. Neither
// axis is below 1.
Size inferredViewport(const DesignDocument& document);

// Every listed page must have a layout entry whose global frame has a positive width and height. The first
// failing page, in page order, fails with a CLIError of exit code 1: "Missing resolved layout for page
// '<id>'." or "Page '<id>' has non-positive resolved size.".
void validatePageFrames(const DesignDocument& document, const ResolvedLayout& layout);

// Advice for a document that passed: one placement warning per page without a stored x or y, then one
// overlap warning per pair of pages whose global frames intersect (pairs in page order). A page listed more
// than once counts at its first place only, as the layout engine places it. Lays the document out at the
// inferred viewport itself; when that fails, only the placement warnings are given. Never throws.
std::vector<std::string> warnings(const DesignDocument& document);

// The same warnings with the overlaps taken from a layout already made at the inferred viewport.
std::vector<std::string> warnings(const DesignDocument& document, const ResolvedLayout& layout);

} // namespace zentik::cli::ZentikPipelineValidator
