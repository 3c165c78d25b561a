/*
 * Compares the nodes of a generated document with tables written in the tests. A test lists its
 * rows and passes them to expectNodes, which checks them one by one through expectNode; the
 * remaining helpers turn ids, child lists and texts into plain strings that are easy to compare.
 * The document is only read, so the helpers can be called in any order once it is built.
 */
#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentik::test_support {

// No value, in a table's cells.
inline constexpr auto none = std::nullopt;

// One row of a generated document's node table. A missing x or y is no position; a missing width or height
// hugs. Every property not named here must have its default: no padding, gap 0, start alignment, freeform,
// no constraints, opacity 1, no effects, no image, identity image transform, visible, unlocked, no metadata.
struct ExpectedNode {
    // Rows are filled by position, so moving or inserting a field shifts the meaning of the cells
    // in every table.
    std::string id;
    NodeType type;
    std::string name;
    // No value means the node has no parent, as for a page.
    std::optional<std::string> parent;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> width;
    std::optional<double> height;
    // Not optional, so a row cannot describe a node without a fill.
    std::string fill;
    std::optional<std::string> stroke;
    double strokeWidth;
    double cornerRadius;
    std::optional<double> fontSize;
    std::optional<std::int64_t> fontWeight;
    // No value means the node carries no text at all, which differs from an empty text.
    std::optional<std::string> text;
    // Last and with a default, so rows for absolutely placed nodes can leave it out.
    PositioningMode positioning = PositioningMode::absolute;
};

// A paint that has no solid colour becomes a marker no colour text can equal, so it fails the
// comparison instead of passing for a missing paint.
inline std::optional<std::string> colorText(const std::optional<Paint>& paint) {
    if (!paint) {
        return std::nullopt;
    }
    const std::optional<ColorValue> color = paint->solidColor();
    return color ? std::optional(color->rawValue()) : std::optional<std::string>("<gradient>");
}

inline Dimension dimension(std::optional<double> length) {
    return length ? Dimension::fixed(*length) : Dimension::hug();
}

inline void expectNode(const DesignDocument& document, const ExpectedNode& expected) {
    SCOPED_TRACE("node " + expected.id);
    const DesignNode* node = document.find(NodeID(expected.id));
    // Leaves this function when the node is missing, before the pointer is used; expectNodes still
    // goes on to the next row.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->type, expected.type);
    EXPECT_EQ(node->name, expected.name);
    EXPECT_EQ(node->parentId ? std::optional(node->parentId->rawValue()) : std::nullopt, expected.parent);

    const LayoutProperties& layout = node->authored.layout;
    EXPECT_EQ(layout.x, expected.x);
    EXPECT_EQ(layout.y, expected.y);
    EXPECT_EQ(layout.fixedWidth(), expected.width);
    EXPECT_EQ(layout.fixedHeight(), expected.height);
    EXPECT_EQ(layout.positioning, expected.positioning);
    // The separate checks above name the value that differs. This full comparison catches a change
    // in a layout value that has no column in the table.
    LayoutProperties expectedLayout;
    expectedLayout.x = expected.x;
    expectedLayout.y = expected.y;
    expectedLayout.width = dimension(expected.width);
    expectedLayout.height = dimension(expected.height);
    expectedLayout.positioning = expected.positioning;
    EXPECT_TRUE(layout == expectedLayout) << "other layout values differ from the defaults";

    const StyleProperties& style = node->authored.style;
    EXPECT_EQ(colorText(style.fill), std::optional(expected.fill));
    EXPECT_EQ(colorText(style.stroke), expected.stroke);
    EXPECT_EQ(style.strokeWidth, expected.strokeWidth);
    EXPECT_EQ(style.cornerRadius, expected.cornerRadius);
    EXPECT_EQ(style.fontSize, expected.fontSize);
    EXPECT_EQ(style.fontWeight, expected.fontWeight);
    EXPECT_EQ(style.opacity, 1);
    EXPECT_TRUE(style.effects.empty());

    EXPECT_EQ(node->authored.text, expected.text);
    // Layout and style are taken from the node itself, as they were checked above, so only the
    // remaining authored values can make this fail.
    EXPECT_TRUE(node->authored == AuthoredProperties(layout, style, expected.text))
        << "image or visibility values differ from the defaults";
    EXPECT_TRUE(node->metadata == NodeMetadata{});
}

inline void expectNodes(const DesignDocument& document, const std::vector<ExpectedNode>& table) {
    for (const ExpectedNode& row : table) {
        expectNode(document, row);
    }
}

// An unknown id gives an empty list, just like a node without children; check that the node exists
// where the difference matters.
inline std::vector<std::string> childIds(const DesignDocument& document, const std::string& id) {
    std::vector<std::string> ids;
    if (const DesignNode* node = document.find(NodeID(id))) {
        for (const NodeID& child : node->children) {
            ids.push_back(child.rawValue());
        }
    }
    return ids;
}

inline std::vector<std::string> pageIds(const DesignDocument& document) {
    std::vector<std::string> ids;
    for (const NodeID& page : document.pages) {
        ids.push_back(page.rawValue());
    }
    return ids;
}

// The node and everything below it.
inline std::size_t subtreeSize(const DesignDocument& document, const std::string& id) {
    // Walks down with its own stack instead of recursion and counts each id as it is taken off,
    // starting with the given one. It relies on a proper tree: a cycle would keep it running. A
    // strategy page without sections gives 4.
    std::size_t count = 0;
    std::vector<std::string> pending{id};
    while (!pending.empty()) {
        const std::string current = pending.back();
        pending.pop_back();
        ++count;
        for (std::string& child : childIds(document, current)) {
            pending.push_back(std::move(child));
        }
    }
    return count;
}

inline std::string textOf(const DesignDocument& document, const std::string& id) {
    // The two markers keep a missing node and a missing text apart from each other and from an
    // empty text.
    const DesignNode* node = document.find(NodeID(id));
    return node != nullptr ? node->authored.text.value_or("<no text>") : "<no node>";
}

} // namespace zentik::test_support
