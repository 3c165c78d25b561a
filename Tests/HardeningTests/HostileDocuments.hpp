#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <cstddef>
#include <string>

namespace zentik::test_support {

// The stack the hardening tests run on (SmallStackMain.cpp).
inline constexpr std::size_t testStackBytes = 256 * 1024;

// A chain deeper than that stack could recurse through at 16 bytes a frame, the least a call takes:
// page-1 > column-0 > ... > column-19999 > text-20000.
inline constexpr std::size_t deepChainLength = 20'000;
static_assert(deepChainLength * 16 > testStackBytes);
inline const NodeID topColumnId{"column-0"};
inline const NodeID deepestColumnId{"column-" + std::to_string(deepChainLength - 1)};
inline const NodeID deepestNodeId{"text-" + std::to_string(deepChainLength)};

// Built once: every test reads it and edits only copies.
inline const DesignDocument& deepChain() {
    static const DesignDocument document = test_support::deep(deepChainLength);
    return document;
}

// The chain laid out once in a 1440 x 900 viewport.
inline const ResolvedLayout& deepChainLayout() {
    static const ResolvedLayout layout = LayoutEngine().layout(deepChain(), Size{1440, 900});
    return layout;
}

// page-1 holding rect-1, plus x and y naming each other as parent while no children list holds either: an
// upward walk from x or y never reaches a page.
inline DesignDocument parentCycle() {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page-1"));
    test_support::attach(document, NodeID("page-1"), test_support::makeNode("rect-1", NodeType::rect));
    DesignNode x = test_support::makeNode("x", NodeType::frame);
    x.parentId = NodeID("y");
    DesignNode y = test_support::makeNode("y", NodeType::frame);
    y.parentId = NodeID("x");
    document.nodesById.insertOrAssign(NodeID("x"), std::move(x));
    document.nodesById.insertOrAssign(NodeID("y"), std::move(y));
    return document;
}

} // namespace zentik::test_support
