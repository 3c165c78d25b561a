#include "DuzaziDurOred/Playback/PresentationRuntime.hpp"
#include "DuzaziDurOred/Playback/PrototypeRuntime.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "DuzaziDurOredTests/Playback/PlaybackDocuments.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::makeAnimation;
using test_support::makeLink;
using test_support::oneFlow;

ResolvedNodeLayout placedAt(const std::string& id, const Rect& frame) {
    return ResolvedNodeLayout{NodeID(id), frame, frame, Transform2D::translation(frame.x, frame.y)};
}

// A walk that recursed would run out of stack on the chain, and one that followed every listing of a child
// would visit the bottom of the twice-listed frames 2^40 times.
TEST(PlaybackPagesTest, APageIsWalkedWithoutRecursionTakingEachNodeOnce) {
    struct Row {
        std::string name;
        DesignDocument document;
        std::string bottomId;
    };
    const std::vector<Row> rows = {
        {"a 100,000-deep chain", test_support::deep(100'000), "text-100000"},
        {"every frame listing its child twice", test_support::duplicatedChildren(40), "frame-39"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only the page and the bottom node are laid out and drawn: the walk alone must find the bottom.
        ResolvedLayout layout;
        layout.nodesById.emplace(NodeID("page-1"), placedAt("page-1", Rect{0, 0, 1080, 1350}));
        layout.nodesById.emplace(NodeID(row.bottomId), placedAt(row.bottomId, Rect{5, 5, 10, 10}));
        const std::vector<RenderCommand> commands = {
            RenderRect{NodeID(row.bottomId), Rect{5, 5, 10, 10}, {}}};

        const PresentationRuntime presentation = PresentationRuntime::build(
            "Deep", row.document, layout, commands, {makeAnimation("a", row.bottomId)}, std::nullopt);
        EXPECT_EQ(presentation.currentSlide().commands, commands);
        EXPECT_EQ(presentation.currentSlide().animations.size(), 1U);

        const PrototypeRuntime preview = PrototypeRuntime::build(
            "Deep", row.document, layout, commands,
            oneFlow(std::nullopt, {makeLink("l", row.bottomId, "page-1")}), std::nullopt);
        EXPECT_EQ(preview.currentScreen().commands, commands);
        EXPECT_EQ(preview.currentScreen().hotspots.size(), 1U);
    }
}

} // namespace
} // namespace zentik
