/*
 * Both accessors visit whichever record the variant holds and return a reference into it, valid
 * only while that command lives unchanged.
 */
#include "DesignRendering/RenderCommand.hpp"

namespace zentik {

const NodeID& commandNodeId(const RenderCommand& command) noexcept {
    return std::visit([](const auto& payload) -> const NodeID& { return payload.nodeId; }, command);
}

const Rect& commandFrame(const RenderCommand& command) noexcept {
    return std::visit([](const auto& payload) -> const Rect& { return payload.frame; }, command);
}

} // namespace zentik
