#include "DesignDocument/DesignDocument.hpp"
#include "DesignInteraction/CommentAnchorResolver.hpp"
#include "DesignInteraction/HitTestEngine.hpp"
#include "DesignInteraction/MultiSelection.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "ErrorCapture.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "HostileDocuments.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zentik::test_support {
namespace {

constexpr HitTestOptions canvasOptions{true, false};
const CommentAnchorResolver resolver{32};

using Ids = std::vector<NodeID>;

Point middle(const Rect& frame) {
    return {frame.x + frame.width / 2, frame.y + frame.height / 2};
}

// Every column of the chain hugs the text at its bottom, so all share one frame and every query has to go
// the whole way down.
TEST(CanvasQueriesOnADeepChain, FindTheNodeAtTheBottom) {
    const Rect text = deepChainLayout()[deepestNodeId]->globalFrame;
    const std::optional<HitTestResult> hit =
        HitTestEngine().hitTest(middle(text), deepChain(), deepChainLayout(), canvasOptions);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->nodeId, deepestNodeId);

    // Half of every frame is too little to take a column whole.
    const Rect leftHalf{text.x, text.y, text.width / 2, text.height};
    EXPECT_EQ(MarqueeSelectionEngine().selectNodes(leftHalf, deepChain(), deepChainLayout()),
              Ids{deepestNodeId});

    EXPECT_EQ(resolver.targetNodeId(middle(text), deepChain(), deepChainLayout()), deepestNodeId);
}

// Forty frames of 100 x 100, each listing its child twice: a walk that followed every entry would take 2^40
// steps, and the deepest frame would be answered or taken more than once.
struct RepeatedEntries {
    DesignDocument document;
    ResolvedLayout layout;
};

const RepeatedEntries& repeatedEntries() {
    static const RepeatedEntries scene = [] {
        constexpr std::size_t levels = 40;
        DesignDocument document = test_support::duplicatedChildren(levels);
        for (std::size_t level = 0; level < levels; ++level) {
            document.nodesById.update(NodeID("frame-" + std::to_string(level)), [](DesignNode& frame) {
                frame.authored.layout.width = Dimension::fixed(100);
                frame.authored.layout.height = Dimension::fixed(100);
            });
        }
        ResolvedLayout layout = LayoutEngine().layout(document, Size{1440, 900});
        return RepeatedEntries{std::move(document), std::move(layout)};
    }();
    return scene;
}

TEST(CanvasQueriesOnRepeatedEntries, AnswerTheDeepestFrameOnce) {
    const RepeatedEntries& scene = repeatedEntries();
    const NodeID deepest("frame-39");
    const std::optional<HitTestResult> hit =
        HitTestEngine().hitTest({50, 50}, scene.document, scene.layout, canvasOptions);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->nodeId, deepest);
    EXPECT_EQ(MarqueeSelectionEngine().selectNodes({0, 0, 50, 100}, scene.document, scene.layout),
              Ids{deepest});
    EXPECT_EQ(resolver.targetNodeId({50, 50}, scene.document, scene.layout), deepest);
}

// x and y list each other. The marquee and the resolver do not check the tree first; hit testing does and
// fails with the document's own error.
TEST(CanvasQueriesOnACyclicChildList, EndWithAnAnswer) {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page"));
    for (const char* id : {"x", "y"}) {
        DesignNode frame = test_support::makeNode(id, NodeType::frame);
        frame.authored.layout.width = Dimension::fixed(10);
        frame.authored.layout.height = Dimension::fixed(10);
        test_support::attach(document, NodeID(id == std::string("x") ? "page" : "x"), frame);
    }
    const ResolvedLayout layout = LayoutEngine().layout(document, Size{1440, 900});
    document.nodesById.update(NodeID("y"), [](DesignNode& y) { y.children.push_back(NodeID("x")); });

    EXPECT_EQ(MarqueeSelectionEngine().selectNodes({0, 0, 5, 10}, document, layout), Ids{NodeID("y")});
    EXPECT_EQ(resolver.targetNodeId({5, 5}, document, layout), NodeID("y"));
    const auto error = thrownBy<DesignDocumentError>([&] {
        HitTestEngine().hitTest({5, 5}, document, layout, canvasOptions);
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, DesignDocumentError::childParentMismatch(NodeID("x"), NodeID("y")));
}

} // namespace
} // namespace zentik::test_support
