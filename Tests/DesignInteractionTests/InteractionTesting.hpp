#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

inline void PrintTo(const DesignDocumentError& error, std::ostream* out) {
    *out << '"' << error.what() << '"';
}
inline void PrintTo(const DragError& error, std::ostream* out) {
    *out << error.what();
}
inline void PrintTo(const NodeID& id, std::ostream* out) {
    *out << '"' << id.rawValue() << '"';
}
inline std::ostream& operator<<(std::ostream& out, const Point& point) {
    return out << '(' << point.x << ", " << point.y << ')';
}
inline std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << '(' << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ')';
}

// Scenes built in code and laid out by the layout engine, so every frame is one the canvas would see.
namespace test_support {

// A document and its layout.
struct Scene {
    DesignDocument document;
    ResolvedLayout layout;
};

inline ResolvedLayout layOut(const DesignDocument& document) {
    return LayoutEngine().layout(document, Size{1440, 900});
}

inline Scene laidOut(DesignDocument document) {
    ResolvedLayout layout = layOut(document);
    return Scene{std::move(document), std::move(layout)};
}

inline DesignDocument pageDocument(const std::string& pageId = "page", double width = 1000,
                                   double height = 1000) {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage(pageId, width, height));
    return document;
}

// A node of a fixed size at (x, y) in its parent's frame; frames place such children freely.
inline DesignNode placed(const std::string& id, double x, double y, double width, double height,
                         NodeType type = NodeType::rect) {
    DesignNode node = test_support::makeNode(id, type);
    node.authored.layout.x = x;
    node.authored.layout.y = y;
    node.authored.layout.width = Dimension::fixed(width);
    node.authored.layout.height = Dimension::fixed(height);
    return node;
}

// A node of a fixed size without a position, as rows and columns hold them.
inline DesignNode sized(const std::string& id, double width, double height, NodeType type = NodeType::rect) {
    DesignNode node = test_support::makeNode(id, type);
    node.authored.layout.width = Dimension::fixed(width);
    node.authored.layout.height = Dimension::fixed(height);
    return node;
}

inline DesignNode positioned(DesignNode node, PositioningMode positioning) {
    node.authored.layout.positioning = positioning;
    return node;
}

// A row or column (or freeform) container of a fixed size at (x, y) in its parent's frame.
inline DesignNode container(const std::string& id, LayoutDirection direction, double x, double y,
                            double width, double height, NodeType type = NodeType::frame) {
    DesignNode node = placed(id, x, y, width, height, type);
    node.authored.layout.direction = direction;
    return node;
}

// The error of type `Failure` that `call` throws, or none when it returns. Other exceptions pass.
template <class Failure, class Call> std::optional<Failure> thrown(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const Failure& failure) {
        return failure;
    }
    return std::nullopt;
}

template <class Edit> void edit(DesignDocument& document, const std::string& id, Edit&& change) {
    document.nodesById.update(NodeID(id), std::forward<Edit>(change));
}

// Node ids from their texts.
inline std::vector<NodeID> ids(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

// The same tree with its first page stored a second time under another key. It still passes the integrity
// check but keeps no proof, so the canvas queries walk the whole tree instead of the paths to what they look
// for: the answers must not differ.
inline DesignDocument withoutProofKept(DesignDocument document) {
    document.nodesById.insertOrAssign(NodeID("stored-again"), *document.find(document.pages.front()));
    return document;
}

} // namespace test_support
} // namespace zentik
