/*
 * Checks how a playable runtime is built from a laid-out three-page document and a store of flows,
 * and how tapping, going back and restarting move through it. The helper preview lays out a fresh
 * document, lets a test alter it, and then calls PrototypeRuntime::build, which turns pages into
 * screens and the active flow's links into hotspots. From then on the runtime's state is the index
 * of the current screen plus a history of earlier indexes. Tests of taps that must have no effect
 * compare the whole runtime with a copy taken before.
 */
#include "DesignPrototype/PrototypeValidationError.hpp"
#include "DuzaziDurOred/Playback/PrototypeRuntime.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "DuzaziDurOredTests/Playback/PlaybackDocuments.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::commandIds;
using test_support::LaidOutDocument;
using test_support::makeLink;
using test_support::oneFlow;

// An empty store of flows is accepted, and both optional arguments may be left out: no start page
// is then asked for and the document stays as laid out.
PrototypeRuntime preview(const PrototypeStore& store, const std::optional<NodeID>& startPageId = std::nullopt,
                         const std::function<void(LaidOutDocument&)>& arrange = {}) {
    LaidOutDocument state = test_support::laidOut(test_support::threeSlides());
    if (arrange) {
        // Runs after the layout and before the build, so nothing is laid out again. Erasing a
        // layout entry therefore leaves its node in the document, and a node added here has no
        // resolved frame.
        arrange(state);
    }
    return PrototypeRuntime::build("Prototype", state.document, state.layout, state.commands, store,
                                   startPageId);
}

// Keeps the order of the screen's hotspots, so comparing the result checks their order as well as
// which links are present.
std::vector<std::string> hotspotIds(const PrototypeScreen& screen) {
    std::vector<std::string> ids;
    for (const PrototypeHotspot& hotspot : screen.hotspots) {
        ids.push_back(hotspot.connectionId.rawValue());
    }
    return ids;
}

// The links of the tests below, in the active flow "flow", and one link in a second flow that is not active.
PrototypeStore linkedStore() {
    // The links are stored out of order on purpose for the sorting test: on the first page they
    // come as 0, 2, 0, 1, with b-to-p2 ahead of a-to-p2 although both have 0.
    PrototypeStore store = oneFlow(std::nullopt, {
                                                     makeLink("b-to-p2", "r2", "p2", 0),
                                                     makeLink("late", "f1", "p3", 2),
                                                     makeLink("a-to-p2", "r1", "p2", 0),
                                                     makeLink("early", "r1", "p3", 1),
                                                     makeLink("cta-to-p1", "cta", "p1"),
                                                     makeLink("page-to-p1", "p3", "p1"),
                                                 });
    store.flows.push_back(PrototypeFlow{.id = PrototypeFlowID("other"),
                                        .name = "Other",
                                        .startingPageId = std::nullopt,
                                        .connections = {makeLink("other-link", "r4", "p2")}});
    store.activeFlowId = PrototypeFlowID("flow");
    return store;
}

TEST(PrototypeRuntimeTest, ScreensHoldTheActiveFlowsLinksInLinkOrder) {
    const PrototypeRuntime runtime = preview(linkedStore());
    EXPECT_EQ(runtime.title, "Prototype");
    ASSERT_EQ(runtime.screens.size(), 3U);
    // Orders 0, 0, 1, 2 come out ascending, and the tie at 0 puts a-to-p2 first although it was
    // stored after b-to-p2, so the stored order does not decide. The exact list also shows that
    // other-link from the inactive flow stays out.
    EXPECT_EQ(hotspotIds(runtime.screens[0]),
              (std::vector<std::string>{"a-to-p2", "b-to-p2", "early", "late"}));

    const PrototypeScreen& second = runtime.screens[1];
    test_support::expectSecondOfThreeSlides(second);
    // Command frames are relative to the screen, as hotspot frames are. For the hotspot below, x
    // is 1400 - 1320 = 80 and y is 100 - 0 = 100, while the size 200 x 50 is kept.
    EXPECT_EQ(commandFrame(second.commands[1]), (Rect{40, 40, 100, 50}));
    // The source lies at (1400, 100) on the canvas, on a page starting at (1320, 0).
    EXPECT_EQ(second.hotspots, (std::vector<PrototypeHotspot>{{
                                   .connectionId = PrototypeConnectionID("cta-to-p1"),
                                   .sourceId = NodeID("cta"),
                                   .sourceName = "Rect cta",
                                   .frame = Rect{80, 100, 200, 50},
                                   .targetPageId = NodeID("p1"),
                                   .targetPageName = "Page p1",
                               }}));

    // A page as the source covers the whole screen.
    ASSERT_EQ(runtime.screens[2].hotspots.size(), 1U);
    EXPECT_EQ(runtime.screens[2].hotspots[0].frame, (Rect{0, 0, 1080, 1350}));
}

// Only the layout entry of r1 goes; the node stays in the document, so its links still pass
// validation. Its two links, a-to-p2 and early, are dropped without an error, and the remaining
// ones keep their order.
TEST(PrototypeRuntimeTest, LinksOfASourceWithoutLayoutMakeNoHotspot) {
    const PrototypeRuntime runtime = preview(linkedStore(), std::nullopt, [](LaidOutDocument& state) {
        state.layout.nodesById.erase(NodeID("r1"));
    });
    EXPECT_EQ(hotspotIds(runtime.screens[0]), (std::vector<std::string>{"b-to-p2", "late"}));
}

TEST(PrototypeRuntimeTest, StartsOnTheGivenPageElseOnTheFlowsStartingPage) {
    struct Row {
        std::string name;
        std::optional<NodeID> startPage;
        PrototypeStore store;
        std::int64_t index;
    };
    // The choice falls through three steps: the given page if it has a screen, then the flow's
    // starting page, then index 0. In the first row p2 wins over the flow's p3 and gives 1; with
    // the unknown ghost the same flow gives 2. A store without flows still honours a given page.
    const std::vector<Row> rows = {
        {"the given page", NodeID("p2"), oneFlow("p3", {}), 1},
        {"an unknown page, the flow's third page", NodeID("ghost"), oneFlow("p3", {}), 2},
        {"no page, the flow's third page", std::nullopt, oneFlow("p3", {}), 2},
        {"no page, a flow without starting page", std::nullopt, oneFlow(std::nullopt, {}), 0},
        {"an unknown page, a flow without starting page", NodeID("ghost"), oneFlow(std::nullopt, {}), 0},
        {"no flows, the given page", NodeID("p2"), PrototypeStore{}, 1},
        {"no flows, no page", std::nullopt, PrototypeStore{}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PrototypeRuntime runtime = preview(row.store, row.startPage);
        EXPECT_EQ(runtime.currentIndex, row.index);
        EXPECT_TRUE(runtime.history.empty());
        for (const PrototypeScreen& screen : runtime.screens) {
            EXPECT_TRUE(screen.hotspots.empty());
        }
    }
}

// r1 lies on the first page and cta on the second, so tapping them in turn moves between screens 0
// and 1 as often as a test needs.
PrototypeStore backAndForth() {
    return oneFlow(std::nullopt, {makeLink("r1-to-p2", "r1", "p2"), makeLink("cta-to-p1", "cta", "p1")});
}

TEST(PrototypeRuntimeTest, TapsFollowHotspotsAndBackRetracesThem) {
    PrototypeRuntime runtime = preview(backAndForth());
    runtime.tap(NodeID("r1"));
    runtime.tap(NodeID("cta"));
    runtime.tap(NodeID("r1"));
    EXPECT_EQ(runtime.currentIndex, 1);
    // A tap that moves appends the index it leaves: 0 to 1 records 0, 1 to 0 records 1, and 0 to 1
    // records 0 again. Repeated visits are kept, not merged.
    EXPECT_EQ(runtime.history, (std::vector<std::int64_t>{0, 1, 0}));
    EXPECT_TRUE(runtime.canGoBack());
    // Going back takes the latest entry off the history and records nothing itself; otherwise the
    // history would not be empty after three steps.
    for (const std::int64_t expected : {0, 1, 0}) {
        runtime.goBack();
        EXPECT_EQ(runtime.currentIndex, expected);
    }
    EXPECT_FALSE(runtime.canGoBack());
    const PrototypeRuntime before = runtime;
    // With an empty history, going back does nothing, so callers need not ask canGoBack first.
    runtime.goBack();
    EXPECT_EQ(runtime, before);
}

TEST(PrototypeRuntimeTest, TapsThatLeadNowhereChangeNothing) {
    struct Row {
        std::string name;
        PrototypeStore store;
        std::string tapped;
    };
    const std::vector<Row> rows = {
        {"a node without hotspot", backAndForth(), "r2"},
        {"a node of another screen", backAndForth(), "cta"},
        {"a link to the current page", oneFlow(std::nullopt, {makeLink("r1-to-p1", "r1", "p1")}), "r1"},
        // Its first hotspot leads to a page node the document does not list; the second is not tried.
        {"a target without screen",
         oneFlow(std::nullopt, {makeLink("r1-to-p9", "r1", "p9", 0), makeLink("r1-to-p2", "r1", "p2", 1)}),
         "r1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // p9 is put among the nodes but not into the list of pages. A link to it therefore passes
        // validation, yet no screen is built for it, which the last row needs.
        PrototypeRuntime runtime = preview(row.store, std::nullopt, [](LaidOutDocument& state) {
            state.document.nodesById.insertOrAssign(NodeID("p9"), test_support::makePage("p9"));
        });
        // A made-up entry makes the comparison stricter: a tap that cleared the history would go
        // unnoticed if it were empty, as would be the case right after the build.
        runtime.history = {2};
        const PrototypeRuntime before = runtime;
        runtime.tap(NodeID(row.tapped));
        EXPECT_EQ(runtime, before);
    }
}

TEST(PrototypeRuntimeTest, RestartGoesToTheFirstScreenNotTheFlowsStart) {
    PrototypeRuntime runtime = preview(oneFlow("p2", {makeLink("cta-to-p3", "cta", "p3")}));
    // The flow has to start away from index 0, or a restart to the flow's start could not be told
    // from a restart to the first screen.
    ASSERT_EQ(runtime.currentIndex, 1);
    runtime.tap(NodeID("cta"));
    ASSERT_EQ(runtime.currentIndex, 2);
    runtime.restart();
    EXPECT_EQ(runtime.currentIndex, 0);
    // The tap had recorded index 1, so this holds only because restart also clears the history.
    EXPECT_FALSE(runtime.canGoBack());
}

// The same store, with a link whose source is missing, is used twice. With pages present the
// validator's own error type and message reach the caller. With the pages cleared both faults
// exist at once, and emptyDocument wins because the check for pages comes first.
TEST(PrototypeRuntimeTest, TheValidatorsErrorPassesUnchangedAfterTheCheckForPages) {
    const PrototypeStore missingSource = oneFlow(std::nullopt, {makeLink("link", "ghost", "p2")});
    try {
        preview(missingSource);
        // Reached only if the build returns normally; without it the test would pass when no error
        // is thrown.
        ADD_FAILURE() << "nothing thrown";
    } catch (const PrototypeValidationError& error) {
        EXPECT_EQ(error,
                  PrototypeValidationError::missingSource(PrototypeConnectionID("link"), NodeID("ghost")));
        EXPECT_STREQ(error.what(), "Prototype connection 'link' uses missing source 'ghost'.");
    }
    try {
        preview(missingSource, std::nullopt, [](LaidOutDocument& state) { state.document.pages.clear(); });
        ADD_FAILURE() << "nothing thrown";
    } catch (const PrototypeRuntimeError& error) {
        EXPECT_EQ(error, PrototypeRuntimeError::emptyDocument());
    }
}

} // namespace
} // namespace zentik
