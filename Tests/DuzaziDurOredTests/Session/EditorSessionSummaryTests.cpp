/*
 * Loads small three-page projects into an EditorSession and checks what it derives from them:
 * ordered animation and link lists, target names, preview length and preview values. Tests load
 * through the session's own entry point, then force the timeline, active page or document into a
 * chosen state through EditorSessionTestAccess. A document is edited as a local copy, so it
 * reaches the session only once it replaces the bus document, and the derived state is refreshed
 * before the next query. Lists are compared as ids, which checks membership and order together.
 */
#include "DesignAnimation/AnimationResolver.hpp"
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "DuzaziDurOredTests/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::fadeTrack;
using test_support::makeAnimation;
using test_support::makeLink;
using test_support::oneFlow;
using test_support::projectOf;
using test_support::threePages;

// Keeps the summaries' own order, so one vector comparison catches a missing, extra or misplaced
// animation and prints readable ids when it fails. An empty list gives an empty vector.
std::vector<std::string> summaryIds(const std::vector<EditorAnimationSummary>& summaries) {
    std::vector<std::string> ids;
    for (const EditorAnimationSummary& summary : summaries) {
        ids.push_back(summary.id.raw());
    }
    return ids;
}

// The counterpart of summaryIds for prototype links, with the order kept for the same reason.
std::vector<std::string> linkIds(const std::vector<EditorPrototypeConnectionSummary>& summaries) {
    std::vector<std::string> ids;
    for (const EditorPrototypeConnectionSummary& summary : summaries) {
        ids.push_back(summary.id.raw());
    }
    return ids;
}

class EditorSessionSummaryTest : public test_support::EditorSessionFixture {
  protected:
    // Takes the project by value and moves it into a new session that the caller then owns, so
    // each call starts from its own state.
    std::unique_ptr<EditorSession> loaded(ZentikProject project) {
        std::unique_ptr<EditorSession> session = makeSession();
        session->load(std::move(project));
        return session;
    }
};

// The stored order is deliberately not the expected one. Trigger outranks order: "enter" leads
// with order 9, while "manual" comes last with order 0. The appear animations share order 0 and
// fall back to delay, and the two at 0.2 fall back to id, so "appear-a" passes "appear-b".
TEST_F(EditorSessionSummaryTest, ActivePageAnimationsPlayInTriggerOrderDelayAndIdOrder) {
    // NaN compares false with every number, so a plain less-than on delays would give the sort no
    // consistent order. The expected place is after the real delays, here behind 0.5.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::unique_ptr<EditorSession> session = loaded(
        projectOf(threePages(), {
                                    makeAnimation("manual", "r1", AnimationTrigger::manual, 0),
                                    makeAnimation("click", "r1", AnimationTrigger::onClick, 1),
                                    makeAnimation("tap", "r2", AnimationTrigger::onTap, 0),
                                    makeAnimation("enter", "r2", AnimationTrigger::onPageEnter, 9),
                                    makeAnimation("appear-late", "r1", AnimationTrigger::onAppear, 0, 0.5),
                                    makeAnimation("appear-nan", "r1", AnimationTrigger::onAppear, 0, nan),
                                    makeAnimation("appear-b", "r2", AnimationTrigger::onAppear, 0, 0.2),
                                    makeAnimation("appear-a", "r1", AnimationTrigger::onAppear, 0, 0.2),
                                    makeAnimation("other-page", "r3", AnimationTrigger::onPageEnter, 0),
                                }));
    // "other-page" is missing because its target r3 lies on p2, not on the active page.
    EXPECT_EQ(summaryIds(session->animationSummariesForActivePage()),
              (std::vector<std::string>{"enter", "appear-a", "appear-b", "appear-late", "appear-nan", "tap",
                                        "click", "manual"}));
}

TEST_F(EditorSessionSummaryTest, WithoutAnActivePageEveryPagedAnimationCounts) {
    const std::unique_ptr<EditorSession> session =
        loaded(projectOf(threePages(), {makeAnimation("on-p2", "r3"), makeAnimation("loose", "loose"),
                                        makeAnimation("on-p1", "r1")}));
    // A node stored without a parent lies on no page.
    DesignDocument document = session->document();
    // Only the node map gets the entry: no parent and no child list names it. The animation
    // "loose" therefore has an existing target that still belongs to no page, which is what must
    // exclude it.
    document.nodesById.insertOrAssign(NodeID("loose"), test_support::makeNode("loose", NodeType::rect));
    EditorSessionTestAccess::replaceBusDocument(*session, document);
    EditorSessionTestAccess::refreshDerivedState(*session);
    // Cleared after the refresh, so the query itself runs with no active page. Animations of both
    // pages then count, and with equal trigger, order and delay the ids decide: "on-p1" comes
    // first though it is stored last.
    EditorSessionTestAccess::setActivePageId(*session, std::nullopt);
    EXPECT_EQ(summaryIds(session->animationSummariesForActivePage()),
              (std::vector<std::string>{"on-p1", "on-p2"}));
}

TEST_F(EditorSessionSummaryTest, ASummaryNamesADeletedTargetByItsId) {
    const std::unique_ptr<EditorSession> session =
        loaded(projectOf(threePages(), {makeAnimation("gone", "r2", AnimationTrigger::onClick, 3, 0.5, 2)}));
    EditorSessionTestAccess::setAnimationTimeline(
        *session, AnimationTimelineState{.selectedAnimationId = AnimationID("gone")});
    // A copy, taken while r2 still exists. The arguments after the trigger are order 3, delay 0.5
    // and duration 2, and each must arrive in its own summary field.
    const EditorAnimationSummary present = *session->selectedAnimationSummary();
    EXPECT_EQ(present.targetName, "Rect two");
    EXPECT_EQ(present.triggerTitle, "Click");
    EXPECT_EQ(present.effectTitle, std::string(displayTitle(AnimationEffectKind::fade)));
    EXPECT_EQ(present.order, 3);
    EXPECT_EQ(present.delay, 0.5);
    EXPECT_EQ(present.duration, 2);
    EXPECT_EQ(present.trackCount, 1);

    // Removing the node leaves the animation in its own store, so the session now holds an
    // animation whose target cannot be looked up.
    DesignDocument document = session->document();
    document.removeNode(NodeID("r2"));
    EditorSessionTestAccess::replaceBusDocument(*session, document);
    EditorSessionTestAccess::refreshDerivedState(*session);
    // The selection is set again after the refresh, so the last check does not depend on what the
    // refresh does to the timeline.
    EditorSessionTestAccess::setAnimationTimeline(
        *session, AnimationTimelineState{.selectedAnimationId = AnimationID("gone")});
    // The summary must still exist, with the raw target id standing in for the name that is gone.
    EXPECT_EQ(session->selectedAnimationSummary()->targetName, "r2");
}

TEST_F(EditorSessionSummaryTest, PreviewDuration) {
    struct Row {
        std::string name;
        std::vector<DesignAnimation> animations;
        double expected;
    };
    const std::vector<Row> rows = {
        {"no animations", {}, 1},
        {"delay 1, duration 1.5", {makeAnimation("a", "r1", AnimationTrigger::onPageEnter, 0, 1, 1.5)}, 2.5},
        {"delay 0.2, duration 0.4",
         {makeAnimation("a", "r1", AnimationTrigger::onPageEnter, 0, 0.2, 0.4)},
         1},
        {"the latest end",
         {makeAnimation("a", "r1", AnimationTrigger::onPageEnter, 0, 2, 1.5),
          makeAnimation("b", "r2", AnimationTrigger::onPageEnter, 0, 0, std::nan(""))},
         3.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(loaded(projectOf(threePages(), row.animations))->animationPreviewDuration(), row.expected);
    }
}

// Two animations target r1 and the later one replaces the earlier outright: the result has a scale
// but no opacity, rather than a merge of both.
TEST_F(EditorSessionSummaryTest, PreviewValuesPerNodeTakeTheLastAnimationWhole) {
    DesignAnimation fades = makeAnimation("1-fade", "r1", AnimationTrigger::onPageEnter, 0, 0, 2);
    DesignAnimation grows = makeAnimation("2-grow", "r1", AnimationTrigger::onPageEnter, 0, 0, 2);
    grows.tracks = {
        AnimationTrack{.property = AnimatableProperty::scale,
                       .keyframes = {Keyframe{.time = 0, .value = 1}, Keyframe{.time = 2, .value = 3}}}};
    // An animation without tracks has nothing to resolve, so r2 must get no entry at all instead
    // of an empty one.
    DesignAnimation rejected = makeAnimation("3-empty", "r2");
    rejected.tracks.clear();
    const std::unique_ptr<EditorSession> session =
        loaded(projectOf(threePages(), {fades, grows, rejected, makeAnimation("4-r3", "r3"),
                                        makeAnimation("5-gone", "missing")}));
    EditorSessionTestAccess::setAnimationTimeline(
        *session, AnimationTimelineState{.scrubTime = 1, .activePageId = NodeID("p1")});
    // Preview values exist only in the animate workspace. The timeline is already set up here, so
    // the workspace mode is what keeps the map empty, both at first and in prototype mode.
    EXPECT_TRUE(session->animationPreviewValuesByNodeId().empty());
    session->switchWorkspace(EditorWorkspaceMode::prototype);
    EXPECT_TRUE(session->animationPreviewValuesByNodeId().empty());

    session->switchWorkspace(EditorWorkspaceMode::animate);
    // Set again after the workspace switches, so that the scrub time and page are known when the
    // values are read.
    EditorSessionTestAccess::setAnimationTimeline(
        *session, AnimationTimelineState{.scrubTime = 1, .activePageId = NodeID("p1")});
    const std::map<NodeID, EditorResolvedAnimationPreview> values = session->animationPreviewValuesByNodeId();
    ASSERT_EQ(values.size(), 1U);
    // Scale runs from 1 at time 0 to 3 at time 2, so scrub time 1 gives 2. r3 is on another page
    // and "missing" names no node, which leaves r1 alone in the map.
    EXPECT_EQ(values.at(NodeID("r1")), (EditorResolvedAnimationPreview{.opacity = std::nullopt, .scale = 2}));
}

TEST_F(EditorSessionSummaryTest, ThePreviewEasingIsTriedOnACopy) {
    const DesignAnimation stored = makeAnimation("fade", "r1", AnimationTrigger::onPageEnter, 0, 0, 2);
    const std::unique_ptr<EditorSession> session = loaded(projectOf(
        threePages(), {stored, makeAnimation("other", "r2", AnimationTrigger::onPageEnter, 0, 0, 2)}));
    session->switchWorkspace(EditorWorkspaceMode::animate);
    // The preview easing applies to the selected animation only. Scrub time 1 of a duration of 2
    // puts both fades at progress 0.5, so any difference between r1 and r2 comes from the curve.
    EditorSessionTestAccess::setAnimationTimeline(
        *session, AnimationTimelineState{.scrubTime = 1,
                                         .selectedAnimationId = AnimationID("fade"),
                                         .activePageId = NodeID("p1"),
                                         .previewEasing = AnimationEasing::easeIn()});
    const std::map<NodeID, EditorResolvedAnimationPreview> values = session->animationPreviewValuesByNodeId();
    // The tried curve shows: ease-in is behind linear halfway through.
    const double easedHalf = AnimationResolver().easedProgress(0.5, AnimationEasing::easeIn());
    // Guards the test itself: if the eased value were also 0.5, the next check could not tell the
    // tried curve from the linear one.
    ASSERT_LT(easedHalf, 0.5);
    EXPECT_DOUBLE_EQ(*values.at(NodeID("r1")).opacity, easedHalf);
    // The other animation and the stored one keep their linear curve.
    EXPECT_EQ(values.at(NodeID("r2")).opacity, 0.5);
    EXPECT_EQ(session->animations().front(), stored);
}

TEST_F(EditorSessionSummaryTest, SelectedAnimationAndNodeSummaries) {
    const std::unique_ptr<EditorSession> session =
        loaded(projectOf(threePages(), {makeAnimation("r1-click", "r1", AnimationTrigger::onClick),
                                        makeAnimation("r3-enter", "r3"), makeAnimation("r1-enter", "r1")}));
    // Nothing selected: the timeline's animation counts even on another page.
    EditorSessionTestAccess::setAnimationTimeline(
        *session,
        AnimationTimelineState{.selectedAnimationId = AnimationID("r3-enter"), .activePageId = NodeID("p1")});
    EXPECT_EQ(session->selectedAnimation()->id, AnimationID("r3-enter"));
    EXPECT_TRUE(session->selectedNodeAnimationSummaries().empty());

    // The selection mixes two nodes of the active page with a page, a node of p2 and an id that is
    // in no document. The last three must not count.
    session->select(std::vector<NodeID>{"r2", "r1", "p2", "r3", "ghost"});
    EXPECT_EQ(session->selectedAnimatableNodeCount(), 2); // r2 and r1 on p1
    session->select(std::optional(NodeID("r1")));
    EXPECT_EQ(summaryIds(session->selectedNodeAnimationSummaries()),
              (std::vector<std::string>{"r1-enter", "r1-click"}));
    // The first in stored order, not in playback order.
    EditorSessionTestAccess::setAnimationTimeline(*session,
                                                  AnimationTimelineState{.activePageId = NodeID("p1")});
    // With no animation selected in the timeline, the selected node supplies one. "r1-click" is
    // stored before "r1-enter", although the summaries above list them the other way round.
    EXPECT_EQ(session->selectedAnimation()->id, AnimationID("r1-click"));
}

TEST_F(EditorSessionSummaryTest, WithoutFlowsTheDefaultFlowStartsOnTheFirstPage) {
    const std::unique_ptr<EditorSession> session = loaded(projectOf(threePages()));
    const PrototypeFlow flow = session->activePrototypeFlow();
    // The project stores no flow, so the whole default value is compared, including its empty
    // connection list.
    EXPECT_EQ(flow, (PrototypeFlow{.id = PrototypeFlowID("main"),
                                   .name = "Main flow",
                                   .startingPageId = NodeID("p1"),
                                   .connections = {}}));
    EXPECT_TRUE(session->prototypeConnectionsForActivePage().empty());
}

TEST_F(EditorSessionSummaryTest, LinksOfTheActivePageByOrderThenId) {
    DesignDocument document = threePages();
    test_support::attach(document, NodeID("p1"), test_support::makeNode("loose", NodeType::rect));
    const std::unique_ptr<EditorSession> session =
        loaded(projectOf(document, {},
                         oneFlow("p1", {makeLink("b", "r1", "p2", 1), makeLink("c", "r2", "p3", 0),
                                        makeLink("a", "r1", "p3", 1), makeLink("p2-link", "r3", "p1", 0),
                                        makeLink("loose-link", "loose", "p2", 0)})));
    // Order comes first, then id: "c" and "loose-link" have order 0, "a" and "b" have order 1.
    // "p2-link" starts at r3 on p2 and is left out.
    EXPECT_EQ(linkIds(session->prototypeConnectionsForActivePage()),
              (std::vector<std::string>{"c", "loose-link", "a", "b"}));
    const EditorPrototypeConnectionSummary first = session->prototypeConnectionsForActivePage().front();
    EXPECT_EQ(first.sourceName, "Rect two");
    EXPECT_EQ(first.targetPageId, NodeID("p3"));
    EXPECT_EQ(first.targetPageName, "p3");

    // Missing sources and target pages leave their links out; with no active page only links leaving no page
    // remain.
    DesignDocument edited = document;
    edited.removeNode(NodeID("r2"));
    edited.removeNode(NodeID("p3"));
    // p1 keeps its node but is no longer listed as a page, so r1 and "loose" now lie on no page.
    // "p2-link" still counts although it targets p1, because that node can still be found.
    edited.pages = {NodeID("p2")};
    EditorSessionTestAccess::replaceBusDocument(*session, edited);
    EditorSessionTestAccess::refreshDerivedState(*session);
    EXPECT_EQ(linkIds(session->prototypeConnectionsForActivePage()), std::vector<std::string>{"p2-link"});
    EditorSessionTestAccess::setActivePageId(*session, std::nullopt);
    // Removing r2 dropped "c" and removing p3 dropped "a". "loose-link" with order 0 precedes "b"
    // with order 1.
    EXPECT_EQ(linkIds(session->prototypeConnectionsForActivePage()),
              (std::vector<std::string>{"loose-link", "b"}));

    session->select(std::optional(NodeID("r1")));
    // Both "a" and "b" leave r1, but the target of "a" is gone, so the selection resolves to "b".
    EXPECT_EQ(session->selectedPrototypeConnectionSummary()->id.raw(), "b");
}

} // namespace
} // namespace zentik
