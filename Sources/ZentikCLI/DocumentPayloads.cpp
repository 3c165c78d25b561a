/*
 * Converts geometry, nodes and pages of a document into payload values, and those into JSON.
 * Lookups by id do not fail on an unknown node: nodePayload answers with a placeholder and
 * pagePayload with no value.
 */
#include "ZentikCLI/DocumentPayloads.hpp"

#include "Platform/EnumText.hpp"

#include <cstddef>

namespace zentik::cli {

namespace {

constexpr const char* missingNodeName = "(missing)";

} // namespace

PointPayload pointPayload(const Point& point) {
    return {point.x, point.y};
}

RectPayload rectPayload(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

SizePayload sizePayload(const Size& size) {
    return {size.width, size.height};
}

// Callers should test exists, not the name, because a real node could also be called "(missing)".
NodePayload nodePayload(const NodeID& id, const DesignDocument& document) {
    if (const DesignNode* node = document.find(id)) {
        return {id.rawValue(), node->name, std::string(toText(node->type)), true};
    }
    return {id.rawValue(), missingNodeName, std::nullopt, false};
}

// The search starts at the node itself, so a page's id yields that page. For a text in a frame on
// a page it matches on the third visit. The bound allows one visit more than there are nodes: with
// 3 nodes, a parent cycle ends after 4.
std::optional<PagePayload> pagePayload(const NodeID& containing, const DesignDocument& document) {
    const DesignNode* node = document.find(containing);
    // Documents read through the codec have acyclic parent chains; the bound guards every other caller.
    for (std::size_t steps = 0; node != nullptr && steps <= document.nodesById.size(); ++steps) {
        if (node->type == NodeType::page) {
            return PagePayload{node->id.rawValue(), node->name};
        }
        if (!node->parentId) {
            return std::nullopt;
        }
        // A parent id that is not in the document gives null, which ends the loop with no page.
        node = document.find(*node->parentId);
    }
    return std::nullopt;
}

Json toJSON(const PagePayload& payload) {
    return Json{{"id", payload.id}, {"name", payload.name}};
}

Json toJSON(const NodePayload& payload) {
    Json json{{"id", payload.id}, {"name", payload.name}, {"exists", payload.exists}};
    // A node that was not found has no type, so the key is left out.
    if (payload.type) {
        json["type"] = *payload.type;
    }
    return json;
}

Json toJSON(const PointPayload& payload) {
    return Json{{"x", payload.x}, {"y", payload.y}};
}

Json toJSON(const RectPayload& payload) {
    return Json{{"x", payload.x}, {"y", payload.y}, {"width", payload.width}, {"height", payload.height}};
}

Json toJSON(const SizePayload& payload) {
    return Json{{"width", payload.width}, {"height", payload.height}};
}

} // namespace zentik::cli
