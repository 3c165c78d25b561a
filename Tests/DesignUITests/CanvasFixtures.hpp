#pragma once

#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DesignUI/Canvas/CanvasInputs.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace zentik::test_support {

// A node of `type` placed absolutely at `frame` on its page, filled with `fill`.
inline DesignNode placedNode(const std::string& id, NodeType type, const Rect& frame,
                             const std::string& fill = "#3366FF") {
    DesignNode node = test_support::makeNode(id, type);
    node.authored.layout.positioning = PositioningMode::absolute;
    node.authored.layout.x = frame.x;
    node.authored.layout.y = frame.y;
    node.authored.layout.width = Dimension::fixed(frame.width);
    node.authored.layout.height = Dimension::fixed(frame.height);
    node.authored.style.fill = Paint(ColorValue(fill));
    return node;
}

// One white page "page" of `pageSize` holding `children` in order.
inline DesignDocument canvasDocument(Size pageSize, std::vector<DesignNode> children = {}) {
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode page = test_support::makePage("page", pageSize.width, pageSize.height);
    page.authored.style.fill = Paint(ColorValue("#FFFFFF"));
    test_support::addRootPage(document, std::move(page));
    for (DesignNode& child : children) {
        test_support::attach(document, NodeID("page"), std::move(child));
    }
    return document;
}

inline std::vector<NodeID> nodeIds(std::initializer_list<const char*> texts) {
    return {texts.begin(), texts.end()};
}

// What the canvas stage would hand the canvas for the document: laid out for the page size and drawn.
inline CanvasInputs canvasInputs(DesignDocument document, Size pageSize) {
    CanvasInputs inputs;
    inputs.layout = LayoutEngine().layout(document, pageSize);
    inputs.commands = RenderCommandBuilder().buildCommands(document, inputs.layout);
    inputs.document = std::move(document);
    inputs.pageSize = pageSize;
    return inputs;
}

} // namespace zentik::test_support
