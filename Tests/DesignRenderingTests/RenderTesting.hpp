/*
 * Carries a test from a small document to the render commands drawn for it. A page and its nodes
 * are put together here, laid out for a size of 1440 x 900, and handed with that layout to the
 * command builder. Both ways of building use the same layout size, so their command lists for one
 * document can be compared.
 */
#pragma once

#include "DesignLayout/LayoutEngine.hpp"
#include "DesignLayout/LayoutScratch.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zentik {

// GoogleTest finds PrintTo by argument-dependent lookup, which does not reach into test_support,
// so the overloads stand outside that namespace.
inline void PrintTo(const RenderCommandBuilderError& error, std::ostream* out) {
    *out << error.what();
}
inline void PrintTo(const DesignDocumentError& error, std::ostream* out) {
    *out << '"' << error.what() << '"';
}

namespace test_support {

inline DesignDocument pageDocument(const std::string& pageId = "page", double width = 400,
                                   double height = 300) {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage(pageId, width, height));
    return document;
}

inline DesignNode fixedNode(const std::string& id, NodeType type, double width = 10, double height = 10) {
    DesignNode node = test_support::makeNode(id, type);
    node.authored.layout.width = Dimension::fixed(width);
    node.authored.layout.height = Dimension::fixed(height);
    return node;
}

// Takes the node by value, so the caller's node stays unfilled and the call can wrap a freshly
// made one.
inline DesignNode filled(DesignNode node, const char* color = "#123456") {
    node.authored.style.fill = Paint(ColorValue(color));
    return node;
}

inline std::vector<RenderCommand> build(const DesignDocument& document) {
    return RenderCommandBuilder().buildCommands(document, LayoutEngine().layout(document, {1440, 900}));
}

// The list drawn over the child lists the layout pass read, as an editor session draws it. One scratch handed
// to several calls lays out several documents in turn.
inline std::vector<RenderCommand> buildOverLayoutPass(const DesignDocument& document,
                                                      LayoutScratch& scratch) {
    ResolvedLayout layout;
    LayoutEngine().layout(document, {1440, 900}, layout, scratch);
    // Has to follow the layout pass of this same document, since the builder draws over what that
    // pass left in the scratch.
    return RenderCommandBuilder().buildCommands(document, layout, {}, scratch);
}

// Gives one id per command in drawing order, so a node drawn by several commands is listed as
// often.
inline std::vector<std::string> nodeIds(const std::vector<RenderCommand>& commands) {
    std::vector<std::string> ids;
    for (const RenderCommand& command : commands) {
        ids.push_back(commandNodeId(command).rawValue());
    }
    return ids;
}

} // namespace test_support
} // namespace zentik
