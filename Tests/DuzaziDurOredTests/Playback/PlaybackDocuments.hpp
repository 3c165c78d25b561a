#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DuzaziDurOred/Session/State/EditorBootstrapState.hpp"
#include "DuzaziDurOredTests/PlacedNodes.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The documents the playback tests present and preview.

namespace zentik::test_support {

// A rectangle named "Rect <id>" placed at the frame's x and y (relative to its parent) with the frame's size.
inline DesignNode placedRect(const std::string& id, const Rect& frame) {
    DesignNode rect = test_support::placedNode(id, NodeType::rect, frame);
    rect.name = "Rect " + id;
    return rect;
}

// Three 1080 x 1350 pages side by side at x 0, 1320 and 2640, named "Page p1" and so on:
//   p1 > frame f1 > r1 (10, 10, 100, 100), r2 (200, 10, 100, 100)
//   p2 > r3 (40, 40, 100, 50), i.e. (1360, 40) on the canvas; cta (80, 100, 200, 50), i.e. (1400, 100)
//   p3 > r4 (0, 0, 10, 10)
inline DesignDocument threeSlides() {
    DesignDocument document = DesignDocument::empty("0.1");
    double x = 0;
    for (const char* id : {"p1", "p2", "p3"}) {
        DesignNode page = test_support::makePage(id);
        page.name = std::string("Page ") + id;
        page.authored.layout.x = x;
        test_support::addRootPage(document, std::move(page));
        x += 1320;
    }
    test_support::attach(document, NodeID("p1"), test_support::makeNode("f1", NodeType::frame, "Frame"));
    test_support::attach(document, NodeID("f1"), placedRect("r1", Rect{10, 10, 100, 100}));
    test_support::attach(document, NodeID("f1"), placedRect("r2", Rect{200, 10, 100, 100}));
    test_support::attach(document, NodeID("p2"), placedRect("r3", Rect{40, 40, 100, 50}));
    test_support::attach(document, NodeID("p2"), placedRect("cta", Rect{80, 100, 200, 50}));
    test_support::attach(document, NodeID("p3"), placedRect("r4", Rect{0, 0, 10, 10}));
    return document;
}

// A document with its layout and draw list, as the session holds them.
struct LaidOutDocument {
    DesignDocument document;
    ResolvedLayout layout;
    std::vector<RenderCommand> commands;
};

inline LaidOutDocument laidOut(DesignDocument document) {
    EditorBootstrapState state("Playback", std::move(document), Size{1080, 1350});
    return LaidOutDocument{std::move(state.document), std::move(state.resolvedLayout),
                           std::move(state.renderCommands)};
}

// The node ids of a draw list, in order.
inline std::vector<std::string> commandIds(const std::vector<RenderCommand>& commands) {
    std::vector<std::string> ids;
    for (const RenderCommand& command : commands) {
        ids.push_back(commandNodeId(command).rawValue());
    }
    return ids;
}

// Checks that a slide or a screen shows threeSlides()' second page, the way both players show a page.
template <class Shown> void expectSecondOfThreeSlides(const Shown& second) {
    EXPECT_EQ(second.pageId, NodeID("p2"));
    EXPECT_EQ(second.pageName, "Page p2");
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(second.total, 3);
    EXPECT_EQ(second.pageSize, (Size{1080, 1350}));
    EXPECT_EQ(commandIds(second.commands), (std::vector<std::string>{"p2", "r3", "cta"}));
}

} // namespace zentik::test_support
