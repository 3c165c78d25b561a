#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignRendering/RenderCommand.hpp"

#include <vector>

namespace zentik::ZentikCLI {

// What the checks of a document build on the way: its layout and render commands.
struct ValidatedDrawing {
    ResolvedLayout layout;
    std::vector<RenderCommand> commands;
};

// The checks a document must pass before the tool reads, changes, draws or restores it: tree integrity, a
// layout at the inferred viewport, the render commands and the page frames. The first failing step's error
// passes through unchanged (the page-frame failure is a CLIError with exit code 1).
ValidatedDrawing validatedDrawing(const DesignDocument& document);

// The same checks, keeping only the layout.
ResolvedLayout runValidationPipeline(const DesignDocument& document);

} // namespace zentik::ZentikCLI
