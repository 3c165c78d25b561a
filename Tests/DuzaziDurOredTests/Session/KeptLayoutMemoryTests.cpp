#include "DuzaziDurOred/Session/Road/KeptLayoutMemory.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DuzaziDurOred/Git/DocumentRecovery.hpp"
#include "DuzaziDurOred/Session/State/EditorBootstrapState.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

constexpr Size kViewport{1440, 900};

ResolvedLayout freshLayout(const DesignDocument& document) {
    return LayoutEngine().layout(document, kViewport);
}

// The kept table is written again only once no copy of the state shows it; a refused document leaves no
// entry of the table's earlier layout behind.
TEST(KeptLayoutMemory, ReusesOnlyATableNoCopyHolds) {
    const DesignDocument wide = test_support::wide(50);
    const DesignDocument minimal = test_support::minimalValid();
    KeptLayoutMemory memory;

    SharedValue<ResolvedLayout> first = memory.layoutOrEmpty(wide, kViewport);
    ASSERT_EQ(*first, freshLayout(wide));
    const SharedValue<ResolvedLayout> heldByACopy = first;
    memory.reclaim(std::move(first));
    const SharedValue<ResolvedLayout> second = memory.layoutOrEmpty(minimal, kViewport);
    EXPECT_EQ(*second, freshLayout(minimal));
    EXPECT_EQ(*heldByACopy, freshLayout(wide));

    memory.reclaim(second);
    EXPECT_EQ(*memory.layoutOrEmpty(wide, kViewport), freshLayout(wide));
    EXPECT_EQ(*second, freshLayout(minimal));

    memory.reclaim(memory.layoutOrEmpty(wide, kViewport));
    EXPECT_TRUE(memory.layoutOrEmpty(DesignDocument::empty("0.1"), kViewport)->empty());
}

// The draw list of each refresh walks the child lists its own layout pass read: documents laid out in turn,
// a refused one among them, each get the engine's layout and the builder's list of a fresh build.
TEST(KeptLayoutMemory, EachLayoutAndDrawListIsAFreshBuildsOwn) {
    DesignDocument ghostChild = test_support::wide(20);
    ASSERT_TRUE(ghostChild.nodesById.update(
        NodeID("row"), [](DesignNode& row) { row.children.push_back(NodeID("ghost")); }));
    const std::vector<std::pair<std::string, DesignDocument>> documents{
        {"wide row", test_support::wide(50)},      {"fixed page", test_support::minimalValid()},
        {"child naming no node", ghostChild},      {"wider row", test_support::wide(70)},
        {"no page", DesignDocument::empty("0.1")}, {"wide row again", test_support::wide(50)},
    };
    KeptLayoutMemory memory;
    for (const auto& [name, document] : documents) {
        KeptLayoutMemory::Derived derived = memory.layoutAndCommandsOrEmpty(document, kViewport);
        const ResolvedLayout layout = layoutOrEmpty(document, kViewport);
        EXPECT_EQ(derived.viewportSize, kViewport) << name;
        EXPECT_EQ(*derived.layout, layout) << name;
        EXPECT_EQ(*derived.commands, renderCommandsOrEmpty(document, layout)) << name;
        EXPECT_EQ(derived.commands->empty(), name == "child naming no node" || name == "no page") << name;
        memory.reclaim(std::move(derived.layout));
        memory.reclaim(std::move(derived.commands));
    }
}

// Opening a file checks it by deriving what the window shows, at the window's viewport, where the recovery
// test lays it out at a viewport of its own: both must refuse exactly the same documents, at any viewport,
// and a derived layout and draw list are the engine's and the builder's own.
TEST(KeptLayoutMemory, DerivesExactlyTheDocumentsTheRecoveryTestFindsRenderable) {
    DesignDocument ghostChild = test_support::minimalValid();
    ASSERT_TRUE(ghostChild.nodesById.update(
        NodeID("page-1"), [](DesignNode& page) { page.children.push_back(NodeID("ghost")); }));
    struct Row {
        std::string name;
        DesignDocument document;
        bool isRenderable;
    };
    const std::vector<Row> rows{
        {"fixed page", test_support::minimalValid(), true},
        {"pages of unfixed and fixed sizes",
         test_support::documentWithPageSizes(
             {{Dimension::fill(), Dimension::hug()}, {Dimension::fixed(400), Dimension::fixed(300)}}),
         true},
        {"wide row", test_support::wide(50), true},
        {"no page", DesignDocument::empty("0.1"), false},
        {"child naming no node", ghostChild, false},
    };
    const std::vector<Size> viewports{kViewport, Size{1080, 1350}, Size{1, 1}};
    KeptLayoutMemory memory;
    for (const Row& row : rows) {
        ASSERT_EQ(document_recovery::isRenderable(row.document), row.isRenderable) << row.name;
        for (const Size viewport : viewports) {
            const std::optional<KeptLayoutMemory::Derived> derived =
                memory.deriveIfRenderable(row.document, viewport);
            ASSERT_EQ(derived.has_value(), row.isRenderable) << row.name << " at " << viewport.width;
            if (!derived) {
                continue;
            }
            const ResolvedLayout layout = LayoutEngine().layout(row.document, viewport);
            EXPECT_EQ(derived->viewportSize, viewport);
            EXPECT_EQ(*derived->layout, layout) << row.name;
            EXPECT_EQ(*derived->commands, RenderCommandBuilder().buildCommands(row.document, layout))
                << row.name;
        }
    }
}

} // namespace
} // namespace zentik
