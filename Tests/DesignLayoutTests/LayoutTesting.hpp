/*
 * Shared helpers for the layout tests: printers for failure messages, node builders, and wrappers
 * that run the engine and read its result. Tests typically start from pageDocument, attach built
 * nodes by id, call layOut and compare what frameOf returns. The builders that change a node take
 * it by value and return the copy, so they can be nested in one expression. Functions are inline
 * because several test sources include this header.
 */
#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace zentik {

// Failure messages show the error's text.
inline void PrintTo(const LayoutError& error, std::ostream* out) {
    *out << '"' << error.what() << '"';
}
// The printers sit in the same namespace as the types they print, because GoogleTest finds them by
// argument-dependent lookup.
inline void PrintTo(const DesignDocumentError& error, std::ostream* out) {
    *out << '"' << error.what() << '"';
}
inline std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << '(' << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ')';
}
inline std::ostream& operator<<(std::ostream& out, const Size& size) {
    return out << size.width << " x " << size.height;
}

// Small builders for layout documents: one page holding whatever a test attaches.
namespace test_support {

inline DesignNode node(const std::string& id, NodeType type = NodeType::frame) {
    return test_support::makeNode(id, type);
}

// Only the size is set, so position, padding and direction keep the defaults of makeNode.
inline DesignNode fixedNode(const std::string& id, double width, double height,
                            NodeType type = NodeType::rect) {
    DesignNode result = node(id, type);
    result.authored.layout.width = Dimension::fixed(width);
    result.authored.layout.height = Dimension::fixed(height);
    return result;
}

inline DesignNode hugging(DesignNode node) {
    node.authored.layout.width = Dimension::hug();
    node.authored.layout.height = Dimension::hug();
    return node;
}

// Leaves the height alone, so a node from fixedNode fills across and stays fixed down.
inline DesignNode fillWidth(DesignNode node) {
    node.authored.layout.width = Dimension::fill();
    return node;
}

inline DesignNode container(const std::string& id, LayoutDirection direction, double width, double height,
                            Insets padding = {}, double gap = 0) {
    DesignNode result = fixedNode(id, width, height, NodeType::frame);
    result.authored.layout.direction = direction;
    result.authored.layout.padding = padding;
    result.authored.layout.gap = gap;
    return result;
}

// Absent content and empty content are kept apart, as are an absent font size and a size of 0.
inline DesignNode text(const std::string& id, std::optional<std::string> content,
                       std::optional<double> fontSize = std::nullopt) {
    DesignNode result = node(id, NodeType::text);
    result.authored.text = std::move(content);
    result.authored.style.fontSize = fontSize;
    return result;
}

// The page's id is "page", which is the parent id tests pass to attach.
inline DesignDocument pageDocument(double width = 1000, double height = 1000) {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page", width, height));
    return document;
}

// Each call uses a new engine, and errors pass through to the test; layoutOutcome is the variant
// that catches them.
inline ResolvedLayout layOut(const DesignDocument& document, Size viewport = {1440, 900}) {
    return LayoutEngine().layout(document, viewport);
}

// The frame of `id`; fails the test when there is no entry.
inline Rect frameOf(const ResolvedLayout& layout, const std::string& id) {
    const ResolvedNodeLayout* entry = layout[NodeID(id)];
    EXPECT_NE(entry, nullptr) << "no entry for " << id;
    // EXPECT_NE does not end the test, so a missing entry must yield an empty rectangle here
    // instead of a null dereference.
    return entry ? entry->frame : Rect{};
}

inline Rect globalFrameOf(const ResolvedLayout& layout, const std::string& id) {
    const ResolvedNodeLayout* entry = layout[NodeID(id)];
    EXPECT_NE(entry, nullptr) << "no entry for " << id;
    return entry ? entry->globalFrame : Rect{};
}

// What layout() threw: nothing, a LayoutError or a DesignDocumentError.
using LayoutOutcome = std::variant<std::monostate, LayoutError, DesignDocumentError>;

// Turns the two expected error types into values that a test can compare. Anything else thrown
// passes through and fails the test.
inline LayoutOutcome layoutOutcome(const DesignDocument& document, Size viewport = {1440, 900}) {
    try {
        LayoutEngine().layout(document, viewport);
    } catch (const LayoutError& error) {
        return error;
    } catch (const DesignDocumentError& error) {
        return error;
    }
    // Reached only when layout returned normally, so monostate means success.
    return std::monostate{};
}

} // namespace test_support
} // namespace zentik
