#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

namespace zentik::cli {

// The checks a document must pass before the tool reads, changes, draws or restores it: tree integrity, a
// layout at the inferred viewport, the render commands (built only to see that they can be) and the page
// frames. Returns the layout; the first failing step's error passes through unchanged (the page-frame
// failure is a CLIError with exit code 1).
ResolvedLayout runValidationPipeline(const DesignDocument& document);

} // namespace zentik::cli
