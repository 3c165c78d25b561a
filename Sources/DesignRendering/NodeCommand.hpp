#pragma once

#include "DesignDocument/DesignNode.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignRendering/RenderCommand.hpp"

#include <optional>

namespace zentik {

// The command a visible node draws for itself at its global frame, by its type; none for types that draw
// nothing of their own (their children are drawn all the same).
std::optional<RenderCommand> nodeCommand(const DesignNode& node, const Rect& globalFrame);

// The same command written over `command`, whose texts and lists keep their memory when it held a command of
// the same kind; false, with `command` left as it was, when the node draws nothing of its own.
bool writeNodeCommand(const DesignNode& node, const Rect& globalFrame, RenderCommand& command);

} // namespace zentik
