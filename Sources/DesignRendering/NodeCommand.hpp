#pragma once

#include "DesignDocument/DesignNode.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignRendering/RenderCommand.hpp"

#include <optional>

namespace zentik {

// The command a visible node draws for itself at its global frame, by its type; none for types that draw
// nothing of their own (their children are drawn all the same).
std::optional<RenderCommand> nodeCommand(const DesignNode& node, const Rect& globalFrame);

} // namespace zentik
