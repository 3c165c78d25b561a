#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"

#include <optional>
#include <string>

namespace zentik::cli {

// Small output records that several list and report commands share. In JSON each is an object with keys
// named after its fields; an optional field without a value is left out.

struct PagePayload {
    std::string id;
    std::string name;

    friend bool operator==(const PagePayload&, const PagePayload&) = default;
};

// A reference to a node that may no longer exist.
struct NodePayload {
    std::string id;
    std::string name;
    std::optional<std::string> type; // the node type's name; absent for a node that does not exist
    bool exists = false;

    friend bool operator==(const NodePayload&, const NodePayload&) = default;
};

struct PointPayload {
    double x = 0;
    double y = 0;

    friend bool operator==(const PointPayload&, const PointPayload&) = default;
};

struct RectPayload {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const RectPayload&, const RectPayload&) = default;
};

struct SizePayload {
    double width = 0;
    double height = 0;

    friend bool operator==(const SizePayload&, const SizePayload&) = default;
};

PointPayload pointPayload(const Point& point);
RectPayload rectPayload(const Rect& rect);
SizePayload sizePayload(const Size& size);

// The node under `id` (its name and type, exists true), or for an id without a node the name "(missing)",
// no type and exists false.
NodePayload nodePayload(const NodeID& id, const DesignDocument& document);

// The page holding the node: the node itself when it is a page, else the first page found walking up its
// parents. None when the node is missing, a parent is missing or the walk ends without a page. The walk
// takes at most as many steps as the document has nodes, so a parent cycle cannot hold it.
std::optional<PagePayload> pagePayload(const NodeID& containing, const DesignDocument& document);

Json toJSON(const PagePayload& payload);
Json toJSON(const NodePayload& payload);
Json toJSON(const PointPayload& payload);
Json toJSON(const RectPayload& payload);
Json toJSON(const SizePayload& payload);

} // namespace zentik::cli
